#!/usr/bin/env bash
# The zip's and the installer's test, under wine in a fresh prefix on a
# virtual display: the zip runs from a folder of the user's; silent install;
# the installed files are exactly those of the installed folder; shortcuts
# and the uninstall key; design files open with the program, by their
# association as a double-click opens them; the program starts and stays up; installer and
# uninstaller refuse while it runs; a second install replaces the first in
# place; a screenshot of each window, typed through the axle-load example,
# and the memorial saved through the system's own save dialog, which a name
# too long for the file system opens again; silent uninstall removes every
# installed file, the shortcuts and the key, and leaves the user's own files,
# and the association of design files only while it is still VARNELO's.
#
#   test-installer.sh SETUP.EXE ZIP INSTALLED-FOLDER SCREENSHOT-FOLDER
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
folder=$(realpath "$3")
shots=$4
mkdir -p "$shots"
shots=$(realpath "$shots")

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

WINEPREFIX=$(mktemp -d)
# A home of its own: wine links the user's Documents and Desktop to it, and
# puts the menu entries it makes of the shortcuts into it.
home=$(mktemp -d)
export WINEPREFIX HOME=$home
export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
display=${WINDOWS_TEST_DISPLAY:-:93}
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cleanup() {
    wineserver --kill 2> /dev/null || true
    kill "$xvfb" ${wm:+"$wm"} 2> /dev/null || true
    rm -rf "$WINEPREFIX" "$home"
}
trap cleanup EXIT
wineboot --init > /dev/null 2>&1
wineserver --wait
openbox > /dev/null 2>&1 &
wm=$!

drive=$WINEPREFIX/drive_c
installed=$drive/Program\ Files/VARNELO
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VARNELO'
start_menu=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/VARNELO.lnk
desktop=$drive/users/Public/Desktop/VARNELO.lnk

installer() { wine "$setup" /S; }
# Run in place (NSIS's _?=, which takes no quotes, hence the short name), so
# that its exit code is the uninstaller's own.
uninstaller_in_place() { wine "$installed/desinstalar.exe" /S '_?=C:\PROGRA~1\VARNELO'; }
listing() { (cd "$1" && find . -type f | sort); }
same_files() { diff <({ listing "$folder"; echo ./desinstalar.exe; } | sort) <(listing "$installed") > /dev/null; }
registry() { wine reg query "$key" /reg:64 2> /dev/null | tr -d '\r'; }
has_value() { registry | grep -Eq "^ +$1 +REG_[A-Z_]+ +$2\$"; }
main_window_shown() { timeout 30 xdotool search --sync --onlyvisible --name '^VARNELO$' > /dev/null; }
key_exists() { wine reg query "$key" /reg:64 > /dev/null 2>&1; }
# A value of the registry's classes (file associations), and their absence.
classes='HKLM\Software\Classes'
class_value() {
    wine reg query "$classes\\$1" /ve /reg:64 2> /dev/null | tr -d '\r' |
        sed -n 's/^ *([^)]*) \+REG_SZ \+//p'
}
no_class() { ! wine reg query "$classes\\$1" /reg:64 > /dev/null 2>&1; }
exits_with() {
    local expected=$1 status=0
    shift
    "$@" > /dev/null 2>&1 || status=$?
    [[ $status -eq $expected ]]
}

# The zip, unpacked where a user without administrator rights would.
portable="$drive/users/$(id -un)/Área de trabalho/VARNELO portátil"
mkdir -p "$portable"
unzip -q "$zip" -d "$portable"
wine "$portable"/varnelo-*/varnelo.exe > /dev/null 2>&1 &
sleep 8
check "the unzipped program is still running after 8 s" kill -0 $!
check "the unzipped program shows its main window" main_window_shown
check "the unzipped program registers nothing for design files" no_class .varnelo
wineserver --kill
sleep 1

check "silent install" installer
check "the installed files are those of the installed folder" same_files
check "Start-menu shortcut" test -f "$start_menu"
check "desktop shortcut" test -f "$desktop"
check "uninstall key" key_exists
for value in "DisplayName REG_SZ VARNELO" "DisplayVersion REG_SZ 1\\.0\\.0" "Publisher REG_SZ VARNELO"; do
    read -r name _ pattern <<< "$value"
    check "uninstall key: $name" has_value "$name" "$pattern"
done
check "uninstall key: DisplayIcon" has_value DisplayIcon '"C:\\Program Files\\VARNELO\\varnelo\.exe",0'
check "uninstall key: UninstallString" has_value UninstallString '"C:\\Program Files\\VARNELO\\desinstalar\.exe"'
check "uninstall key: EstimatedSize" has_value EstimatedSize '0x[0-9a-f]+'

# Design files: VARNELO's class, its command and icon, and a file opened
# through them as a double-click in the file manager opens it.
check "design files are VARNELO's" test "$(class_value .varnelo)" = VARNELO.Projeto
check "... opened by the program, given the file" \
    test "$(class_value 'VARNELO.Projeto\shell\open\command')" = '"C:\Program Files\VARNELO\varnelo.exe" "%1"'
check "... shown with the program's icon" \
    test "$(class_value 'VARNELO.Projeto\DefaultIcon')" = '"C:\Program Files\VARNELO\varnelo.exe",0'
design=$drive/users/$(id -un)/galpao.varnelo
cp "$(dirname "$0")/galpao.varnelo" "$design"
settings_file=$drive/users/$(id -un)/AppData/Roaming/varnelo/varnelo.ini
# The program remembers the folder of a design it has opened.
design_opened() { timeout 30 bash -c "until grep -qs '^pasta=' '$settings_file'; do sleep 0.5; done"; }
titled() { timeout 30 xdotool search --sync --onlyvisible --name "$1" > /dev/null; }
wine start /unix "$design" > /dev/null 2>&1
check "a design file opens in the program through its association" design_opened
# Qt's Windows titles put " - " before the program's name, as Windows does.
check "... whose window is titled with the file's name" titled '^galpao\.varnelo - VARNELO$'
wineserver --kill
sleep 1
rm -rf "$(dirname "$settings_file")"

# The installed program, as a user starts it.
wine "$installed/varnelo.exe" > /dev/null 2>&1 &
program=$!
sleep 8
check "the program is still running after 8 s" kill -0 "$program"
check "the program shows its main window" main_window_shown
check "the installer refuses while the program runs" exits_with 2 installer
check "the uninstaller refuses while the program runs" exits_with 2 uninstaller_in_place
check "nothing was removed meanwhile" same_files

# The windows, typed through the axle-load example (as scripts/look.sh).
shot() { sleep 1; import -window root "$shots/$1.png"; echo "picture: $shots/$1.png"; }
# Texts go in through the clipboard, exactly as typed (xdotool's keys lose
# capitals and accents under wine). Wine reads the X clipboard again only 2 s
# after it last did, and takes the keys more slowly than X: a pause after
# each step.
paste() {
    printf '%s' "$1" | xclip -selection clipboard
    sleep 2.5
    xdotool key ctrl+v
    sleep 0.3
}
field() { paste "$1"; xdotool key Tab; sleep 0.3; }
key() { xdotool key "$@"; sleep 0.5; }
shown() { timeout "${2:-30}" xdotool search --sync --onlyvisible --name "$1" > /dev/null; }
xdotool search --onlyvisible --name '^VARNELO$' windowactivate --sync 2> /dev/null || true
sleep 1
shot main
key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab  # along the tab order to LEIAME
key space
shot readme
key space  # VOLTAR
sleep 1
key Tab Tab Tab Tab  # past ABRIR, SALVAR and ALTERNATIVAS to the first box
field 3; field 2; field 4; field 5; field 20Mpa; field "CONCENTRADA (EIXO)"
field 6; field abc; field 10.0
key space  # DIMENSIONAR
shot report  # a message in front of the main window
key Return
sleep 1
key ctrl+a; field 4
shot main-example
key Tab; key space  # DIMENSIONAR: the mesh window
sleep 2
field 12
field "5,0"
key space  # CALCULAR MALHA
key Tab
field 15
shot mesh
key space  # ORÇAMENTO
sleep 2
field 250; field 1,5
key space  # TOTALIZAR ORÇAMENTO
shot budget
key ctrl+p  # RELATÓRIO: first the identification
sleep 1
work="Galpão Logístico 3"
paste "$work"
shot identification  # a dialog in front of the budget window
key Return  # Continuar: the system's save dialog
save_dialog='^Salvar memorial de cálculo$'
check "the memorial's save dialog opens" shown "$save_dialog"
sleep 2
shot save
key Return  # Salvar: the name proposed, in the documents folder
sleep 3
shot saved  # the program's message in front of the budget window
key Return
memorial=$drive/users/$(id -un)/Documents/memorial-galpao-logistico-3.pdf
check "the memorial is saved under the name proposed for \"$work\"" test -s "$memorial"
names_the_work() { pdftotext "$memorial" - | tr -s ' \n' '  ' | grep -qF "Obra: $work"; }
check "... and names the obra as typed" names_the_work
# Again, with a name the file system cannot hold: it is said, and the
# dialog opens again on it.
key ctrl+p
sleep 1
key Return  # Continuar, the identification as it was
check "... the save dialog opens again for another memorial" shown "$save_dialog"
sleep 1
key End shift+Home BackSpace  # the name box emptied (wine's takes no Ctrl+A)
# 256 characters, in a path short of 260: wine's own dialog fails on a
# longer one.
paste "C:\\$(printf 'a%.0s' {1..252}).pdf"
key Return
sleep 2
shot save-name-too-long
gone() { ! xdotool search --onlyvisible --name "$1" > /dev/null; }
check "... which returns a name too long, and the program says so" gone "$save_dialog"
key Return  # OK
check "... and once more after a name too long" shown "$save_dialog"
sleep 1
key Escape
sleep 1

# Ended (the uninstaller is tried on a program that is gone).
wineserver --kill
wait "$program" 2> /dev/null || true
sleep 1

check "a second install over the first" installer
check "... leaves one uninstall entry with the same files" same_files

# The user's own files: a memorial saved into the program's folder, and
# settings in the profile.
echo memorial > "$installed/memorial.pdf"
settings=$drive/users/$(id -un)/AppData/Roaming/varnelo
mkdir -p "$settings"
echo setting > "$settings/settings.ini"

check "silent uninstall" wine "$installed/desinstalar.exe" /S
# The uninstaller runs from a copy of itself and returns at once.
wineserver --wait
check "every installed file is gone" test "$(listing "$installed")" = "./memorial.pdf"
check "the user's memorial stays" test -f "$installed/memorial.pdf"
check "the user's settings stay" test -f "$settings/settings.ini"
check "the Start-menu shortcut is gone" test ! -e "$start_menu"
check "the desktop shortcut is gone" test ! -e "$desktop"
check "the uninstall key is gone" bash -c "! WINEPREFIX='$WINEPREFIX' wine reg query '$key' /reg:64 > /dev/null 2>&1"
check "design files are no longer VARNELO's" no_class .varnelo
check "... nor is its class left" no_class VARNELO.Projeto

# An association another program has taken since stays as it is.
check "an install again" installer
wine reg add "$classes\\.varnelo" /ve /d Outro.Projeto /f /reg:64 > /dev/null 2>&1
check "silent uninstall after another program took design files" wine "$installed/desinstalar.exe" /S
wineserver --wait
check "... which keep the other program's association" test "$(class_value .varnelo)" = Outro.Projeto
check "... and lose VARNELO's class" no_class VARNELO.Projeto

if [[ $failures -gt 0 ]]; then
    echo "$failures installer check(s) failed" >&2
    exit 1
fi
echo "every installer check passed"

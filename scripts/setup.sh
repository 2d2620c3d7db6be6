#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running VARNELO
# need. Installs only what is missing, so it is cheap to run every time.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    libgtest-dev googletest
    fonts-liberation qt6-translations-l10n
    # pdftotext, pdfunite, pdfdetach: the UI tests read the memorial PDFs
    # back, and the design attached to them; qpdf checks their structure.
    poppler-utils qpdf
    # The screen-fit test shows the windows on a virtual X display under a
    # window manager.
    xvfb openbox
    # Building and checking the Debian package; the MIME and desktop
    # databases and GIO's view of them check the design file's type.
    dpkg-dev lintian appstream desktop-file-utils man-db shared-mime-info libglib2.0-bin
    # The fuzz smoke: clang with its libFuzzer and sanitizer runtimes
    # (libclang-rt is only a recommendation of clang's packages).
    clang libclang-rt-14-dev
)
windows=0
for option in "$@"; do
    case "$option" in
        # Only for looking at the windows on a virtual display.
        --screenshots) packages+=(xvfb imagemagick xdotool openbox) ;;
        # Only for the start-up benchmark (bench/startup.sh).
        --bench) packages+=(time xvfb) ;;
        # The Windows build (scripts/windows.sh): the cross compiler, Qt's
        # source package and its build tools, wine to run the program and its
        # tests, NSIS for the installer, and the tools for the installer's
        # test and screenshots (texts go in through the clipboard: xdotool's
        # keys lose capitals and accents under wine).
        --windows)
            windows=1
            packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
                ninja-build perl python3 icoutils zip unzip
                wine wine64 nsis xvfb xauth imagemagick xdotool xclip openbox)
            ;;
        *) echo "setup.sh: unknown option $option" >&2; exit 2 ;;
    esac
done

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

# `apt-get source` needs source entries. They are derived from the Debian
# archives this machine already installs from (same addresses, suites and
# components), never from an address of our own.
if [[ $windows -eq 1 ]] && ! apt-get indextargets 'Identifier: Sources' 2>/dev/null | grep -q .; then
    deb822=$(mktemp)
    one_line=$(mktemp)
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        # Stanzas signed by the Debian archive keyring, with their type
        # changed to source.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /debian-archive-keyring/ && /Types:[^\n]*deb( |\n|$)/ && !/Enabled: *no/ {
                 sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file"
    done > "$deb822"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        awk '$1 == "deb" && $0 ~ /debian/ { $1 = "deb-src"; print }' "$file"
    done > "$one_line"
    if [[ ! -s "$deb822" && ! -s "$one_line" ]]; then
        echo "setup.sh: no Debian archive found in this machine's package sources" >&2
        exit 1
    fi
    [[ -s "$deb822" ]] && "${sudo[@]}" install -m 644 "$deb822" /etc/apt/sources.list.d/varnelo-deb-src.sources
    [[ -s "$one_line" ]] && "${sudo[@]}" install -m 644 "$one_line" /etc/apt/sources.list.d/varnelo-deb-src.list
    rm -f "$deb822" "$one_line"
    "${sudo[@]}" apt-get update
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"

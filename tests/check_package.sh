#!/usr/bin/env bash
# Builds the Debian package from its own Release configuration (the hardened
# build that ships) and checks what it holds and what Debian's own checkers
# say about it: lintian, appstreamcli and desktop-file-validate must report
# no error and no warning. The design file's type: the MIME databases built
# from the package's files know it, and open it with the program.
# Usage: check_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" >/dev/null
rm -f "$build_dir"/varnelo_*.deb
(cd "$build_dir" && cpack >/dev/null)
debs=("$build_dir"/varnelo_1.0.0-1_*.deb)
[[ -f ${debs[0]} ]] || { echo "no varnelo_1.0.0-1 package in $build_dir"; exit 1; }
deb=${debs[0]}
echo "package: $deb"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The tree: the program's folder with its help page, the command, and what a
# desktop, a software centre and man need.
contents=$(dpkg-deb -c "$deb")
for path in usr/lib/varnelo/varnelo usr/lib/varnelo/cad.htm \
    usr/share/applications/br.com.varnelo.pisos.desktop \
    usr/share/mime/packages/varnelo.xml \
    usr/share/icons/hicolor/scalable/apps/varnelo.svg \
    usr/share/icons/hicolor/48x48/apps/varnelo.png \
    usr/share/icons/hicolor/256x256/apps/varnelo.png \
    usr/share/metainfo/br.com.varnelo.pisos.metainfo.xml \
    usr/share/man/man1/varnelo.1.gz \
    usr/share/doc/varnelo/copyright usr/share/doc/varnelo/changelog.Debian.gz; do
    grep -q " \./$path\$" <<<"$contents" || fail "missing from the package: /$path"
done
grep -q " \./usr/bin/varnelo -> \.\./lib/varnelo/varnelo\$" <<<"$contents" ||
    fail "/usr/bin/varnelo does not lead to /usr/lib/varnelo/varnelo"
if grep -vE '^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--|lrwxrwxrwx) root/root ' <<<"$contents"; then
    fail "entries above are not root-owned with 644/755 permissions"
fi

# The control data.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Version) == 1.0.0-1 ]] || fail "version is $(field Version), not 1.0.0-1"
depends=$(field Depends)
for package in libc6 libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n fonts-liberation; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[[ $(field Description | wc -l) -ge 3 ]] ||
    fail "the description has no extended part"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
doc=$tree/usr/share/doc/varnelo

# The program: stripped, position-independent, with full RELRO and the stack
# protector (lintian checks the fortified calls).
elf=$(readelf -hSldW --dyn-syms "$tree/usr/lib/varnelo/varnelo")
grep -q '\.symtab' <<<"$elf" && fail "the program is not stripped"
grep -q '\.comment' <<<"$elf" && fail "the program keeps the compiler's notes"
grep -q 'Type:.*DYN' <<<"$elf" || fail "the program is not position-independent"
grep -q 'BIND_NOW' <<<"$elf" || fail "the program is not linked with -z now"
grep -q 'GNU_RELRO' <<<"$elf" || fail "the program has no RELRO segment"
grep -q '__stack_chk_fail' <<<"$elf" || fail "the program has no stack protector"

# The icons at the sizes their folders name.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for size in 48 256; do
    actual=$(png_size "$tree/usr/share/icons/hicolor/${size}x$size/apps/varnelo.png")
    [[ $actual == "${size}x$size" ]] || fail "the ${size}x$size icon is $actual"
done

# The manual renders without a warning; the changelog and copyright are
# the Debian ones.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$tree/usr/share/man/man1/varnelo.1.gz" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man reports: $warnings"
manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$tree/usr/share/man/man1/varnelo.1.gz" 2>/dev/null)
grep -q 'varnelo - dimensionamento de pisos' <<<"$manual" ||
    fail "the manual does not render its name line"
grep -q '^ *varnelo \[ARQUIVO.varnelo\]$' <<<"$manual" ||
    fail "the manual's synopsis does not give the design file to open"
changelog=$(zcat "$doc/changelog.Debian.gz")
[[ ${changelog%%$'\n'*} == "varnelo (1.0.0-1) "* ]] ||
    fail "changelog.Debian.gz does not start with version 1.0.0-1"
copyright=$(<"$doc/copyright")
[[ ${copyright%%$'\n'*} == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "copyright is not in the machine-readable format"

# Debian's checkers.
echo "lintian --pedantic:"
lintian --pedantic --display-info --fail-on error,warning "$deb" 2>/dev/null ||
    fail "lintian reports errors or warnings"
echo "appstreamcli validate:"
appstreamcli validate --pedantic --no-net "$tree"/usr/share/metainfo/*.metainfo.xml ||
    fail "appstreamcli reports errors or warnings"
appstreamcli validate-tree --pedantic --no-net "$tree" ||
    fail "appstreamcli finds the installed tree incomplete"
echo "desktop-file-validate:"
output=$(desktop-file-validate "$tree/usr/share/applications/br.com.varnelo.pisos.desktop" 2>&1) &&
    [[ -z $output ]] || fail "desktop-file-validate: $output"

# The design file's type, as a desktop finds it: the MIME database and the
# desktop database built from the package's own files (as dpkg's triggers
# build them on install), then asked by GIO as a file manager asks.
echo "design file type:"
desktop=$tree/usr/share/applications/br.com.varnelo.pisos.desktop
grep -qx 'Exec=varnelo %f' "$desktop" || fail "the desktop entry does not open a file given to it"
grep -qx 'MimeType=application/x-varnelo;' "$desktop" ||
    fail "the desktop entry does not declare application/x-varnelo"
grep -q '<mediatype>application/x-varnelo</mediatype>' "$tree"/usr/share/metainfo/*.metainfo.xml ||
    fail "the AppStream description does not name the design file's type"
databases=$(mktemp -d)
trap 'rm -rf "$tree" "$databases"' EXIT
mkdir -p "$databases/share/mime/packages" "$databases/share/applications" "$databases/home"
cp "$tree/usr/share/mime/packages/varnelo.xml" "$databases/share/mime/packages/"
cp "$desktop" "$databases/share/applications/"
output=$(XDG_DATA_DIRS="$databases/share" update-mime-database "$databases/share/mime" 2>&1) &&
    [[ -z $output ]] || fail "update-mime-database: $output"
output=$(update-desktop-database "$databases/share/applications" 2>&1) && [[ -z $output ]] ||
    fail "update-desktop-database: $output"
grep -qx '50:application/x-varnelo:\*\.varnelo' "$databases/share/mime/globs2" ||
    fail "the MIME database has no *.varnelo glob"
grep -qx 'application/x-varnelo application/json' "$databases/share/mime/subclasses" ||
    fail "the design file type is not a kind of JSON"
grep -qx 'application/x-varnelo:varnelo' "$databases/share/mime/icons" ||
    fail "the design file type does not take the program's icon"
grep -qx 'application/x-varnelo=br.com.varnelo.pisos.desktop;' "$databases/share/applications/mimeinfo.cache" ||
    fail "the desktop database does not open design files with VARNELO"
# Only the package's databases, and its command on the PATH (GIO passes
# over an entry whose program it cannot find).
echo '{}' > "$databases/home/galpao.varnelo"
gio=(env -u XDG_DATA_HOME HOME="$databases/home" XDG_DATA_DIRS="$databases/share"
    PATH="$tree/usr/bin:$PATH" gio)
type=$("${gio[@]}" info -a standard::content-type "$databases/home/galpao.varnelo" 2>&1 |
    sed -n 's/^ *standard::content-type: //p')
[[ $type == application/x-varnelo ]] || fail "GIO takes a .varnelo file for '$type'"
handler=$("${gio[@]}" mime application/x-varnelo 2>&1)
grep -q '^Default application for .*: br.com.varnelo.pisos.desktop$' <<<"$handler" ||
    fail "GIO does not open application/x-varnelo with VARNELO: $handler"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package complete and clean"

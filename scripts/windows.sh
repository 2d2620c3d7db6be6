#!/usr/bin/env bash
# Builds VARNELO for 64-bit Windows on this Debian machine and tests it under
# wine: Qt for Windows from Debian's own Qt source (kept in a cache outside
# the work tree), the program and its tests, the tests under wine, the
# installer and the portable zip, and the installer's own test.
#
#   bash scripts/windows.sh            everything
#   bash scripts/windows.sh --qt-only  only make sure the cached Qt is there
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$SECONDS

qt_only=0
[[ "${1:-}" == "--qt-only" ]] && qt_only=1

scripts/setup.sh --windows

jobs=$(nproc)
mingw=x86_64-w64-mingw32
toolchain=$root/scripts/windows/mingw-toolchain.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/varnelo
mkdir -p "$cache"

stage() { printf '\n== %s (%ds)\n' "$*" $((SECONDS - started)); }

# --- Qt for Windows -----------------------------------------------------------
# The same Qt version as the Linux build, whose tools (moc, rcc, uic) the
# cross build uses.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_configure=(
    -release -xplatform win32-g++
    -qt-host-path /usr
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu
    -no-feature-sql -no-feature-network -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml
    -no-feature-vulkan -no-feature-direct2d
    # Debian's source has no wintab.h.
    -no-feature-tabletevent
    # Bundled in Debian's source; nothing else is needed for Windows.
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-doubleconversion
    --
    -G Ninja
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DCMAKE_TOOLCHAIN_FILE="$toolchain"
)
qt_key=$( {
    echo "$qt_version"
    # The options as they read in any checkout: the toolchain file's
    # contents are hashed below, its place on this machine does not count.
    printf '%s\n' "${qt_configure[@]//"$root"/.}"
    cat "$toolchain" scripts/windows/qt-patches/*.patch
    "$mingw-g++-posix" --version
} | sha256sum | cut -c1-16)
qt_prefix=$cache/qt-$qt_version-mingw-$qt_key

build_qt() {
    local work=$cache/qt-build-$qt_key
    rm -rf "$work"
    mkdir -p "$work"
    (
        cd "$work"
        apt-get source --only-source qt6-base="$qt_version" > source.log 2>&1 ||
            { cat source.log; exit 1; }
        local source
        source=$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
        for patch in "$root"/scripts/windows/qt-patches/*.patch; do
            patch -d "$source" -p1 --forward < "$patch"
        done
        mkdir build
        cd build
        nice -n 10 "../$source/configure" -prefix "$qt_prefix" "${qt_configure[@]}"
        nice -n 10 cmake --build . --parallel "$jobs"
        # Installed aside and moved into place only when whole, so that a
        # build that stopped half-way is never taken for the cached Qt.
        DESTDIR=$work/install cmake --install .
    )
    rm -rf "$qt_prefix"
    mv "$work/install$qt_prefix" "$qt_prefix"
    rm -rf "$work"
}

stage "Qt $qt_version for Windows: $qt_prefix"
if [[ -f "$qt_prefix/lib/cmake/Qt6/Qt6Config.cmake" ]]; then
    echo "cached"
else
    build_qt
fi
[[ $qt_only -eq 1 ]] && exit 0

# --- The program and its tests ------------------------------------------------
out=$root/build/windows
version=$(sed -n 's/^project(varnelo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
mkdir -p "$out"

# The picture compiler runs on this machine while the program is built.
stage "picture compiler for this machine"
cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build "$out/host" --parallel "$jobs" --target picture_source

# The tests' own wine prefix, made once.
tests_prefix=$out/wine-tests
if [[ ! -f "$tests_prefix/system.reg" ]]; then
    stage "wine prefix for the tests"
    WINEPREFIX=$tests_prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' wineboot --init
    WINEPREFIX=$tests_prefix wineserver --wait
fi

stage "VARNELO for Windows"
cmake -S . -B "$out/program" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/scripts/windows/program-toolchain.cmake" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DVARNELO_HOST_PICTURE_SOURCE="$out/host/picture_source" \
    -DCMAKE_STRIP="$(command -v $mingw-strip)" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh;$tests_prefix;$qt_prefix/bin" \
    | { grep -v '^-- ' || true; }
cmake --build "$out/program" --parallel "$jobs"

# The hardening is really in the program: ASLR (high entropy), DEP and the
# stack protector, with no extra DLL for it.
headers=$("$mingw-objdump" -p "$out/program/varnelo.exe")
symbols=$("$mingw-nm" "$out/program/varnelo.exe")
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -q "$flag" <<< "$headers" || { echo "varnelo.exe lacks $flag" >&2; exit 1; }
done
grep -q " T __stack_chk_fail$" <<< "$symbols" || { echo "varnelo.exe lacks the stack protector" >&2; exit 1; }
if grep -qi "DLL Name: libssp" <<< "$headers"; then
    echo "varnelo.exe needs libssp's DLL" >&2
    exit 1
fi

# The manifest Windows reads before it starts the program: made for Windows 10
# and 11, paths past 260 characters, each screen's own scale as Qt expects.
manifest=$(wrestool --extract --raw --type=24 --name=1 "$out/program/varnelo.exe" | tr -d '\r')
for declared in \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
    '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' \
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
    '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; do
    grep -qF "$declared" <<< "$manifest" || { echo "varnelo.exe's manifest lacks $declared" >&2; exit 1; }
done

stage "tests under wine"
ctest --test-dir "$out/program" --output-on-failure --timeout 600
WINEPREFIX=$tests_prefix wineserver --wait

# --- The zip and the installer -----------------------------------------------
stage "installed folder"
folder=$out/stage/varnelo-$version-win64
rm -rf "$out/stage"
cmake --install "$out/program" --prefix "$folder" --strip > /dev/null
# The DLLs copied in (Qt's, the compiler's) keep symbols only Windows' loader needs.
"$mingw-strip" --strip-unneeded "$folder"/*.dll "$folder"/platforms/*.dll

stage "zip"
zip_file=$out/varnelo-$version-win64.zip
rm -f "$zip_file"
(cd "$out/stage" && zip -q -r -9 -X "$zip_file" "varnelo-$version-win64")

stage "installer"
# File lines for what the folder holds, and the uninstaller's matching lines.
files=$out/stage/files.nsh
unfiles=$out/stage/unfiles.nsh
(
    cd "$folder"
    find . -type d | sort | while read -r dir; do
        windows_dir=${dir#.}
        windows_dir=${windows_dir//\//\\}
        echo "SetOutPath \"\$INSTDIR$windows_dir\""
        find "$dir" -maxdepth 1 -type f | sort | while read -r file; do
            echo "File \"$folder/${file#./}\""
        done
    done > "$files"
    {
        find . -type f | sort | while read -r file; do
            file=${file#./}
            echo "Delete \"\$INSTDIR\\${file//\//\\}\""
        done
        find . -mindepth 1 -type d | sort -r | while read -r dir; do
            dir=${dir#./}
            echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
        done
    } > "$unfiles"
)
setup=$out/varnelo-$version-win64-setup.exe
makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DFILES="$files" -DUNFILES="$unfiles" \
    -DICON="$out/program/windows/varnelo.ico" -DOUTFILE="$setup" \
    scripts/windows/installer.nsi

stage "installer under wine"
bash scripts/windows/test-installer.sh "$setup" "$zip_file" "$folder" "$out/screenshots"

stage "done"
echo "installer: $setup ($(du -h "$setup" | cut -f1))"
echo "zip:       $zip_file ($(du -h "$zip_file" | cut -f1))"
echo "pictures:  $out/screenshots/"

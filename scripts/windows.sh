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
    printf '%s\n' "${qt_configure[@]}"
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

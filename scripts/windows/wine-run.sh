#!/usr/bin/env bash
# Runs a Windows program of the build under wine: the emulator CMake and
# ctest start the Windows tests with.
#
#   wine-run.sh WINEPREFIX DLL-FOLDER PROGRAM [ARGUMENT...]
#
# DLL-FOLDER (Qt's) and the compiler's run-time folders go on the Windows
# PATH. Wine hides variables named QT_... from Windows programs and shows a
# WINE-prefixed one under the bare name, so every QT_... variable is passed on
# as WINEQT_.... A Windows program cannot wait for a Linux one under wine, so
# poppler's tools are served to it through files (poppler-bridge.sh) for as
# long as the program runs.
set -euo pipefail
export WINEPREFIX=$1
dlls=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here needs .NET or a web browser engine.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
path=$(to_windows "$dlls")
for runtime in libstdc++-6.dll libwinpthread-1.dll; do
    file=$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$runtime")")
    path+=";$(to_windows "$(dirname "$file")")"
done
export WINEPATH=$path
while IFS='=' read -r name _; do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(env)

requests=$(mktemp -d)
bash "$here/poppler-bridge.sh" "$requests" "$WINEPREFIX" &
bridge=$!
trap 'kill "$bridge" 2>/dev/null; wait "$bridge" 2>/dev/null || true; rm -rf "$requests"' EXIT
export VARNELO_POPPLER_BRIDGE
VARNELO_POPPLER_BRIDGE=$(to_windows "$requests")

status=0
wine "$@" || status=$?
exit "$status"

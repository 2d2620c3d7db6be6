#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running VARNELO
# need. Installs only what is missing, so it is cheap to run every time.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev
    libgtest-dev googletest
    fonts-liberation qt6-translations-l10n
    # pdftotext, pdfunite: the UI tests read the memorial PDFs back.
    poppler-utils
    # Building and checking the Debian package.
    dpkg-dev lintian appstream desktop-file-utils man-db
    # The fuzz smoke: clang with its libFuzzer and sanitizer runtimes
    # (libclang-rt is only a recommendation of clang's packages).
    clang libclang-rt-14-dev
)
# Only for looking at the windows on a virtual display.
if [[ "${1:-}" == "--screenshots" ]]; then
    packages+=(xvfb imagemagick xdotool openbox)
fi
# Only for the start-up benchmark (bench/startup.sh).
if [[ "${1:-}" == "--bench" ]]; then
    packages+=(time xvfb)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"

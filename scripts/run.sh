#!/usr/bin/env bash
# Sets up this machine if needed, builds VARNELO (the program only, in a
# folder of its own) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build/run -j"$(nproc)" --target varnelo
exec build/run/varnelo

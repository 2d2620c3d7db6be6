#!/usr/bin/env bash
# Sets up this machine if needed, builds VARNELO and runs every test
# (calculation tests, and window tests on Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug
cmake --build build/test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/test --output-on-failure

# The whole suite again under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, built with g++ in a folder of its own; no
# suppressions.
cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ -DVARNELO_SANITIZE=ON
cmake --build build/sanitize -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure

# Fuzz smoke: the number reader and writers for a fixed number of runs, from
# a scratch copy of the seed corpus so that CI does not grow the repository's.
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DVARNELO_FUZZ=ON \
    -DBUILD_TESTING=OFF
cmake --build build/fuzz -j"$(nproc)" --target number_fuzzer
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus"/
build/fuzz/fuzz/number_fuzzer -runs=300000 -dict=fuzz/numbers.dict -artifact_prefix=build/fuzz/ "$corpus"

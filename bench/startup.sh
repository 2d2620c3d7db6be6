#!/usr/bin/env bash
# Start-up benchmark: VARNELO as shipped (Release) against a bare Qt form
# built with the same flags. Each program runs from process start to its
# first painted window and out, in turn, RUNS times each, on Qt's offscreen
# platform and, when Xvfb is installed, on X11 with a fixed screen size.
# Prints the median wall time and peak memory (maximum resident set) of each
# and VARNELO's ratio to the bare form.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-15}
screen=${SCREEN_SIZE:-1280x1024x24}
build=build/bench

scripts/setup.sh --bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j2 --target varnelo bare_form quit_after_paint >/dev/null
hook=$(realpath "$build/bench/libquit_after_paint.so")
programs=("$build/varnelo" "$build/bench/bare_form")
names=(VARNELO bare)

scratch=$(mktemp -d)
xvfb=""
cleanup() {
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# One run: wall time in microseconds and peak memory in KiB.
run_once() {
    local start end
    start=$(date +%s%N)
    if ! /usr/bin/time -f %M -o "$scratch/rss" env LD_PRELOAD="$hook" timeout 20 "$1" \
        >/dev/null 2>"$scratch/stderr"; then
        echo "$1 did not end by itself after its first paint:" >&2
        cat "$scratch/stderr" >&2
        exit 1
    fi
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(tail -n1 "$scratch/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
    local platform=$1 k p
    for p in 0 1; do run_once "${programs[$p]}" >/dev/null; done  # warm caches
    for p in 0 1; do : >"$scratch/$p"; done
    for ((k = 0; k < runs; k++)); do
        for p in 0 1; do run_once "${programs[$p]}" >>"$scratch/$p"; done
    done
    local time=() rss=()
    for p in 0 1; do
        time[p]=$(cut -d' ' -f1 "$scratch/$p" | median)
        rss[p]=$(cut -d' ' -f2 "$scratch/$p" | median)
        printf '%-9s %-8s %9.1f ms %9d KiB\n' "$platform" "${names[p]}" \
            "$(awk -v t="${time[p]}" 'BEGIN { print t / 1000 }')" "${rss[p]}"
    done
    awk -v p="$platform" -v t0="${time[0]}" -v t1="${time[1]}" -v m0="${rss[0]}" -v m1="${rss[1]}" \
        'BEGIN { printf "%-9s ratio    %9.2f x    %9.2f x   (targets: 1.20 x time, 1.10 x memory)\n", p, t0 / t1, m0 / m1 }'
}

echo "Median of $runs runs each, alternating; wall time from process start to exit after the first paint."
printf '%-9s %-8s %12s %13s\n' platform program "wall time" "peak memory"
QT_QPA_PLATFORM=offscreen measure offscreen

if command -v Xvfb >/dev/null; then
    exec 3>"$scratch/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec 3>&-
    for _ in $(seq 50); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
    DISPLAY=":$(cat "$scratch/display")" QT_QPA_PLATFORM=xcb measure "x11"
else
    echo "x11       skipped: Xvfb is not installed"
fi

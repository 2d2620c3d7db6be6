#!/usr/bin/env bash
# Runs the window tests that check every window fits its screen on a virtual
# X display of 1366 × 768 under the openbox window manager, with the bottom
# 40 pixels kept free as Windows 10's task bar keeps them, at 100 %, 125 %
# and 150 % (where a logical pixel is no whole number of the screen's); and
# the study's key from a text box there.
# Usage: screen_fit.sh UI_TESTS
set -euo pipefail
tests=$1
scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to ten seconds for a file to appear; says what failed if not.
await() {
    for _ in $(seq 100); do [[ -s $1 ]] && return 0; sleep 0.1; done
    echo "screen_fit.sh: $2 did not start" >&2
    cat "$3" >&2
    exit 1
}

# The server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
await "$scratch/display" Xvfb "$scratch/xvfb.log"
export DISPLAY=:$(<"$scratch/display")

cat >"$scratch/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML
# openbox runs its start-up command once it manages the screen.
openbox --config-file "$scratch/rc.xml" --startup "sh -c 'echo up > \"$scratch/ready\"'" \
    >"$scratch/openbox.log" 2>&1 &
pids+=($!)
await "$scratch/ready" openbox "$scratch/openbox.log"

status=0
for scale in 1 1.25 1.5; do
    echo "== QT_SCALE_FACTOR=$scale"
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$tests" --gtest_filter='ScreenFitTest.*' ||
        status=1
done
# The study's key from a focused text box, on X11, where Qt's boxes take
# keys of their own (Ctrl+E, Ctrl+Shift+A…).
echo "== the study's key on X11"
QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='StudyWindowTest.OpensFromEvery*' || status=1
exit $status

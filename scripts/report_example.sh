#!/usr/bin/env bash
# Writes the memorial de cálculo of the README's worked example (2 x 3 plates
# of 5 x 4 m, 6 t per axle, soil 4, sub-base 10.0, 20Mpa, 14 cm, bars of 5,0
# every 13,5 cm, R$ 250 per m3 and R$ 1,50 per m), a design that passes every
# check, to the PDF given (default memorial-exemplo.pdf): the UI test that
# clicks through the windows to "RELATÓRIO" keeps the file it saved. With
# --pages, also writes each page as a PNG beside it (pdftoppm).
set -euo pipefail
pages=false
if [[ "${1:-}" == "--pages" ]]; then
    pages=true
    shift
fi
out=$(realpath -m "${1:-memorial-exemplo.pdf}")
mkdir -p "$(dirname "$out")"
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test -j"$(nproc)" --target ui_tests >/dev/null
QT_QPA_PLATFORM=offscreen VARNELO_EXAMPLE_REPORT="$out" build/test/tests/ui_tests \
    --gtest_filter=ReportTest.PassingExampleSaysSoOnItsFirstPage >/dev/null 2>&1 ||
    { echo "the example report test failed" >&2; exit 1; }
echo "$out"
if $pages; then
    pdftoppm -png -r 80 "$out" "${out%.pdf}-page"
    ls "${out%.pdf}"-page*.png
fi

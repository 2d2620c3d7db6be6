#!/usr/bin/env bash
# Renders the application icon's PNGs from its SVG. Run by hand after
# changing resources/icons/varnelo.svg; needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
for size in 48 256; do
    rsvg-convert --width "$size" --height "$size" --output "varnelo-$size.png" varnelo.svg
done

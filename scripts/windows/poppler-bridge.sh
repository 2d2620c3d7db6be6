#!/usr/bin/env bash
# poppler's pdftotext, pdftoppm, pdfunite and pdfdetach, and qpdf, for a
# Windows program under wine (see wine-run.sh), through files in FOLDER: the
# program writes ID.args (the tool's name, then one argument a line, paths in
# Windows form) and waits; this answers with ID.out (standard output), ID.err
# and, last, ID.status (the exit status).
#
#   poppler-bridge.sh FOLDER WINEPREFIX
set -uo pipefail
folder=$1
prefix=$2
shopt -s nullglob
while :; do
    for request in "$folder"/*.args; do
        id=${request%.args}
        arguments=()
        while IFS= read -r argument || [[ -n $argument ]]; do
            # A drive path is the same file seen through the prefix's drives.
            if [[ $argument =~ ^([A-Za-z]):[\\/](.*)$ ]]; then
                rest=${BASH_REMATCH[2]//\\//}
                argument="$prefix/dosdevices/${BASH_REMATCH[1],,}:/$rest"
            fi
            arguments+=("$argument")
        done < "$request"
        rm -f "$request"
        case "${arguments[0]:-}" in
            pdftotext | pdftoppm | pdfunite | pdfdetach | qpdf)
                "${arguments[@]}" > "$id.out" 2> "$id.err"
                echo $? > "$id.status.part"
                ;;
            *)
                echo "not a poppler tool: ${arguments[0]:-}" > "$id.err"
                : > "$id.out"
                echo 127 > "$id.status.part"
                ;;
        esac
        mv "$id.status.part" "$id.status"
    done
    sleep 0.05
done

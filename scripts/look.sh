#!/usr/bin/env bash
# Starts VARNELO on a virtual display, walks through the windows with the
# axle-load example and saves a screenshot of each: shot-main.png,
# shot-mesh.png, shot-budget.png, shot-readme.png, shot-report.png,
# shot-identification.png and shot-save.png (the memorial's identification
# and save dialogs), shot-project.png (the design's save dialog) and
# shot-unsaved.png (the question at SAIR after a change, the file's name and
# its marker in the title) and shot-recovery.png (the question at the next
# start after the program was killed with that change unsaved). The
# program's settings and recovery copies go to a scratch folder, never the
# user's own. The main, mesh and budget windows with the
# example typed in also go to docs/ for the README. LOOK_DISPLAY picks the X
# display (default :97).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --screenshots
cmake -S . -B build/look -DBUILD_TESTING=OFF >/dev/null
cmake --build build/look -j"$(nproc)" --target varnelo >/dev/null

display=${LOOK_DISPLAY:-:97}
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
# A window manager, for title bars with the program's icon.
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
# The design file is saved here, not among the user's documents, and the
# settings beside it.
projects=$(mktemp -d)
export XDG_CONFIG_HOME=$projects/config
mkdir "$XDG_CONFIG_HOME"
build/look/varnelo 2>/dev/null &
program=$!
trap 'kill $program $wm $xvfb 2>/dev/null || true; rm -rf "$projects"' EXIT
sleep 2

shot() { sleep 0.7; import -window root "shot-$1.png"; echo "shot-$1.png"; }
# The README's pictures: the active window, in a small palette PNG.
picture() {
    mkdir -p docs
    import -window "$(xdotool getactivewindow)" -frame -strip +dither -colors 256 "PNG8:docs/$1.png"
    echo "docs/$1.png"
}
field() { xdotool type --delay 20 "$1"; xdotool key Tab; }

shot main
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab  # along the tab order to LEIAME
xdotool key space
shot readme
xdotool key space  # VOLTAR has the focus
sleep 0.5
# The focus is back in the main window: from LEIAME, Tab leads past ABRIR,
# SALVAR and ALTERNATIVAS to NPY.
xdotool key Tab Tab Tab Tab
field 3; field 2; field 4; field 5; field 20Mpa; field "CONCENTRADA (EIXO)"
field 6; field abc; field 10.0
xdotool key space  # DIMENSIONAR
shot report
xdotool key Return
sleep 0.5
xdotool key ctrl+a; field 4  # the focus is back in RESISTENCIA SOLO
sleep 0.5
picture main
xdotool key Tab; xdotool key space
field 14
xdotool type "5,0"; xdotool key Tab
xdotool key space  # CALCULAR MALHA
xdotool key Tab
field 13,5
shot mesh
picture mesh
xdotool key space  # ORÇAMENTO
sleep 0.5
field 250; field 1,5
xdotool key space  # TOTALIZAR ORÇAMENTO
shot budget
picture budget
xdotool key ctrl+p  # RELATÓRIO: first the identification
xdotool type --delay 20 "Galpão Logístico 3"
shot identification
xdotool key Return  # Continuar: the save dialog, proposing a name from the obra
shot save
xdotool key Escape
sleep 0.5
# The design file, under the obra's name.
xdotool key ctrl+s
shot project
xdotool key ctrl+a
xdotool type --delay 10 "$projects/galpao-logistico-3.varnelo"
xdotool key Return
sleep 0.5
# A price typed again ("1,5" becomes "1,50"), then SAIR: the question.
xdotool key shift+Tab End 0
xdotool key Tab Tab Tab Tab space
shot unsaved
xdotool key Escape
# Killed with that change unsaved (its copy follows it within two seconds):
# the next start offers it back.
sleep 3
kill -9 "$program"
wait "$program" 2>/dev/null || true
build/look/varnelo 2>/dev/null &
program=$!
sleep 3
shot recovery

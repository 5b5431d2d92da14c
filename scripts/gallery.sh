#!/bin/bash
# The README's pictures of the sky of date, each made by the command shown
# beside it there, run from the repository's root:
#   bash scripts/gallery.sh [PROGRAM]     (default build/app/constellation-lines)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/app/constellation-lines}
cultures=tests/data/skycultures
run() { echo "constellation-lines $*"; "$program" "$@" || [ $? -eq 3 ]; }

run chart --catalogue sample/vlt_xhip_hr.dat --figure-format hip \
  --figure $cultures/babylonian_mulapin/constellationship.fab \
  --epoch -1000 --latitude 32.5 --out docs/mulapin-1000.png
run chart --catalogue sample/vlt_xhip_hr.dat --figure-format hip \
  --figure $cultures/greek_almagest/constellationship.fab \
  --epoch 137 --latitude 31.2 --sidereal-time 6 --out docs/almagest-137.png
run chart --catalogue sample/vlt_xhip_hr.dat --figure-format hip \
  --figure $cultures/egyptian_dendera/constellationship.fab \
  --epoch -50 --latitude 26.1 --ecliptic --out docs/dendera-50.png
run chart --catalogue sample/vlt_xhip_hr.dat --figure sample/DefaultConstL.txt \
  --constellation UMi,Dra,Cep,Cas,Cyg,Lyr,Her,Boo,UMa --from -13000 --epoch 13000 \
  --pole-track --out docs/pole-path.png

#!/usr/bin/env bash
# Runs one whole conversion of the sample data under valgrind's memcheck; any
# memory error or leak fails the script. Builds the driver in build-hardening/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-hardening -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZV_BUILD_WINDOW=OFF >/dev/null
cmake --build build-hardening -j "$(nproc)" --target run_sample
# valgrind computes long double in 64-bit precision only, so the digits may
# differ from a native run; the driver checks the run's end and the lines'
# shape, not their digits.
valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --track-origins=yes \
  build-hardening/tests/hardening/run_sample

#!/usr/bin/env bash
# Installs what the build needs, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Hardening, after the main tests: the whole core suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, every fuzz target for 20 seconds, and one
# whole conversion under valgrind's memcheck.
bash scripts/sanitize.sh
bash scripts/fuzz.sh 20
bash scripts/valgrind.sh

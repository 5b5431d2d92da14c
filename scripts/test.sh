#!/usr/bin/env bash
# Installs what the build needs, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs" -LE faults

# The GTK 3 build of the same program, and the window tests against it: the
# platform layer's tests and the tests that drive the real program.
cmake -S . -B build-gtk3 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZV_GTK=3 >/dev/null
cmake --build build-gtk3 -j "$jobs" --target constellation-lines platform_tests
ctest --test-dir build-gtk3 --output-on-failure --no-tests=error -j "$jobs" -R '^(gui_|platform\.)'

# The Debian package, built from a clean copy of the tree and checked by
# lintian; then installed into a fresh Debian 12 chroot, where its program
# must convert the sample into the bytes the program tested above writes,
# and removed without a trace. And the run command on a fresh Debian 12: it
# installs only its own packages, and the program it builds writes the same.
bash scripts/package.sh
bash tests/package/installed_test.sh build-package/constellation-lines_*_amd64.deb build/app/constellation-lines
bash tests/package/run_setup_test.sh build/app/constellation-lines

# Formatting and static checks.
bash scripts/check-format.sh
bash scripts/tidy.sh

# Faults: every I/O call of a run failed in turn, two runs at once, runs
# killed mid-way; prints the counts.
bash scripts/faults.sh

# Hardening, after the main tests: the whole core suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, every fuzz target for 20 seconds, and one
# whole conversion under valgrind's memcheck.
bash scripts/sanitize.sh
bash scripts/fuzz.sh 20
bash scripts/valgrind.sh

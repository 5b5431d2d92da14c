#!/usr/bin/env bash
# Builds the core and its whole test suite with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs every test there, leak
# detection on (charts drawn in process included). Any report ends the test
# that made it, and so fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZV_BUILD_WINDOW=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all" \
  >/dev/null
cmake --build build-asan -j "$jobs"
# The fault tests preload their shim ahead of the sanitizer's runtime; the shim
# only forwards or fails calls, so the runtime's link-order check is off.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks are checked everywhere, the charts drawn in process included; the one
# suppression is fontconfig's known leak (tests/sanitize/lsan.supp).
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0
ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$jobs"

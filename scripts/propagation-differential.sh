#!/usr/bin/env bash
# The long mode of the propagation's differential test against the same steps
# on MPFR's correctly rounded trigonometry: N generated star-epochs (default
# 10^8, about 15 us each) over the test's eight shards, one process each, then
# the tally of all of them. Usage: scripts/propagation-differential.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."

total=${1:-100000000}
bash scripts/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target propagation_differential_tests >/dev/null
program=build/tests/propagation_differential/propagation_differential_tests

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
for shard in 0 1 2 3 4 5 6 7; do
  VZV_STAR_EPOCHS=$total "$program" --gtest_filter="Shard/GeneratedStars.*/$shard" \
    >"$logs/$shard.log" 2>&1 &
done
for job in $(jobs -p); do wait "$job" || status=1; done
if [ "$status" -ne 0 ]; then
  cat "$logs"/*.log >&2
  echo "propagation-differential: a shard failed" >&2
  exit 1
fi

# Adds up the shards' tallies (see difference_tally.h for the fields).
cat "$logs"/*.log | awk '
  $1 == "star-epochs" {
    n += $2; text += $4; if ($6 > sky) sky = $6; differing += $22; overflows += $24
    for (i = 0; i < 6; i++) { ra[i] += $(8 + i); de[i] += $(15 + i) }
  }
  END {
    printf "star-epochs %d, differing %d (doubles, or an overflow in one only), text differences %d, largest distance on the sky %.3g rad, overflowing in both %d\n", n, differing, text, sky, overflows
    split("0 1 2 3-4 >4 across-0", names, " ")
    for (i = 0; i < 6; i++)
      printf "  %-9s ulps: ra %d (%.2e), de %d (%.2e)\n", names[i + 1], ra[i], ra[i] / n, de[i], de[i] / n
  }'

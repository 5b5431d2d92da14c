#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the tree and checks it with
# lintian, which must find no error and no warning. Everything lands in
# build-package/: the copy (src/), the .deb, the build log and lintian's report.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh package

out=build-package
rm -rf "$out"
mkdir -p "$out/src"

bash scripts/copy-tree.sh "$out/src"

echo "Building the package (log: $out/build.log)"
if ! (cd "$out/src" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log" >&2
  exit 1
fi
ls "$out"/*.deb

bash tests/package/check_contents.sh "$out"

# lintian reads what it checks; it need not, and should not, run as root.
as_nobody=()
[ "$(id -u)" -ne 0 ] || as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp)
lintian=("${as_nobody[@]}" lintian --display-info --pedantic "$out"/constellation-lines_*.changes)
echo "lintian (informational and pedantic tags, and overrides with their reasons):"
"${lintian[@]}" --show-overrides | tee "$out/lintian.txt" || true
# The verdict: overridden tags do not count here, while --show-overrides
# would count them.
"${lintian[@]}" --fail-on error,warning >/dev/null
echo "lintian: no error, no warning"

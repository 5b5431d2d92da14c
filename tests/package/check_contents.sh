#!/usr/bin/env bash
# Checks the built package against its own build tree: it holds exactly what
# `cmake --install` puts under /usr (man pages compressed), plus the sample
# data and the documents; the sample files are the tree's; the program is the
# GTK 2 build; the package's version is the project's.
#
# Usage: check_contents.sh OUT   (OUT as left by scripts/package.sh)
set -euo pipefail

out=$1
src=$out/src
deb=$(ls "$out"/constellation-lines_*_amd64.deb)
build=$(ls -d "$src"/obj-*)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# What the package should hold.
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/stage" && find . \( -type f -o -type l \) -printf '%P\n') |
  sed -E 's|^(usr/share/man/.*)$|\1.gz|' >"$work/want.unsorted"
cat >>"$work/want.unsorted" <<LIST
usr/share/constellation-lines/sample/DefaultConstL.txt
usr/share/constellation-lines/sample/vlt_xhip_hr.dat
usr/share/doc/constellation-lines/PROVENANCE.md.gz
usr/share/doc/constellation-lines/changelog.gz
usr/share/doc/constellation-lines/copyright
LIST
if [ -e "$src/debian/constellation-lines.lintian-overrides" ]; then
  echo usr/share/lintian/overrides/constellation-lines >>"$work/want.unsorted"
fi
sort -u "$work/want.unsorted" >"$work/want"

# What it holds: regular files and links, without the leading "./".
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v -e "/$" -e "^$" | sort >"$work/got"
if ! diff -u "$work/want" "$work/got" >"$work/diff"; then
  fail "package contents differ from the install tree (- missing, + extra):"
  sed -n '3,$p' "$work/diff" | grep '^[-+]' >&2
fi

# The sample data as the tree holds it.
dpkg-deb -x "$deb" "$work/root"
for f in DefaultConstL.txt vlt_xhip_hr.dat; do
  cmp -s "$src/sample/$f" "$work/root/usr/share/constellation-lines/sample/$f" ||
    fail "sample/$f differs from the tree's"
done

# The GTK 2 build: its library is a dependency, GTK 3's is not.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libgtk2.0-0* ]] || fail "Depends lacks libgtk2.0-0: $depends"
[[ $depends != *libgtk-3* ]] || fail "Depends names GTK 3: $depends"

# One version for the project and the package.
project=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package=$(dpkg-deb -f "$deb" Version)
[ "$project" = "$package" ] || fail "package version $package, project version $project"

[ "$failures" -eq 0 ] || exit 1
echo "package contents: $(wc -l <"$work/got") files, as installed by cmake plus sample and documents"

# The line file that a tested program makes of the sample through its window,
# to compare an installed or freshly built program with; sourced.

package_tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# reference_line_file PROGRAM FOLDER: converts a copy of the sample in FOLDER
# and prints the line file's path.
reference_line_file() {
  local program=$1 folder=$2
  mkdir -p "$folder"
  cp "$package_tests/../../sample/vlt_xhip_hr.dat" "$package_tests/../../sample/DefaultConstL.txt" "$folder/"
  (cd "$folder" && sh "$package_tests/convert_in_window.sh" "$program") >/dev/null
  echo "$folder/DefaultConstL.cln"
}

# same_as_reference FILE WHAT: with a reference, FILE must hold its bytes;
# says so, or fails naming WHAT. A missing FILE has already failed.
same_as_reference() {
  local file=$1 what=$2
  { [ -n "$reference" ] && [ -e "$file" ]; } || return 0
  if cmp "$reference" "$file"; then
    echo "$what: the same bytes as the tested build's"
  else
    fail "$what differs from the tested build's"
  fi
}

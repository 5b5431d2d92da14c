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

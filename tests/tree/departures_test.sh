#!/usr/bin/env bash
# Every departure is both marked in the code (a comment starting
# "Departure:") and listed in docs/fidelity.md, whose entries name the file of
# each mark: a file must be named as often as it carries marks.
# Arguments: the source directory.
set -u
source "$1/tests/support/shell_test.sh"
cd "$1"

# The departures section of the list, up to the next heading.
listed=$(awk '/^## Departures/ { on = 1; next } /^## / { on = 0 } on' docs/fidelity.md)
[ -n "$listed" ] || fail "docs/fidelity.md has no section '## Departures'"

marked=$(grep -rl --include='*.cpp' --include='*.hpp' --include='*.sh' --include='*.txt' \
  'Departure:' platform game ai table frontend flow tools scripts CMakeLists.txt 2>/dev/null | sort)
for file in $marked; do
  marks=$(grep -c 'Departure:' "$file")
  named=$(grep -oF "\`$file\`" <<<"$listed" | wc -l)
  [ "$marks" -eq "$named" ] ||
    fail "$file marks $marks departure(s); docs/fidelity.md names it $named time(s)"
done
for file in $(grep -oE '`[a-z_/]+\.(cpp|hpp|sh|txt)`' <<<"$listed" | tr -d '`' | sort -u); do
  if [ ! -f "$file" ]; then
    fail "docs/fidelity.md names $file, which does not exist"
  elif ! grep -q 'Departure:' "$file"; then
    fail "docs/fidelity.md names $file, which marks no departure"
  fi
done

finish "departures (every one marked and listed)"

#!/usr/bin/env bash
# Every catalog of texts (po/*.po) passes gettext's own check (msgfmt
# --check: the header, the format of every entry, and no msgid twice), and
# every entry names the room its translation must fit.
# Arguments: the source directory.
set -u
cd "$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

command -v msgfmt >/dev/null || { echo "FAIL: msgfmt is missing (Debian gettext; scripts/setup.sh installs it)"; exit 1; }
catalogs=(po/*.po)
[ -e "${catalogs[0]}" ] || fail "no catalog in po/"
for catalog in "${catalogs[@]}"; do
  [ -e "$catalog" ] || continue
  report=$(msgfmt --check --statistics -o /dev/null "$catalog" 2>&1) || fail "$catalog: $report"
  # Every text has its translation: none untranslated, none fuzzy.
  grep -qE 'untranslated|fuzzy' <<<"$report" && fail "$catalog: $report"
  entries=$(grep -c '^msgid "..*"' "$catalog")
  rooms=$(grep -cE '^#\. ((cells|pixels): [0-9]+|spoken)$' "$catalog")
  [ "$entries" -eq "$rooms" ] || fail "$catalog: $entries texts, but $rooms rooms (#. cells: N / #. pixels: N / #. spoken)"
done
[ $failures -eq 0 ] && echo "catalogs checked: ${catalogs[*]}"
exit $((failures > 0))

#!/usr/bin/env bash
# The layering rules: scripts/check-layers passes on the tree and fails on a planted upward
# include; the reports layer compiles without Qt Widgets on its include path.
set -euo pipefail
src=${VELMAR_SOURCE:?}
build=${VELMAR_BUILD:?}
fail() { echo "FAIL: $*"; exit 1; }

"$src/scripts/check-layers" "$src" || fail "the tree breaks the layering rules"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/tree"
cp -r "$src/src" "$src/klav" "$src/scripts" "$tmp/tree/"
plant() {   # file (relative), include line, expected layer word in the message
  cp "$tmp/tree/$1" "$tmp/kept"
  printf '%s\n' "$2" >> "$tmp/tree/$1"
  if out=$("$tmp/tree/scripts/check-layers" "$tmp/tree"); then
    fail "planted '$2' in $1 was not reported"
  fi
  grep -qF "$1: $3 may not include" <<<"$out" || fail "unexpected report for $1: $out"
  [ "$(wc -l <<<"$out")" -eq 1 ] || fail "more than the planted include reported: $out"
  mv "$tmp/kept" "$tmp/tree/$1"
}
plant src/config/IniFile.h '#include "reports/ReportForm.h"' config
plant src/core/Currency.cpp '#include "db/Db.h"' core
plant src/table/MemTable.h '#include "config/IniFile.h"' table
plant src/engine/widgets/DesignerWindow.cpp '#include "data/DataModule.h"' engine/widgets
plant src/reports/lc101/In13Procedures.h '#include "engine/widgets/PreviewDialog.h"' reports
plant src/data/Observations.cpp '#include "procedures/ProcedureInstaller.h"' data
plant klav/DemoHome.cpp '#include "reports/Launcher.h"' klav
echo "planted upward includes are reported"

# A reports header that includes <QWidget> does not compile; the same file without it does.
cmake --build "$build" --target velmar_layer_probe >/dev/null || fail "the probe without Widgets does not compile"
if cmake --build "$build" --target velmar_layer_probe_widgets >"$tmp/probe.log" 2>&1; then
  fail "<QWidget> compiled in the reports layer"
fi
grep -q "QWidget" "$tmp/probe.log" || fail "the widgets probe failed for another reason: $(tail -5 "$tmp/probe.log")"
echo "reports compile without Qt Widgets"

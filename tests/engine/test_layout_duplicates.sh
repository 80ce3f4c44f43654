#!/usr/bin/env bash
# The layout duplicate check: every built-in layout expands and no two are near copies; a
# copied layout with one text changed and two members of a family that repeat the same
# differences are both reported, by name.
set -euo pipefail
src=${VELMAR_SOURCE:?}
build=${VELMAR_BUILD:?}
fail() { echo "FAIL: $*"; exit 1; }
check="$src/scripts/check-layout-duplicates"

out=$("$check" --build "$build" --layouts "$src/src/reports") || fail "the built-in layouts: $out"
echo "$out"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$src/src/reports" "$tmp/reports"

# A whole layout copied under another name, one title changed.
sed 's/INVENTÁRIO DO ESTOQUE EM ALMOXARIFADO/INVENTÁRIO DOS BENS MÓVEIS/' \
  "$src/src/reports/lc101/TFrmAnexo13.json" >"$tmp/reports/lc101/TFrmAnexo13Copia.json"
cmp -s "$src/src/reports/lc101/TFrmAnexo13.json" "$tmp/reports/lc101/TFrmAnexo13Copia.json" && fail "the planted copy is not changed"
if out=$("$check" --build "$build" --layouts "$tmp/reports"); then fail "a copied layout was not reported"; fi
grep -q '^TFrmAnexo13 e TFrmAnexo13Copia diferem em 1 item' <<<"$out" || fail "unexpected report for the copy: $out"
[ "$(wc -l <<<"$out")" -eq 1 ] || fail "more than the copy reported: $out"


rm "$tmp/reports/lc101/TFrmAnexo13Copia.json"

# Two members of one family that add the same six items: those belong in the base.
python3 - "$tmp/reports/education" <<'PY'
import json, sys
extra = [{"band": "colunas", "type": "text", "name": f"nota{i}", "x": 0, "y": 0, "width": 10, "height": 4, "text": "x"}
         for i in range(6)]
for name in ("TFrmEnsino8A_2007", "TFrmEnsino9A_2007"):
    path = f"{sys.argv[1]}/{name}.json"
    layout = json.load(open(path))
    assert "base" in layout, name + " is no longer a member of a family"
    layout["addItems"] = layout.get("addItems", []) + extra
    json.dump(layout, open(path, "w"), ensure_ascii=False)
PY
if out=$("$check" --build "$build" --layouts "$tmp/reports"); then fail "repeated differences were not reported"; fi
grep -q '^TFrmEnsino8A_2007 e TFrmEnsino9A_2007 (base [A-Za-z0-9_]*) declaram [0-9]* diferenças iguais' <<<"$out" \
  || fail "unexpected report for the repeated differences: $out"
[ "$(wc -l <<<"$out")" -eq 1 ] || fail "more than the repeated differences reported: $out"
echo "ok"

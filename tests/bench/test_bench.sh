#!/bin/bash
# The end-to-end benchmark's short mode (scale 1, two reports, one round) runs to its end and
# writes its table: every report measured against isql-fb, none failed, the file in the
# results directory.
set -euo pipefail
: "${VELMAR_BUILD:?}" "${VELMAR_SOURCE:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

out=$("$VELMAR_SOURCE/bench/run" --short --build "$VELMAR_BUILD" --cache "$work/cache" --results "$work/results" 2>&1) || {
    echo "$out"
    echo "FAIL: bench/run --short terminou com erro"
    exit 1
}
fail() { echo "$out"; echo "FAIL: $1"; exit 1; }

number='[0-9]+\.[0-9]{2}'
for id in LC101/04 LC101/13; do
    # report | rows | pages | isql | fetch | end to end | fetch/isql | total/isql | ...
    echo "$out" | grep -Eq "^\| $id \| [1-9][0-9]* \| [1-9][0-9]* \| $number \| $number \| $number \| $number \| $number \|" \
        || fail "linha de $id ausente ou incompleta"
done
echo "$out" | grep -Eq '^\| [^|]+ \| FALHA' && fail "algum relatório falhou"
echo "$out" | grep -q '^Abertura da janela principal' || fail "sem a linha da abertura da janela"
file=$(ls "$work"/results/escala1-semente1-*.md 2>/dev/null | head -1)
[ -n "$file" ] || fail "tabela não gravada em results"
grep -q '^| LC101/13 |' "$file" || fail "tabela gravada sem os relatórios"
echo "PASS"

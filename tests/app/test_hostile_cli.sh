#!/usr/bin/env bash
# velmar-cli against a hostile user, without a database: output names that are not regular
# files, amounts beyond the exact range, mistyped options, a template saved on a full disk,
# and an interrupt in the middle of a run. Every case ends with a message and a status, never
# with an abort, a hang or a replaced file.
set -uo pipefail
cli="$VELMAR_BUILD/src/app/velmar-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen VELMAR_HOME="$work"
failures=0
fail() { echo "FALHA: $*"; failures=$((failures + 1)); }

# expect STATUS TEXT -- command...: the status and a text in its standard error.
expect() {
  local status=$1 text=$2; shift 3
  timeout 60 "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" = "$status" ] || fail "$* terminou com $got, esperado $status: $(cat "$work/err")"
  grep -qF -- "$text" "$work/err" || fail "$* não disse \"$text\": $(cat "$work/err")"
}

# Output names that are not regular files: refused by name, left as they were.
mkfifo fifo; mkdir pasta; echo alvo >alvo; ln -s alvo link; ln -s /dev/null nulo
for target in fifo pasta link nulo; do
  for option in --pdf --xlsx --dump; do
    before=$(stat -c '%F %i' "$target")
    expect 1 "\"$target\" é" -- "$cli" render-layout --builtin sample --sample 3 "$option" "$target"
    [ "$(stat -c '%F %i' "$target")" = "$before" ] || fail "$option $target foi substituído"
  done
  before=$(stat -c '%F %i' "$target")
  expect 1 "\"$target\" é" -- "$cli" render-layout --builtin sample --sample 3 --save-layout "$target"
  [ "$(stat -c '%F %i' "$target")" = "$before" ] || fail "--save-layout $target foi substituído"
done
[ "$(cat alvo)" = alvo ] || fail "o alvo do link foi alterado"

# Amounts beyond the exact range, in the data and in the sums: a message, status 1.
header='UNIDADE,NOMEUNIDADE,EMPENHO,DATA:date,CREDOR,HISTORICO,ELEMENTO,VALOR:money'
{ echo "$header"; echo "1,a,1,2024-01-02,c,h,e,99999999999999999999999999"; } >huge.csv
expect 1 'VALOR' -- "$cli" render-layout --builtin sample huge.csv --dump -
{ echo "$header"; for i in $(seq 12); do echo "1,a,$i,2024-01-02,c,h,e,90000000000000"; done; } >sums.csv
printf 'ELEMENTO,NOMEELEMENTO,VALOR:money\ne,x,1\n' >elem.csv
expect 1 'valor monetário fora do intervalo' -- "$cli" render-layout --builtin sample sums.csv --source elementos=elem.csv --dump -

# Mistyped context options are refused before anything connects.
expect 2 'código de vínculo inválido' -- "$cli" render LC101/04 --month 3 --code ABCD --dump -
expect 2 'grupo de vínculo inválido' -- "$cli" render LC101/04 --month 3 --group 12345 --dump -
expect 2 'entidade inválida' -- "$cli" render LC101/04 --month 3 --entity 99999999999 --dump -
expect 2 'entidade inválida' -- "$cli" sql LC101/04 --month 3 --entity -1
expect 2 'caracteres de controle' -- "$cli" render LC101/04 --month 3 --obs "$(printf 'a\033[2Jb')" --dump -

# A layout saved past a file size limit (a full disk): the old file stays, the user is told.
"$cli" render-layout --builtin sample --sample 3 --save-layout antigo.json >/dev/null 2>&1 || fail "gravar o layout"
cp antigo.json copia.json
( ulimit -f 4; trap '' XFSZ; exec "$cli" render-layout --builtin sample --sample 3 --save-layout antigo.json ) \
  >out 2>err
[ $? = 1 ] || fail "--save-layout além do limite não terminou com 1: $(cat err)"
grep -qF 'O layout não foi salvo' err || fail "--save-layout além do limite calou: $(cat err)"
cmp -s antigo.json copia.json || fail "o layout antigo foi truncado"
( ulimit -f 4; trap '' XFSZ; exec "$cli" render-layout --builtin sample --sample 300 --dump copia.json ) >out 2>err
[ $? = 1 ] || fail "--dump além do limite não terminou com 1"
cmp -s antigo.json copia.json || fail "--dump além do limite truncou o arquivo anterior"
ls -A | grep -q '^\.\(antigo\|copia\)\.json\.' && fail "arquivo temporário deixado para trás"

# An interrupt mid-run: "Operação cancelada", 130/143, no temporary file left, no hang.
for sig in TERM INT; do
  "$cli" render-layout --builtin sample --sample 200000 --pdf grande.pdf >out 2>err &
  pid=$!
  sleep 2
  kill -s "$sig" "$pid"
  timeout 30 tail --pid="$pid" -f /dev/null || fail "SIG$sig: o processo não terminou"
  wait "$pid"; status=$?
  want=$([ "$sig" = TERM ] && echo 143 || echo 130)
  [ "$status" = "$want" ] || fail "SIG$sig: status $status, esperado $want ($(cat err))"
  grep -qF 'Operação cancelada' err || fail "SIG$sig: nada dito: $(cat err)"
  [ -e grande.pdf ] && fail "SIG$sig: PDF incompleto gravado"
  ls -A | grep -q '^\.grande\.pdf\.' && fail "SIG$sig: temporário deixado para trás"
done

# An image whose source is a FIFO: refused at once instead of waiting forever.
"$cli" render-layout --builtin sample --sample 2 --save-layout img.json >/dev/null 2>&1
python3 - "$work/img.json" "$work/fifo" <<'PY'
import json, sys
layout = json.load(open(sys.argv[1]))
def bands(o):
    if isinstance(o, dict):
        if isinstance(o.get("items"), list): yield o
        for v in o.values(): yield from bands(v)
    elif isinstance(o, list):
        for v in o: yield from bands(v)
band = next(bands(layout))
band["items"].append({"type": "image", "name": "imgfifo", "x": 0, "y": 0, "width": 5, "height": 5, "source": sys.argv[2]})
json.dump(layout, open(sys.argv[1], "w"))
PY
expect 1 'não é um arquivo comum' -- "$cli" render-layout img.json --sample 2 --dump -

[ "$failures" = 0 ] || { echo "$failures falha(s)"; exit 1; }
echo "ok"

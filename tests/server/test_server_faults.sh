#!/usr/bin/env bash
# Faults that need two workstations on one database, on a Firebird 3 server on loopback with
# the demo exercise (klav-demo, no procedures installed yet):
#   - two `velmar-cli install` started together, several rounds on a fresh copy each: every
#     run ends by itself (installed, nothing to do, or its failure message), and the
#     procedures end consistent: all marked, a later install does nothing;
#   - the dropped link and two workstations saving one observation: server_tst_server_faults
#     (Qt Test), handed the installation through VELMAR_TEST_SERVER_HOME;
#   - SIGINT and SIGTERM while a report's statement waits on the server for rows another
#     workstation holds: the statement is cancelled, "Operação cancelada", 130/143, no PDF.
# Needs root (the server runs as the firebird user); skipped without it.
set -euo pipefail

build=${VELMAR_BUILD:?VELMAR_BUILD must name the build directory}
source "$(dirname "$0")/../common/fbserver.sh"
cli="$build/src/app/velmar-cli"
demo="$build/klav/klav-demo"
qt_test="$build/tests/server_tst_server_faults"
year=2024
rounds=${VELMAR_INSTALL_ROUNDS:-3}

for program in "$cli" "$demo" "$qt_test"; do
    [ -x "$program" ] || fail "programa não encontrado: $program"
done
fbserver_require
fbserver_workdir
fbserver_start

# The demo exercise, created as the firebird user so that the server can open it.
pristine="$work/dados/pristine.fdb"
fbserver_as_firebird timeout 300 "$demo" --home "$work/dados" --year $year >/dev/null ||
    fail "klav-demo não criou o exercício"
db_file="$work/dados/ARQ$year/KLAV$year.FDB"
fbserver_as_firebird cp "$db_file" "$pristine"
fbserver_account "$db_file"
fbserver_klav_ini "$work/programa" "$work/dados/" $year

export VELMAR_HOME="$work/programa" XDG_CONFIG_HOME="$work/xdg"
unset VELMAR_DB_USER VELMAR_DB_PASSWORD VELMAR_DB_ROLE VELMAR_DB_CHARSET
timeout 60 "$cli" account --write >/dev/null || fail "velmar-cli account --write"

sql() {
    fbserver_isql -user "$FB_ACCOUNT_USER" -password "$FB_ACCOUNT_PASSWORD" "localhost:$db_file"
}
# Procedures of the marked kinds, and those of them without this release's marker.
marked_kinds="rdb\$procedure_name starting 'SPX_RO_IN13' or rdb\$procedure_name starting 'SPX_RO_IN14'
              or rdb\$procedure_name starting 'SPX_RO_IN22'"
count() { sql <<<"set heading off; $1;" | tr -d ' \n'; }
procedures_of_kinds() { count "select count(*) from rdb\$procedures where $marked_kinds"; }
unmarked() {
    count "select count(*) from rdb\$procedures where ($marked_kinds) and
           coalesce(rdb\$description, '') not containing 'Última Atualização: 23.11.2016'"
}

passed=0
installed=0
up_to_date=0
failed=0
for round in $(seq "$rounds"); do
    fbserver_as_firebird cp "$pristine" "$db_file"
    [ "$(procedures_of_kinds)" = 0 ] || fail "a cópia do exercício já tem procedures"
    pids=()
    for n in 1 2; do
        timeout 300 "$cli" install >"$work/install$n.out" 2>"$work/install$n.err" &
        pids+=($!)
    done
    for n in 1 2; do
        status=0
        wait "${pids[$((n - 1))]}" || status=$?
        out="$work/install$n.out"
        case $status in
        0)
            if grep -q "Atualização das Procedures Realizada com Sucesso" "$out"; then installed=$((installed + 1))
            else up_to_date=$((up_to_date + 1)); fi
            grep -q "Atualização das Procedures Realizada com Sucesso\|já estão atualizadas" "$out" ||
                { cat "$out" "$work/install$n.err"; fail "rodada $round: install $n terminou bem sem dizer o quê"; }
            ;;
        1)
            failed=$((failed + 1))
            # Its failure message, with the server's reason (a lock conflict, under nowait).
            grep -q "O seguinte erro ocorreu:" "$out" ||
                { cat "$out" "$work/install$n.err"; fail "rodada $round: install $n falhou sem a mensagem"; }
            echo "rodada $round: install $n: $(tr '\r\n' '  ' <"$out" | cut -c1-200)"
            ;;
        124) fail "rodada $round: install $n não terminou em 300 s" ;;
        *) cat "$out" "$work/install$n.err"; fail "rodada $round: install $n terminou com $status" ;;
        esac
    done
    if grep -q "Atualização das Procedures Realizada com Sucesso" "$work"/install?.out; then
        # One installed: everything is marked at once.
        [ "$(unmarked)" = 0 ] || fail "rodada $round: instalado, mas $(unmarked) procedures sem a marca"
    else
        # Both lost the race: the next start installs.
        timeout 300 "$cli" install >"$work/retry.out" 2>&1 ||
            { cat "$work/retry.out"; fail "rodada $round: a nova tentativa falhou"; }
    fi
    [ "$(procedures_of_kinds)" -gt 0 ] || fail "rodada $round: nenhuma procedure instalada"
    [ "$(unmarked)" = 0 ] || fail "rodada $round: $(unmarked) procedures sem a marca"
    timeout 300 "$cli" install >"$work/again.out" 2>&1 || { cat "$work/again.out"; fail "rodada $round: install depois"; }
    grep -q "já estão atualizadas" "$work/again.out" ||
        { cat "$work/again.out"; fail "rodada $round: um install depois ainda tinha o que fazer"; }
done
echo "instalações simultâneas: $rounds rodadas; $installed instalaram, $up_to_date nada tinham a fazer," \
    "$failed falharam com a mensagem"
passed=$((passed + 1))

# The demo exercise again, for the Qt Test.
fbserver_as_firebird cp "$pristine" "$db_file"
VELMAR_TEST_SERVER_HOME="$work/programa" QT_QPA_PLATFORM=offscreen timeout 300 "$qt_test" ||
    fail "server_tst_server_faults"
passed=$((passed + 1))

# An interrupt while a report's statement runs: Anexo 18's procedure first updates the
# dotations without a credit type, and another workstation holds those rows in an open
# transaction, so the statement waits on the server until it is cancelled.
timeout 300 "$cli" install >"$work/install.out" 2>&1 || { cat "$work/install.out"; fail "install antes do Anexo 18"; }
mkfifo "$work/holder.in"
fbserver_isql -user "$FB_ACCOUNT_USER" -password "$FB_ACCOUNT_PASSWORD" "localhost:$db_file" \
    <"$work/holder.in" >"$work/holder.out" 2>&1 &
holder=$!
exec 3>"$work/holder.in"
cat >&3 <<SQL
update desdis set credito = null where extra = 'N' and dotac >= 0;
commit;
update desdis set credito = credito where extra = 'N' and credito is null and dotac >= 0;
select 'linhas presas' from rdb\$database;
SQL
for _ in $(seq 300); do grep -q "linhas presas" "$work/holder.out" && break; sleep 0.1; done
grep -q "linhas presas" "$work/holder.out" || { cat "$work/holder.out"; fail "a outra estação não prendeu as linhas"; }

waiting_statements() {
    count "select count(*) from mon\$statements where mon\$state = 1 and mon\$attachment_id <> current_connection
           and mon\$sql_text containing 'SPX_RO_IN13_TC18'"
}
for sig in INT TERM; do
    pdf="$work/anexo18-$sig.pdf"
    "$cli" render LC101/18 --month 12 --pdf "$pdf" >"$work/render.out" 2>"$work/render.err" &
    pid=$!
    for _ in $(seq 600); do
        [ "$(waiting_statements)" -gt 0 ] && break
        kill -0 $pid 2>/dev/null || { cat "$work/render.out" "$work/render.err"; fail "SIG$sig: o relatório não esperou"; }
        sleep 0.1
    done
    [ "$(waiting_statements)" -gt 0 ] || fail "SIG$sig: o procedimento do Anexo 18 não chegou a esperar"
    kill -$sig $pid
    for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then kill -KILL $pid; fail "SIG$sig: o relatório não terminou em 30 s"; fi
    status=0
    wait $pid || status=$?
    expected=$([ $sig = INT ] && echo 130 || echo 143)
    [ "$status" = "$expected" ] || { cat "$work/render.err"; fail "SIG$sig: status $status, esperado $expected"; }
    grep -q "Operação cancelada" "$work/render.err" || { cat "$work/render.err"; fail "SIG$sig: sem \"Operação cancelada\""; }
    ! grep -q "não encontrada" "$work/render.err" || { cat "$work/render.err"; fail "SIG$sig: mensagem enganosa"; }
    [ ! -e "$pdf" ] || fail "SIG$sig: o PDF ficou"
    leftovers=$(find "$work" -maxdepth 1 -name ".anexo18-$sig.pdf.*")
    [ -z "$leftovers" ] || fail "SIG$sig: temporário deixado: $leftovers"
    [ "$(waiting_statements)" = 0 ] || { cat "$work/render.err"; fail "SIG$sig: a instrução continuou no servidor"; }
    echo "SIG$sig durante a instrução do Anexo 18: status $status, $(tr '\n' ' ' <"$work/render.err")"
done
echo "rollback;" >&3
exec 3>&-
wait $holder || true
passed=$((passed + 1))

echo "$passed passed, 0 failed"

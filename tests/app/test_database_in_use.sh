#!/usr/bin/env bash
# A local database file (embedded engine) held open by another program: every command that
# connects says the database is in use by another program (not "não encontrada"), and works
# again once the other program has let go. No server needed. Then the commands that only read
# (check, list, sql) leave the schema as it was: only install (and render, the desktop start)
# creates the procedures.
set -euo pipefail

build=${VELMAR_BUILD:?VELMAR_BUILD must name the build directory}
cli="$build/src/app/velmar-cli"
demo="$build/klav/klav-demo"
fail() { echo "FALHOU: $*" >&2; exit 1; }
[ -x "$cli" ] && [ -x "$demo" ] || fail "velmar-cli ou klav-demo ausente em $build"
command -v isql-fb >/dev/null || { echo "SKIP: isql-fb ausente (pacote firebird3.0-utils)"; exit 77; }

work=$(mktemp -d)
holder=""
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

home="$work/programa"
timeout 300 "$demo" --home "$home" --year 2024 >/dev/null || fail "klav-demo"
db_file="$home/ARQ2024/KLAV2024.FDB"
export VELMAR_HOME="$home" XDG_CONFIG_HOME="$work/xdg"
unset VELMAR_DB_USER VELMAR_DB_PASSWORD VELMAR_DB_ROLE VELMAR_DB_CHARSET

# The other program: isql with the file open through its own embedded engine.
mkfifo "$work/holder.in"
timeout 300 isql-fb -q -user BRQKLAV8 -password pelu "$db_file" <"$work/holder.in" >"$work/holder.out" 2>&1 &
holder=$!
exec 3>"$work/holder.in"
echo "select 'aberto' from rdb\$database;" >&3
for _ in $(seq 300); do grep -q aberto "$work/holder.out" && break; sleep 0.1; done
grep -q aberto "$work/holder.out" || { cat "$work/holder.out"; fail "o isql não abriu o banco"; }

in_use="A Base de Dados do sistema KLAV2024.FDB está em uso por outro programa neste computador."
passed=0
for command in "check" "install" "render LC101/04 --month 3 --pdf $work/anexo04.pdf" "sql LC101/04 --month 3"; do
    status=0
    # shellcheck disable=SC2086
    timeout 120 "$cli" $command >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 1 ] || { cat "$work/out" "$work/err"; fail "$command: status $status, esperado 1"; }
    grep -qF "$in_use" "$work/err" || { cat "$work/err"; fail "$command: sem a mensagem de banco em uso"; }
    grep -q "servidor Firebird (chave Servidor do KLAV.INI)" "$work/err" || fail "$command: sem o conselho do servidor"
    ! grep -q "não encontrada" "$work/err" || { cat "$work/err"; fail "$command: disse que a base não foi encontrada"; }
    passed=$((passed + 1))
done
[ ! -e "$work/anexo04.pdf" ] || fail "render gravou um PDF sem banco de dados"

# The other program lets go: the same database opens.
echo "quit;" >&3
exec 3>&-
wait "$holder" || true
holder=""
timeout 120 "$cli" check >"$work/out" 2>"$work/err" || { cat "$work/out" "$work/err"; fail "check depois do isql"; }
grep -qx "conexão OK" "$work/out" || fail "sem \"conexão OK\" depois do isql"
passed=$((passed + 1))

# Read-only commands install nothing; install does (so the count below can see it).
procedures() {
    echo "set heading off; select count(*) from rdb\$procedures where rdb\$procedure_name starting 'SPX_';" |
        timeout 120 isql-fb -q -user BRQKLAV8 -password pelu "$db_file" | tr -d ' \n'
}
[ "$(procedures)" = 0 ] || fail "a base de demonstração já tem procedures SPX_"
timeout 120 "$cli" list >/dev/null 2>"$work/err" || { cat "$work/err"; fail "list"; }
timeout 120 "$cli" sql LC101/04 --month 3 >/dev/null 2>"$work/err" || { cat "$work/err"; fail "sql"; }
timeout 120 "$cli" check >/dev/null 2>"$work/err" || { cat "$work/err"; fail "check"; }
[ "$(procedures)" = 0 ] || fail "list, sql ou check criaram procedures"
timeout 300 "$cli" install >/dev/null 2>"$work/err" || { cat "$work/err"; fail "install"; }
[ "$(procedures)" -gt 0 ] || fail "install não criou procedures"
passed=$((passed + 1))
echo "$passed passed, 0 failed"

#!/usr/bin/env bash
# The server path: a Firebird 3 server on loopback, the exercise database reached as
# localhost:path with the program's account, found through KLAV.INI (Servidor = localhost,
# SO_Servidor = LINUX). Uses the server that is already listening on 3050, or starts one as
# the firebird user and stops it at the end. Needs root (to act as the firebird user); skipped
# without it or without the server package.
set -euo pipefail

build=${VELMAR_BUILD:?VELMAR_BUILD must name the build directory}
source "$(dirname "$0")/../common/fbserver.sh"
cli="$build/src/app/velmar-cli"
account_password=$FB_ACCOUNT_PASSWORD

[ -x "$cli" ] || fail "velmar-cli não encontrado em $cli"
fbserver_require

fbserver_workdir
mkdir -p "$work/dados/ARQ2016"
chown firebird:firebird "$work/dados/ARQ2016"
db_file="$work/dados/ARQ2016/KLAV2016.FDB"

# The exercise database, owned by the program's account, created by the embedded engine
# as the firebird user (so the server can open it and its lock files later).
fbserver_as_firebird timeout 60 isql-fb -q <<SQL || fail "não foi possível criar $db_file"
create database '$db_file' user '$FB_ACCOUNT_USER' default character set WIN1252;
create table CADCLI (MEXER char(4));
insert into CADCLI values ('2016');
commit;
SQL

fbserver_start
fbserver_account "$db_file"
fbserver_klav_ini "$work/programa" "$work/dados/" 2016

export VELMAR_HOME="$work/programa" XDG_CONFIG_HOME="$work/xdg"
unset VELMAR_DB_USER VELMAR_DB_PASSWORD VELMAR_DB_ROLE VELMAR_DB_CHARSET

timeout 60 "$cli" account --write >/dev/null || fail "velmar-cli account --write"
mode=$(stat -c %a "$work/programa/VELMAR_CONTA.INI")
[ "$mode" = 600 ] || fail "o arquivo da conta deveria ter modo 600, tem $mode"

passed=0
status=0
timeout 120 "$cli" check >"$work/out" 2>"$work/err" || status=$?
cat "$work/out" "$work/err"
[ "$status" -eq 0 ] || fail "velmar-cli check terminou com $status"
grep -qx "Banco de dados: localhost:$db_file" "$work/out" || fail "caminho do banco diferente do esperado"
grep -qx "conexão OK" "$work/out" || fail "sem \"conexão OK\""
grep -qx "Exercício: 2016" "$work/out" || fail "sem o exercício do CADCLI"
! grep -q "$account_password" "$work/out" "$work/err" || fail "a senha apareceu na saída"
passed=$((passed + 1))

# A rejected account counts as a database that was not found.
status=0
VELMAR_DB_PASSWORD=errada timeout 120 "$cli" check >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "com a senha errada o status deveria ser 1, foi $status"
grep -q "Base de Dados do sistema não encontrada KLAV2016.FDB!!! O Sistema será finalizado." "$work/err" ||
    { cat "$work/err"; fail "sem a mensagem de base não encontrada"; }
passed=$((passed + 1))

echo "$passed passed, 0 failed"

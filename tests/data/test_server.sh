#!/usr/bin/env bash
# The server path: a Firebird 3 server on loopback, the exercise database reached as
# localhost:path with the program's account, found through KLAV.INI (Servidor = localhost,
# SO_Servidor = LINUX). Uses the server that is already listening on 3050, or starts one as
# the firebird user and stops it at the end. Needs root (to act as the firebird user).
set -euo pipefail

build=${VELMAR_BUILD:?VELMAR_BUILD must name the build directory}
cli="$build/src/app/velmar-cli"
account_user=BRQKLAV8        # the account the installation creates on the server
account_password=pelu
fb_conf=/etc/firebird/3.0
security_db=/var/lib/firebird/3.0/system/security3.fdb
server_bin=/usr/sbin/firebird

fail() { echo "FALHOU: $*" >&2; exit 1; }
as_firebird() { setpriv --reuid=firebird --regid=firebird --init-groups "$@"; }
listening() { timeout 2 bash -c 'exec 3<>/dev/tcp/127.0.0.1/3050' 2>/dev/null; }
isql() { timeout 60 isql-fb -q "$@"; }

[ -x "$cli" ] || fail "velmar-cli não encontrado em $cli"
[ "$(id -u)" -eq 0 ] || fail "este teste precisa de root (age como o usuário firebird)"
command -v isql-fb >/dev/null || fail "isql-fb ausente (pacote firebird3.0-utils)"
id firebird >/dev/null 2>&1 || fail "usuário firebird ausente (pacote firebird3.0-server)"

work=$(mktemp -d /tmp/velmar-servidor.XXXXXX)
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill -TERM "$server_pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.2; done
        kill -KILL "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT   # so that the cleanup runs when the test is stopped

# The server process runs as firebird: it must reach and write the database directory.
chmod 755 "$work"
mkdir -p "$work/dados/ARQ2016" "$work/programa" "$work/xdg"
chown -R firebird:firebird "$work/dados"
db_file="$work/dados/ARQ2016/KLAV2016.FDB"

# The exercise database, owned by the program's account, created by the embedded engine
# as the firebird user (so the server can open it and its lock files later).
as_firebird timeout 60 isql-fb -q <<SQL || fail "não foi possível criar $db_file"
create database '$db_file' user '$account_user' default character set WIN1252;
create table CADCLI (MEXER char(4));
insert into CADCLI values ('2016');
commit;
SQL

if listening; then
    echo "servidor já em execução na porta 3050: usando-o"
    if ! echo "connect 'localhost:$db_file' user '$account_user' password '$account_password';" | isql >/dev/null 2>&1; then
        # The account is created through the server with the administrator's login.
        sysdba_password=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$fb_conf/SYSDBA.password" 2>/dev/null || true)
        isql <<SQL || fail "não foi possível criar a conta $account_user no servidor em execução"
connect 'localhost:$db_file' user 'SYSDBA' password '$sysdba_password';
create or alter user $account_user password '$account_password' using plugin Srp;
commit;
SQL
    fi
else
    # With the server down the security database is free: the account is created there
    # through the embedded engine, then the server is started.
    as_firebird timeout 60 isql-fb -q -user SYSDBA "$security_db" <<SQL || fail "não foi possível criar a conta $account_user"
create or alter user $account_user password '$account_password' using plugin Srp;
commit;
SQL
    # setpriv execs the server, so $! is the server itself.
    setpriv --reuid=firebird --regid=firebird --init-groups "$server_bin" >"$work/servidor.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 150); do
        listening && break
        kill -0 "$server_pid" 2>/dev/null || { cat "$work/servidor.log" >&2; fail "o servidor terminou ao iniciar"; }
        sleep 0.2
    done
    listening || fail "o servidor não atendeu na porta 3050 em 30 s"
    echo "servidor iniciado (pid $server_pid)"
fi

cat >"$work/programa/KLAV.INI" <<INI
[KLAV]
Ano=2016
Servidor=localhost
SO_Servidor=LINUX
Caminho_Base_Dados=$work/dados/
Diretorio_Servidor=$work/dados/
INI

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

# A Firebird 3 server on loopback for the script tests: sourced, never run.
#
#   source "$VELMAR_SOURCE/tests/common/fbserver.sh"
#   fbserver_require                  # exit 77 (skipped) without root or the server package
#   fbserver_workdir                  # $work: a directory the server (user firebird) can reach
#   fbserver_start                    # the server already on 3050, or one started here
#   fbserver_account "$db_file"       # the program's account on that server
#   fbserver_klav_ini "$dir" "$data_dir" 2016
#   ... tests ...                     # the EXIT trap stops the server and removes $work
#
# The server runs as the firebird user, so the databases it opens must be created (or
# chown'ed) as that user: fbserver_as_firebird runs a command that way.

FB_ACCOUNT_USER=BRQKLAV8        # the account the installation creates on the server
FB_ACCOUNT_PASSWORD=pelu
FB_CONF=/etc/firebird/3.0
FB_SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
FB_SERVER_BIN=/usr/sbin/firebird
FB_SKIP=77                      # SKIP_RETURN_CODE of the script tests

fbserver_pid=""
fbserver_starter=""
fbserver_work=""

fail() { echo "FALHOU: $*" >&2; exit 1; }
fbserver_as_firebird() { setpriv --reuid=firebird --regid=firebird --init-groups "$@"; }
fbserver_listening() { timeout 2 bash -c 'exec 3<>/dev/tcp/127.0.0.1/3050' 2>/dev/null; }
fbserver_isql() { timeout 60 isql-fb -q "$@"; }

# Skips the test (status 77) when the machine cannot run a server for it.
fbserver_require() {
    if [ "$(id -u)" -ne 0 ]; then echo "SKIP: precisa de root (age como o usuário firebird)"; exit $FB_SKIP; fi
    if ! id firebird >/dev/null 2>&1 || [ ! -x "$FB_SERVER_BIN" ]; then
        echo "SKIP: servidor Firebird ausente (pacote firebird3.0-server)"; exit $FB_SKIP
    fi
    command -v isql-fb >/dev/null || { echo "SKIP: isql-fb ausente (pacote firebird3.0-utils)"; exit $FB_SKIP; }
}

fbserver_cleanup() {
    local pid
    for pid in $fbserver_pid $fbserver_starter; do
        kill -TERM "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
        kill -KILL "$pid" 2>/dev/null || true
    done
    fbserver_pid=""
    fbserver_starter=""
    if [ -n "$fbserver_work" ]; then rm -rf "$fbserver_work"; fi
}

# Sets $work to a new directory (removed at exit, with the server this script started), with
# dados/ owned by firebird for the databases, programa/ and xdg/.
fbserver_workdir() {
    work=$(mktemp -d /tmp/velmar-servidor.XXXXXX)
    fbserver_work=$work
    trap fbserver_cleanup EXIT
    trap 'exit 143' TERM INT   # so that the cleanup runs when the test is stopped
    chmod 755 "$work"
    mkdir -p "$work/dados" "$work/programa" "$work/xdg"
    chown firebird:firebird "$work/dados"
}

# Uses the server already listening on 3050, or starts one as the firebird user (stopped at
# exit). The program's account is created with the server down, in the security database,
# or later through the running server (fbserver_account).
fbserver_start() {
    if fbserver_listening; then
        echo "servidor já em execução na porta 3050: usando-o"
        return 0
    fi
    fbserver_as_firebird timeout 60 isql-fb -q -user SYSDBA "$FB_SECURITY_DB" <<SQL || fail "não foi possível criar a conta $FB_ACCOUNT_USER"
create or alter user $FB_ACCOUNT_USER password '$FB_ACCOUNT_PASSWORD' using plugin Srp;
commit;
SQL
    # The server puts itself in the background (the process started here ends): the one to
    # stop at the end is the process listening on the port.
    fbserver_as_firebird "$FB_SERVER_BIN" >"$fbserver_work/servidor.log" 2>&1 &
    fbserver_starter=$!
    for _ in $(seq 150); do
        fbserver_listening && break
        sleep 0.2
    done
    fbserver_listening || { cat "$fbserver_work/servidor.log" >&2; fail "o servidor não atendeu na porta 3050 em 30 s"; }
    fbserver_pid=$(ss -ltnpH 'sport = :3050' | sed -n 's/.*pid=\([0-9]*\).*/\1/p' | head -n 1)
    [ -n "$fbserver_pid" ] || fail "o processo do servidor na porta 3050 não foi achado"
    echo "servidor iniciado (pid $fbserver_pid)"
}

# Makes sure the program's account logs in to `db_file` through the server (a server that
# was already running may not know it: it is created with the administrator's login).
fbserver_account() {
    local db_file=$1 sysdba_password
    if echo "connect 'localhost:$db_file' user '$FB_ACCOUNT_USER' password '$FB_ACCOUNT_PASSWORD';" |
        fbserver_isql >/dev/null 2>&1; then
        return 0
    fi
    sysdba_password=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$FB_CONF/SYSDBA.password" 2>/dev/null || true)
    fbserver_isql <<SQL || fail "não foi possível criar a conta $FB_ACCOUNT_USER no servidor em execução"
connect 'localhost:$db_file' user 'SYSDBA' password '$sysdba_password';
create or alter user $FB_ACCOUNT_USER password '$FB_ACCOUNT_PASSWORD' using plugin Srp;
commit;
SQL
}

# KLAV.INI of a workstation in `dir` reaching the databases of `data_dir` through the server.
fbserver_klav_ini() {
    local dir=$1 data_dir=$2 year=$3
    cat >"$dir/KLAV.INI" <<INI
[KLAV]
Ano=$year
Servidor=localhost
SO_Servidor=LINUX
Caminho_Base_Dados=$data_dir
Diretorio_Servidor=$data_dir
INI
}

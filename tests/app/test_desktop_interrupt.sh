#!/usr/bin/env bash
# SIGTERM and SIGINT to the desktop program (offscreen) on the demo exercise: while it waits
# for the user (the payment-allocation question at start, or the main window), and while the
# procedure installer of its start runs. Every time the windows close through the normal
# path, the database is let go (the same file opens again at once) and the program ends with
# 143/130 and "Operação cancelada", within seconds.
set -euo pipefail

build=${VELMAR_BUILD:?VELMAR_BUILD must name the build directory}
velmar="$build/src/app/velmar"
cli="$build/src/app/velmar-cli"
demo="$build/klav/klav-demo"
fail() { echo "FALHOU: $*" >&2; exit 1; }
for program in "$velmar" "$cli" "$demo"; do [ -x "$program" ] || fail "programa não encontrado: $program"; done

work=$(mktemp -d)
pid=""
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

home="$work/programa"
timeout 300 "$demo" --home "$home" --year 2024 >/dev/null || fail "klav-demo"
db_file="$home/ARQ2024/KLAV2024.FDB"
cp "$db_file" "$work/sem-procedures.fdb"
export VELMAR_HOME="$home" XDG_CONFIG_HOME="$work/xdg" QT_QPA_PLATFORM=offscreen
unset VELMAR_DB_USER VELMAR_DB_PASSWORD VELMAR_DB_ROLE VELMAR_DB_CHARSET
timeout 300 "$cli" install >/dev/null || fail "install"
cp "$db_file" "$work/com-procedures.fdb"

# The program has the database open (the embedded engine holds the file).
holds_database() { ls -l "/proc/$1/fd" 2>/dev/null | grep -q "KLAV2024.FDB"; }

passed=0
# case: database copy, signal, moment ("aberto": as soon as the file is open; "espera":
# once the process sleeps waiting for the user)
run_case() {
    local copy=$1 sig=$2 moment=$3 expected
    expected=$([ "$sig" = INT ] && echo 130 || echo 143)
    cp "$work/$copy.fdb" "$db_file"
    "$velmar" x teste >"$work/out" 2>"$work/err" &
    pid=$!
    for _ in $(seq 600); do holds_database $pid && break; kill -0 $pid 2>/dev/null || break; sleep 0.05; done
    holds_database $pid || { cat "$work/err"; fail "$copy/$sig: o programa não abriu o banco"; }
    if [ "$moment" = espera ]; then
        # Waiting for the user: the main thread sleeps in the window loop for a while.
        local still=0
        for _ in $(seq 600); do
            if [ "$(awk '{print $3}' "/proc/$pid/stat")" = S ]; then still=$((still + 1)); else still=0; fi
            [ $still -ge 10 ] && break
            sleep 0.05
        done
    fi
    kill -"$sig" $pid
    for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then fail "$copy/$sig/$moment: o programa não terminou em 30 s"; fi
    local status=0
    wait $pid || status=$?
    pid=""
    [ "$status" = "$expected" ] || { cat "$work/err"; fail "$copy/$sig/$moment: status $status, esperado $expected"; }
    [ "$(grep -c "Operação cancelada" "$work/err")" = 1 ] ||
        { cat "$work/err"; fail "$copy/$sig/$moment: \"Operação cancelada\" não apareceu uma vez só"; }
    # Let go cleanly: the file opens again at once (an embedded engine left holding it would
    # make this say the database is in use).
    timeout 60 "$cli" check >"$work/check" 2>&1 || { cat "$work/check"; fail "$copy/$sig/$moment: o banco não abriu depois"; }
    echo "$copy, SIG$sig, $moment: status $status"
    passed=$((passed + 1))
}

run_case com-procedures TERM espera
run_case com-procedures INT espera
run_case sem-procedures TERM aberto
run_case sem-procedures INT aberto
echo "$passed passed, 0 failed"

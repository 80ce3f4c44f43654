#!/usr/bin/env bash
# klav-demo builds an installation that velmar-cli opens: KLAV.INI, CONFIG.INI, the account
# file and the exercise database where KLAV.INI says it is; it never overwrites a database.
set -euo pipefail
demo="$VELMAR_BUILD/klav/klav-demo"
cli="$VELMAR_BUILD/src/app/velmar-cli"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

"$demo" --home "$home" --year 2023 --seed 7 >/dev/null
test -f "$home/ARQ2023/KLAV2023.FDB"
grep -q '^Ano=2023' "$home/KLAV.INI"
grep -q '^IMPVISUALIZAR=SIM' "$home/CONFIG.INI"
out=$(VELMAR_HOME="$home" "$cli" check 2>&1)
grep -q 'conexão OK' <<<"$out" || { echo "$out"; exit 1; }
grep -q 'Exercício: 2023' <<<"$out" || { echo "$out"; exit 1; }

# A second run leaves the existing database alone and fails.
before=$(md5sum "$home/ARQ2023/KLAV2023.FDB")
if "$demo" --home "$home" --year 2023 >/dev/null 2>&1; then echo "an existing database was overwritten"; exit 1; fi
test "$before" = "$(md5sum "$home/ARQ2023/KLAV2023.FDB")"

# Wrong arguments are refused before anything is written.
for args in "--year 2023" "--home $home/x --scale 0" "--home $home/x --year abc"; do
  if "$demo" $args >/dev/null 2>&1; then echo "accepted: $args"; exit 1; fi
done
test ! -e "$home/x"
echo ok

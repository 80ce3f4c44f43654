#!/usr/bin/env bash
# The procedure script the program carries is accepted as written by Firebird's own isql on a
# fresh stand-in database, with the exception ERRO created first as the installer does; the
# procedures it creates can then be called.
set -euo pipefail
build=${VELMAR_BUILD:?VELMAR_BUILD not set}
source=${VELMAR_SOURCE:?VELMAR_SOURCE not set}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
db=$work/KLAV2016.FDB

{
  echo "CREATE DATABASE '$db' USER 'SYSDBA' DEFAULT CHARACTER SET WIN1252;"
  for f in "$source"/klav/schema/[0-9]*.sql; do cat "$f"; echo; echo "COMMIT;"; done
  echo "INSERT INTO CADCLI (CODCLI, MEXER) VALUES (1, '2016');"
  echo "COMMIT;"
} | isql-fb -q -bail -ch UTF8 >"$work/schema.log" 2>&1 || { cat "$work/schema.log"; exit 1; }

"$build/src/app/velmar-cli" install --script >"$work/procedures.sql"
grep -q '^SET TERM \^ ;' "$work/procedures.sql"

{
  echo "CREATE EXCEPTION ERRO '';"
  echo "COMMIT;"
  cat "$work/procedures.sql"
  echo "COMMIT;"
} | isql-fb -q -bail -ch UTF8 "$db" >"$work/install.log" 2>&1 || { echo "isql refused the script:"; cat "$work/install.log"; exit 1; }

expected=$(grep -c '^CREATE OR ALTER PROCEDURE ' "$work/procedures.sql")
names=$(grep '^CREATE OR ALTER PROCEDURE ' "$work/procedures.sql" | awk '{print "'\''" $5 "'\''"}' | paste -sd, -)
found=$(echo "SELECT 'N=' || COUNT(*) FROM RDB\$PROCEDURES WHERE RDB\$PROCEDURE_NAME IN ($names);" \
        | isql-fb -q -ch UTF8 "$db" | sed -n 's/^N=\([0-9]*\).*/\1/p')
if [ "$found" != "$expected" ]; then
  echo "expected $expected procedures, found ${found:-none}"
  exit 1
fi

# Each procedure of this set answers a call (on an empty exercise: no rows, no error).
cat >"$work/calls.sql" <<'SQL'
SELECT COUNT(*) FROM SPX_RO_IN13_TC08('', '', '2016.12.31');
SELECT COUNT(*) FROM SPX_RO_IN13_TC08_ENT(1, '', '', '2016.12.31');
SELECT COUNT(*) FROM SPX_RO_IN13_TC10('A', '', '');
SELECT COUNT(*) FROM SPX_RO_IN13_TC10_ENT(1, 'B', '', '');
SELECT COUNT(*) FROM SPX_RO_IN13_TC13('', '01.01.2016', '31.12.2016');
SELECT COUNT(*) FROM SPX_RO_IN13_TC13_ENT(1, '', '01.01.2016', '31.12.2016');
SELECT COUNT(*) FROM SPX_RO_IN13_TC18('', '');
SELECT COUNT(*) FROM SPX_RO_IN13_TC18_ENT(1, '', '');
SELECT COUNT(*) FROM SPX_RO_IN13_TC22('', '');
SELECT COUNT(*) FROM SPX_RO_IN13_TC23('', '');
SELECT COUNT(*) FROM SPX_RO_IN13_TC23_ENT(1, '', '');
SELECT COUNT(*) FROM SPX_RO_IN13_TC38('', '');
SELECT COUNT(*) FROM SPX_RO_IN13_TC38_ENT(1, '', '');
SELECT COUNT(*) FROM ROE('EI', NULL, '01.03.2016', '31.03.2016');
SELECT COUNT(*) FROM ROE('EF', '362', '01.03.2016', '31.03.2016');
SELECT COUNT(*) FROM ROS('01.03.2016', '31.03.2016');
SELECT COUNT(*) FROM SPX_RO_IN14_TC06('', '');
SELECT COUNT(*) FROM SPX_RO_IN14_TC11('', '');
SELECT COUNT(*) FROM SPX_RO_IN14_TC16('', '');
SELECT COUNT(*) FROM SPX_RO_IN22_TC03('01.03.2016', '31.03.2016');
SELECT COUNT(*) FROM SPX_RO_IN22_TC08A('01.03.2016', '31.03.2016');
SELECT COUNT(*) FROM SPX_RO_IN22_TC09A('01.03.2016', '31.03.2016');
SQL
isql-fb -q -bail -ch UTF8 "$db" -i "$work/calls.sql" >"$work/calls.log" 2>&1 || { cat "$work/calls.log"; exit 1; }
echo "isql accepted $expected procedures"

#!/usr/bin/env bash
# The Debian package built by CPack: its file list (both programs under /opt/velmar, their
# links in /usr/bin, the desktop entry and icon, no configuration file of the installation),
# its dependencies, and the programs run from a scratch root where it is unpacked, with the
# configuration beside them as on a workstation.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$VELMAR_BUILD" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/velmar_*.deb)

fail() { echo "$1"; shift; printf '%s\n' "$@"; exit 1; }

list=$(dpkg-deb -c "$deb" | awk '{ print $6 ($7 == "->" ? " -> " $8 : "") }')
for entry in ./opt/velmar/velmar ./opt/velmar/velmar-cli \
             "./usr/bin/velmar -> /opt/velmar/velmar" "./usr/bin/velmar-cli -> /opt/velmar/velmar-cli" \
             ./usr/share/applications/velmar.desktop ./usr/share/pixmaps/velmar.png; do
  grep -qxF "$entry" <<<"$list" || fail "falta no pacote: $entry" "$list"
done
if grep -qiE '\.ini$|\.fdb$' <<<"$list"; then fail "o pacote traz arquivos de configuração" "$list"; fi
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libfbclient2 firebird3.0-server-core fonts-liberation2 libxlsxwriter4; do
  grep -q "\b$d\b" <<<"$depends" || fail "dependência ausente: $d" "$depends"
done
desktop=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/velmar.desktop)
grep -qx 'Exec=velmar' <<<"$desktop" && grep -qx 'Icon=velmar' <<<"$desktop" || fail "entrada de menu incompleta" "$desktop"

root="$work/root"
dpkg-deb -x "$deb" "$root"
cli="$root/opt/velmar/velmar-cli"
out=$(env -u VELMAR_HOME -u XDG_RUNTIME_DIR "$cli" --version 2>&1)
[ "$out" = "velmar-cli $(sed -n 's/^#define VELMAR_VERSION_TEXT "\(.*\)"/\1/p' "$VELMAR_BUILD/generated/core/Version.h")" ] \
  || fail "--version inesperado" "$out"

# The installation's configuration beside the executables: the program directory.
"$VELMAR_BUILD/klav/klav-demo" --home "$root/opt/velmar" --year 2024 --seed 3 >/dev/null
out=$(env -u VELMAR_HOME -u XDG_RUNTIME_DIR "$cli" check 2>&1) || fail "check falhou" "$out"
grep -q "Diretório do programa: $root/opt/velmar/" <<<"$out" || fail "diretório do programa errado" "$out"
grep -q 'conexão OK' <<<"$out" || fail "sem conexão" "$out"
if grep -q 'QStandardPaths' <<<"$out"; then fail "aviso do Qt no console" "$out"; fi

#!/usr/bin/env bash
# Fails on an #include "..." against README's layout: a file including a header of a higher
# layer than its own, or an internal header from outside its layer's folder and its tests.
# The layers are the rows of the layout table (lowest first, the folders in backticks in the
# first column); the internal headers are the ones on the "Internal headers" line under it.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t filas < <(awk '
  /^## Layout/ { dentro = 1; next }
  dentro && /^## / { exit }
  dentro && /^\|/ {
    if (++n <= 2) next                     # the header and the separator
    split($0, c, "|"); celda = c[2]; fila = ""
    while (match(celda, /`[^`]*\/`/)) {
      fila = fila " " substr(celda, RSTART + 1, RLENGTH - 2)
      celda = substr(celda, RSTART + RLENGTH)
    }
    print fila
  }' README.md)
read -r -a internos < <(awk '/^Internal headers/ {
    l = $0
    while (match(l, /`[^`]*\.h`/)) { printf "%s ", substr(l, RSTART + 1, RLENGTH - 2); l = substr(l, RSTART + RLENGTH) }
    print ""; exit }' README.md)
if [ ${#filas[@]} -lt 2 ]; then
  echo "check_layers: no layout table found in README.md" >&2
  exit 2
fi

declare -A capa   # folder -> row
orden=""
for k in "${!filas[@]}"; do
  fila=""
  for carpeta in ${filas[$k]}; do
    capa[$carpeta]=$k
    fila+="${fila:+,}$carpeta"
  done
  orden+="${orden:+ <} $fila"
done

# The folder of the layout a path lies in: the longest folder of the table that starts it.
carpeta_de() {
  local p=$1 mejor=""
  for c in "${!capa[@]}"; do
    if [[ $p == "$c"* && ${#c} -gt ${#mejor} ]]; then mejor=$c; fi
  done
  printf '%s' "$mejor"
}

# An include as the build finds it: next to the file, from the root, from the engine's headers.
resolver() {
  local desde=$1 inc=$2 p
  for p in "$(dirname "$desde")/$inc" "$inc" "engine/include/$inc"; do
    if [ -f "$p" ]; then realpath -m --relative-to=. "$p"; return; fi
  done
}

fallos=0 vistos=0 archivos=0 sinResolver=0
declare -A carpetaDe
while IFS= read -r -d '' f; do
  archivos=$((archivos + 1))
  carpetaDe[$f]=$(carpeta_de "$f")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.c')

while IFS=: read -r f linea texto; do
  [ -n "${carpetaDe[$f]+x}" ] || continue
  inc=${texto#*\"}; inc=${inc%%\"*}
  vistos=$((vistos + 1))
  destino=$(resolver "$f" "$inc")
  if [ -z "$destino" ]; then sinResolver=$((sinResolver + 1)); continue; fi
  de=${carpetaDe[$f]} a=$(carpeta_de "$destino")
  [ -n "$de" ] && [ -n "$a" ] || continue
  if [ "${capa[$a]}" -gt "${capa[$de]}" ]; then
    echo "$f:$linea: includes \"$inc\" of layer $a from layer $de"
    fallos=$((fallos + 1))
  fi
  for h in "${internos[@]}"; do
    [ "$destino" = "$h" ] || continue
    propia=$(carpeta_de "$h")
    if [[ $de != "$propia" && $f != "tests/$propia"* ]]; then
      echo "$f:$linea: includes \"$inc\", internal to $propia (only $propia and tests/$propia include it)"
      fallos=$((fallos + 1))
    fi
  done
done < <(git ls-files -z --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.c' |
         xargs -0 grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)

echo "check_layers: $archivos files, $vistos includes ($sinResolver outside the tree); layers$orden;" \
     "${#internos[@]} internal headers; $fallos against README's layout"
[ "$fallos" -eq 0 ]

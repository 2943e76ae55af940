#!/usr/bin/env bash
# Fetches and unpacks the Debian source packages of the libraries the browser build links,
# into $1 (one folder per package). Adds deb-src entries mirroring the machine's apt sources
# when apt has none. Leaves a folder alone once it is unpacked.
set -euo pipefail
dest=$1
mkdir -p "$dest"
cd "$dest"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# package to fetch -> folder name it unpacks to (glob)
PACKAGES=(libsdl2 libsdl2-image libsdl2-ttf freetype libogg libvorbis sqlite3)

have_all=1
for p in "${PACKAGES[@]}"; do
  compgen -G "$p-[0-9]*/" >/dev/null || have_all=0
done
[ $have_all = 1 ] && exit 0

if ! apt-cache showsrc libogg >/dev/null 2>&1 || [ -z "$(apt-cache showsrc libogg 2>/dev/null)" ]; then
  list=/etc/apt/sources.list.d/brimhold-deb-src.sources
  echo "Adding deb-src entries ($list) mirroring the apt sources"
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    # each stanza with Types: deb gets a deb-src twin
    awk 'BEGIN{RS="";ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/deb-src/ {sub(/Types:[^\n]*/,"Types: deb-src"); print}' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$tmp.list"
    [ -s "$tmp.list" ] && $SUDO cp "$tmp.list" /etc/apt/sources.list.d/brimhold-deb-src.list
  fi
  [ -s "$tmp" ] && $SUDO cp "$tmp" "$list"
  rm -f "$tmp" "$tmp.list"
  $SUDO apt-get update -q >/dev/null
fi

for p in "${PACKAGES[@]}"; do
  compgen -G "$p-[0-9]*/" >/dev/null && continue
  # The newest version first; a mirror may lack the newest (security) files, so older ones follow.
  ok=0
  for v in $(apt-cache showsrc "$p" | sed -n 's/^Version: //p' | sort -rV | uniq); do
    if apt-get source -q --download-only "$p=$v" >/dev/null 2>&1; then ok=1; break; fi
  done
  [ $ok = 1 ] || { echo "Cannot fetch the source package $p" >&2; exit 1; }
  dsc=$(ls -t "${p}"_*.dsc | head -1)
  dpkg-source --no-check -x "$dsc" >/dev/null
done

#!/usr/bin/env bash
# A run's Wine prefix is made whatever else lies in the runs' folder and the
# prepared prefix: a leftover copy that names no process is removed, not the
# end of the run that finds it, and a program churning files in the prepared
# prefix's temporary folder never fails a copy. Works on a prefix of its own
# making; no Wine program runs.
# usage: wine-session-prefixes.sh <wine-session.sh>
set -euo pipefail
session=$1
work=$(mktemp -d)
trap 'touch "$work/stop"; wait; rm -rf "$work"' EXIT
prepared=$work/cache/wineprefix
mkdir -p "$prepared/drive_c/users/root/Temp" "$prepared/drive_c/windows/system32" "$work/cache/wine-runs"
echo registry >"$prepared/system.reg"
echo library >"$prepared/drive_c/windows/system32/kernel32.dll"
export WINEPREFIX=$prepared
# shellcheck source=/dev/null
source "$session"

# A copy made long ago whose owner file was never written (or was removed).
mkdir -p "$work/cache/wine-runs/prefix-orphan/drive_c"
touch -d '20 minutes ago' "$work/cache/wine-runs/prefix-orphan"
wine_session_remove_orphans
[ ! -e "$work/cache/wine-runs/prefix-orphan" ] || { echo "the orphaned copy was kept"; exit 1; }

(while [ ! -e "$work/stop" ]; do
  for i in $(seq 50); do echo temporary >"$prepared/drive_c/users/root/Temp/f$i.tmp"; done
  rm -f "$prepared"/drive_c/users/root/Temp/f*.tmp
done) &
for n in $(seq 100); do
  copy=$work/copy-$n
  mkdir "$copy"
  wine_session_copy_prefix "$prepared" "$copy" || { echo "copy $n failed"; exit 1; }
  for made in system.reg drive_c/windows/system32/kernel32.dll drive_c/users/root/Temp; do
    [ -e "$copy/$made" ] || { echo "copy $n has no $made"; exit 1; }
  done
  [ -z "$(ls "$copy/drive_c/users/root/Temp")" ] || { echo "copy $n took the prepared prefix's temporary files"; exit 1; }
  rm -rf "$copy"
done
echo "the orphan is removed and every copy is whole"

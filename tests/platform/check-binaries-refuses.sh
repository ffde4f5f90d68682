#!/usr/bin/env bash
# The binary check fails on what it exists to find: a file that is no 32-bit
# PE file, and a program whose DLLs are not beside it.
# usage: check-binaries-refuses.sh <check> <a program of the build that imports a project DLL>
set -u
check=$1 program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails_saying() {
  local folder=$1 expected=$2 output
  output=$("$check" "$folder")
  if [ $? -eq 0 ] || ! grep -qF -- "$expected" <<<"$output"; then
    echo "expected the check of $folder to fail saying '$expected'; it said:"
    echo "$output"
    exit 1
  fi
}
mkdir "$work/elf" "$work/alone"
cp /bin/true "$work/elf/true.exe"
fails_saying "$work/elf" "not a 32-bit PE file"
cp "$program" "$work/alone/"
fails_saying "$work/alone" "which is neither Windows' own nor shipped beside it"
echo "the check refuses both"

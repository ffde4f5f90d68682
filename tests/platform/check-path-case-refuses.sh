#!/usr/bin/env bash
# The case check fails on what it exists to find: two files, or two folders,
# whose paths differ only in letter case.
# usage: check-path-case-refuses.sh <check>
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files" "$work/folders/Swf" "$work/folders/swf"
touch "$work/files/OStream.h" "$work/files/Ostream.h" "$work/folders/Swf/a.h" "$work/folders/swf/b.h"
for tree in files folders; do
  if output=$("$check" "$work/$tree"); then
    echo "expected the check of $tree to fail; it said:"
    echo "$output"
    exit 1
  fi
  grep -q "paths differing only in case" <<<"$output" || { echo "$output"; exit 1; }
done
echo "the check refuses both"

#!/usr/bin/env bash
# The test runner's account of a run: a plain test ends with its program even
# when a process it started lives on holding its output, every failed run of a
# test (a plain one's too) reaches the account of the run, and a program that
# hangs is ended before CTest's time-out, naming the case it was in.
# usage: test-runner-accounts.sh <source folder> <case>
# Each case builds a small CTest project of its own with cmake/ProjectTesting.cmake.
set -u
source_dir=$1 case=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$1"
  [ -f "$work/output" ] && cat "$work/output"
  exit 1
}

# A project whose only test, checks.Plain, runs the given shell commands.
make_project() {
  mkdir -p "$work/project/checks" "$work/project/tests"
  ln -s "$source_dir/tools" "$work/project/tools"
  : >"$work/project/tests/suite-costs.tsv"
  printf '%s\n' "$1" >"$work/plain.sh"
  cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(checks NONE)
include($source_dir/cmake/ProjectTesting.cmake)
add_subdirectory(checks)
CMAKE
  echo "project_add_plain_test(NAME checks.Plain COMMAND /bin/bash $work/plain.sh)" \
    >"$work/project/checks/CMakeLists.txt"
  cmake -S "$work/project" -B "$work/build" >"$work/output" 2>&1 || fail "configuring the project failed"
}

case $case in
child-holds-output)
  # The child outlives the test by far and keeps the test's output open; CTest
  # must not wait for it (it would, up to its time-out, reading a pipe).
  make_project "sleep 300 & echo \$! >$work/child.pid"
  ctest --test-dir "$work/build" --timeout 60 >"$work/output" 2>&1
  status=$?
  child=$(cat "$work/child.pid" 2>/dev/null)
  alive=false
  [ -n "$child" ] && kill -0 "$child" 2>/dev/null && alive=true
  [ -n "$child" ] && kill "$child" 2>/dev/null
  [ "$status" -eq 0 ] || fail "the test failed while its child lived on"
  $alive || fail "CTest ended only after the test's child had ended"
  echo "the test ended with its program"
  ;;
second-run-counted)
  # Fails its first run, passes its second: the account names it.
  make_project "[ -e $work/ran ] && exit 0; touch $work/ran; echo first run; exit 1"
  testing=$work/build/Testing
  mkdir -p "$testing"
  ctest --test-dir "$work/build" --repeat until-pass:2 --output-junit "$testing/test-results.xml" \
    >"$work/output" 2>&1 || fail "the test did not pass on its second run"
  python3 "$source_dir/tools/test-times" "$work/build" >"$work/output" 2>&1
  grep -qx "passed only on their second run: 1" "$work/output" &&
    grep -qx "  checks.Plain: exit code 1" "$work/output" || fail "the account does not name the second run"
  echo "the account names the test that passed on its second run"
  ;;
hang-ended)
  # A program that hangs in a case is ended a minute before the time-out
  # (here 61 s, so after 1 s), and its run is accounted for with the case.
  export PROJECT_BINARY_DIR=$work/build
  "$source_dir/tools/run-test-suite" --timeout 61 Hangs.Batch \
    bash -c 'echo "[ RUN      ] Hangs.InACase"; exec sleep 300' >"$work/output" 2>&1 &&
    fail "a program that hung passed"
  grep -qF "Hangs.Batch: no end within 1 s" "$work/build/Testing/failed-runs.log" &&
    grep -qF "cases: Hangs.InACase" "$work/build/Testing/failed-runs.log" ||
    fail "the ended run is not accounted for with its case"
  echo "the hung program was ended and its case named"
  ;;
*)
  fail "unknown case $case"
  ;;
esac

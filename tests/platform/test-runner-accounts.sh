#!/usr/bin/env bash
# The test runner's account of a run: a plain test ends with its program even
# when a process it started lives on holding its output, every failed run of a
# test (a plain one's too) reaches the account of the run, and a program that
# hangs is ended before CTest's time-out, naming the case it was in; every
# test gives the runner the time-out CTest applies, and a program whose listing
# failed is listed again by the next run.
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
listing-failed-listed-again)
  # A program whose listing failed once (its Wine server ended under it, say)
  # is listed again by the next CTest run, though the program did not change.
  mkdir -p "$work/tree"
  : >"$work/tree/program.exe"
  : >"$work/costs.tsv"
  cat >"$work/emulator" <<LIST
#!/bin/sh
[ -e $work/listed-once ] || { touch $work/listed-once; exit 1; }
printf 'Suite.\n  Case\n'
LIST
  chmod +x "$work/emulator"
  settings=$work/tree/program_suites_include.cmake
  for pair in "program $work/tree/program.exe" "prefix checks" "target program" \
      "batches $source_dir/tools/test-batches" "costs $work/costs.tsv" "batch_seconds 60" \
      "runner $source_dir/tools/run-test-suite" "timeout 1200" "emulator $work/emulator" \
      "list_file $work/tree/program_suites.cmake" "settings_file $settings"; do
    echo "set(discover_${pair%% *} [==[${pair#* }]==])"
  done >"$settings"
  echo "include([==[$source_dir/cmake/DiscoverTestSuites.cmake]==])" >>"$settings"
  echo "include([==[$settings]==])" >"$work/tree/CTestTestfile.cmake"
  ctest --test-dir "$work/tree" -N >"$work/output" 2>&1
  grep -qF "checks.LISTING_FAILED" "$work/output" || fail "the first listing did not fail as the emulator said"
  ctest --test-dir "$work/tree" -N >"$work/output" 2>&1
  grep -qF "Test #1: checks.Suite" "$work/output" || fail "a failed listing was kept, not listed again"
  echo "the failed listing was made again"
  ;;
timeouts-agree)
  # Every test of the build tree gives the runner the time-out CTest applies to
  # it, so that the runner, not CTest, ends a program that hangs.
  ctest --test-dir "$PROJECT_BINARY_DIR" --show-only=json-v1 >"$work/tests.json" 2>"$work/output" ||
    fail "CTest could not list the build tree's tests"
  python3 - "$work/tests.json" >"$work/output" <<'PY' || fail "the runner's time-out is not CTest's"
import json, sys
tests = json.load(open(sys.argv[1]))["tests"]
wrong, checked = [], 0
for test in tests:
    command = test.get("command") or []
    if not command or not command[0].endswith("run-test-suite") or "--timeout" not in command:
        continue
    runner = float(command[command.index("--timeout") + 1])
    ctest = next((float(p["value"]) for p in test.get("properties", []) if p["name"] == "TIMEOUT"), None)
    checked += 1
    if ctest != runner:
        wrong.append(f"{test['name']}: runner {runner:g} s, CTest {ctest} s")
print("\n".join(wrong) or f"{checked} tests agree")
sys.exit(1 if wrong or checked == 0 else 0)
PY
  cat "$work/output"
  ;;
*)
  fail "unknown case $case"
  ;;
esac

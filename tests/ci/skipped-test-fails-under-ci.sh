#!/usr/bin/env bash
# Runs scripts/run-ctest over a small hand-written ctest folder and checks its
# verdict with and without CI=true: a test skipped by its exit status 77 or by
# a GoogleTest skip line fails the run only under CI, a failing test fails it
# always, and a run with nothing skipped passes either way.
#
#   skipped-test-fails-under-ci.sh RUN_CTEST WORK_DIR
set -u
run_ctest=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cat > "$work/CTestTestfile.cmake" <<'TESTS'
add_test(passes true)
set_tests_properties(passes PROPERTIES LABELS ok)
add_test(skips_by_status sh -c "exit 77")
set_tests_properties(skips_by_status PROPERTIES LABELS skip SKIP_RETURN_CODE 77)
add_test(skips_by_output sh -c "echo '[  SKIPPED ] needs a display'")
set_tests_properties(skips_by_output PROPERTIES LABELS skip SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
add_test(fails false)
set_tests_properties(fails PROPERTIES LABELS bad)
TESTS

# verdict CI LABEL: run-ctest's exit status (0 or 1) and what it said, for the tests of LABEL.
verdict() {
  (cd "$work" && CI=$1 "$run_ctest" -L "$2" > "$work/out" 2>&1)
  status=$?
  ((status == 0)) || status=1
}

while read -r ci label want; do
  verdict "$ci" "$label"
  [[ $status == "$want" ]] || fail "CI=$ci, tests $label: status $status, expected $want; said: $(cat "$work/out")"
done <<'CASES'
true ok 0
false ok 0
true skip 1
false skip 0
true bad 1
false bad 1
CASES

verdict true skip
for name in skips_by_status skips_by_output; do
  grep -q "^  $name$" "$work/out" || fail "the skipped test $name is not named: $(cat "$work/out")"
done
echo "run-ctest: skips fail under CI=true only"

#!/usr/bin/env bash
# A fuzz target run outside scripts/fuzz writes its artefacts (crash-*, leak-*, timeout-*, oom-*)
# where it runs: none is committed, and .gitignore keeps new ones out of the checkout's changes.
#
#   tests/scripts/fuzz_artefacts_test.sh SOURCE_FOLDER
set -u
source=${1:?source folder}
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git checkout: nothing to check"
  exit 0
fi
failures=0
committed=$(git -C "$source" ls-files | grep -E '(^|/)(crash|leak|timeout|oom)-' || true)
if [ -n "$committed" ]; then
  echo "FAIL: fuzzer artefacts are committed:"
  echo "$committed"
  failures=1
fi
for name in crash-da39a3ee leak-0 timeout-0 oom-0 fuzz/crash-0; do
  if ! git -C "$source" check-ignore -q --no-index "$name"; then
    echo "FAIL: $name is not ignored"
    failures=1
  fi
done
exit "$failures"

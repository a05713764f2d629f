#!/usr/bin/env bash
# scripts/practice with the programs of a build folder: a taken port stops the run with the table
# server's own message; a taken X display is passed over for a free one; "quit" written into the
# lobby's FIFO and a Ctrl-C both end the run with the client leaving the table (the server logs a
# leave, not a lost connection), no X error, the FIFO gone, nothing left running, no runtime files
# of ended processes left for long; each run numbers its screenshots afresh and keeps the last few.
#
#   tests/scripts/practice_test.sh BUILD_FOLDER
set -u
build=$(cd "${1:?build folder}" && pwd)
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
chmod 700 "$work"
failures=0
holder="" xvfb="" run_xvfb=""

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
cleanup() {
  # What a failed run left behind: only programs started from this test's own folder.
  for pid in $holder $xvfb $(pgrep -f -- "$work/"); do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# wait_for FILE TEXT SECONDS: true once FILE holds TEXT.
wait_for() {
  for _ in $(seq $(($3 * 10))); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

# wait_end PID SECONDS: the process's exit status, or 124 after the time limit.
wait_end() {
  for _ in $(seq $(($2 * 10))); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"
      return
    fi
    sleep 0.1
  done
  return 124
}

# What every run leaves behind: nothing running, no FIFO, no X server, no X error.
check_ended() {
  local name=$1 out=$2
  [ ! -e "$work/practice/lobby.in" ] || fail "$name: the FIFO outlived the run"
  local left
  left=$(pgrep -f -- "$work/practice" | grep -vx "${holder:-x}")
  [ -z "$left" ] || fail "$name: programs of the run still run: $(ps -o pid=,args= -p "${left//$'\n'/,}")"
  # The display number may already serve another test's X server: the run's own must be gone.
  if [ -n "${run_xvfb:-}" ] && kill -0 "$run_xvfb" 2>/dev/null; then
    fail "$name: the run's X server (pid $run_xvfb) is still up"
  fi
  grep -Eqi 'X Error|XIO|xcb_|could not connect to display' "$out" "$work/practice/client.log" 2>/dev/null &&
    fail "$name: an X error was printed"
}

# The pid of the X server a run started, from its display's lock file, once the run names it.
note_run_xvfb() {
  local display=""
  run_xvfb=""
  for _ in $(seq 300); do
    display=$(sed -n 's/.*running under Xvfb :\([0-9]*\).*/\1/p' "$1")
    [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] && run_xvfb=$(tr -dc '0-9' <"/tmp/.X$display-lock" 2>/dev/null)
}

# After a failed case: what the server and the lobby saw.
show_logs() {
  echo "--- tableserver.log (end)"
  tail -n 15 "$work/practice/tableserver.log" 2>/dev/null
  echo "--- lobby.log (without messages)"
  grep -v '^message ' "$work/practice/lobby.log" 2>/dev/null
}

check_left() {
  local name=$1
  grep -q "the client left the table" "$work/practice/tableserver.log" ||
    fail "$name: the server logged no leave"
  grep -q "the client went away" "$work/practice/tableserver.log" &&
    fail "$name: the server logged a lost connection"
}

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset DISPLAY
export DORV_PRACTICE_PROGRAMS=$build DORV_PRACTICE_DIR=$work/practice
export DORV_PRACTICE_SHOT_SECONDS=1 DORV_PRACTICE_SHOTS_KEPT=3

# A display of our own, taken by an X server, and a port of our own, taken by a table server.
Xvfb -displayfd 5 -nolisten tcp 5>"$work/displayfd" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/displayfd" ] && break; sleep 0.1; done
taken_display=$(tr -dc '0-9' <"$work/displayfd")
[ -n "$taken_display" ] || { echo "FAIL: no X server for the test"; exit 1; }
"$build/tools/tableserver/tableserver" --port 0 --log "$work/holder.log" &
holder=$!
wait_for "$work/holder.log" "listening on" 10
taken_port=$(sed -n 's/.* listening on [0-9.]*:\([0-9]*\),.*/\1/p' "$work/holder.log")

echo "--- a taken port"
DORV_PRACTICE_PORT=$taken_port DORV_PRACTICE_DISPLAY=$taken_display \
  "$repo/scripts/practice" >"$work/port.out" 2>&1 &
run=$!
wait_end "$run" 60
status=$?
cat "$work/port.out"
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "port: the run did not stop with a failure (status $status)"
grep -q "cannot listen on 127.0.0.1:$taken_port" "$work/port.out" || fail "port: the server's message is missing"
grep -q "running under Xvfb" "$work/port.out" && fail "port: an X server was started for a run that cannot play"
check_ended port "$work/port.out"
kill "$holder" 2>/dev/null
holder=""

echo "--- a taken display, then quit"
before=$failures
rm -f "$work/practice/lobby.log"
DORV_PRACTICE_PORT=0 DORV_PRACTICE_DISPLAY=$taken_display "$repo/scripts/practice" >"$work/quit.out" 2>&1 &
run=$!
note_run_xvfb "$work/quit.out"
# The client tells the lobby once it shows the hand: by then it knows its seat.
wait_for "$work/practice/lobby.log" "message 1127 " 90 || fail "quit: the client showed no hand"
grep -q "the display :$taken_display is taken" "$work/quit.out" || fail "quit: the taken display was not reported"
grep -q "running under Xvfb :$taken_display\$" "$work/quit.out" && fail "quit: the taken display was used"
timeout 5 sh -c "echo quit > '$work/practice/lobby.in'" || fail "quit: nobody read the FIFO"
wait_end "$run" 45
status=$?
cat "$work/quit.out"
[ "$status" -eq 0 ] || fail "quit: the run ended with status $status"
grep -q "the client has ended" "$work/quit.out" || fail "quit: the client's end was not told"
check_left quit
check_ended quit "$work/quit.out"
# The lobby removed its own files when it ended.
lobby_window=$(sed -n 's/^lobby \([0-9]*\)$/\1/p' "$work/practice/lobby.log")
[ -n "$lobby_window" ] && [ -e "$work/runtime/dorv-windows/$lobby_window.window" ] &&
  fail "quit: the lobby's window file outlived it"
quit_client=$(sed -n 's/^started \([0-9]*\)$/\1/p' "$work/practice/lobby.log")
# So did the client, ended by the lobby once it had left the table.
[ -n "$quit_client" ] && [ -e "$work/runtime/dorv-windows/$quit_client.sock" ] &&
  fail "quit: the client's socket file outlived it"
[ "$failures" -eq "$before" ] || show_logs

echo "--- Ctrl-C"
before=$failures
rm -f "$work/practice/lobby.log"
touch "$work/practice/screens/shot-0099.png"
# A background job ignores SIGINT unless it is given back, as it is at a terminal.
env --default-signal=INT DORV_PRACTICE_PORT=0 DORV_PRACTICE_DISPLAY=$taken_display \
  "$repo/scripts/practice" >"$work/int.out" 2>&1 &
run=$!
note_run_xvfb "$work/int.out"
wait_for "$work/practice/lobby.log" "message 1127 " 90 || fail "Ctrl-C: the client showed no hand"
# The processes of the run before are gone, and so are their files, whoever they were left by.
[ -n "${quit_client:-}" ] && [ -e "$work/runtime/dorv-windows/$quit_client.sock" ] &&
  fail "Ctrl-C: the earlier run's client files are still in the runtime folder"
sleep 5 # a few screenshots
kill -INT "$run"
wait_end "$run" 45
status=$?
cat "$work/int.out"
[ "$status" -eq 130 ] || fail "Ctrl-C: the run ended with status $status"
check_left Ctrl-C
check_ended Ctrl-C "$work/int.out"
[ ! -e "$work/practice/screens/shot-0099.png" ] || fail "Ctrl-C: an earlier run's screenshot stayed"
shots=$(find "$work/practice/screens" -name 'shot-*.png' | wc -l)
[ "$shots" -ge 1 ] && [ "$shots" -le 3 ] || fail "Ctrl-C: $shots numbered screenshots, not 1 to 3"
[ -s "$work/practice/screens/latest.png" ] || fail "Ctrl-C: no latest.png"
[ "$failures" -eq "$before" ] || show_logs

[ "$failures" -eq 0 ] && echo "PASS" || echo "$failures failure(s)"
[ "$failures" -eq 0 ]

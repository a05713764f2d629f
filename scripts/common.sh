# Shared by scripts/practice and scripts/screenshot (sourced, not run): a private X server on a
# free display, and the practice table server started and checked.
#
# Both start their programs in sessions of their own (setsid), so a Ctrl-C at the terminal reaches
# only the calling script, which then stops them in order: the client first, the X server last.
# Messages begin with $SCRIPT_NAME, which the calling script sets.

# True when no X server holds display number $1 (its lock file and its socket are both absent).
display_is_free() { [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ]; }

# start_xvfb FIRST SIZE LOG: starts Xvfb at SIZE (e.g. 1280x1024) on the first free display from
# number FIRST on and waits until it answers. Sets XVFB_PID and XVFB_DISPLAY (":N"); fails when no
# display among the next hundred could be started.
start_xvfb() {
  local n=$1 size=$2 log=$3 tries
  XVFB_PID="" XVFB_DISPLAY=""
  for ((tries = 0; tries < 100; tries++, n++)); do
    display_is_free "$n" || continue
    setsid Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >"$log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
      kill -0 "$XVFB_PID" 2>/dev/null || break
      # Ours answers, not another server that took the display a moment before us.
      if xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$XVFB_PID" 2>/dev/null; then
        XVFB_DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  return 1
}

# start_table_server PROGRAM LOG [OPTIONS ...]: starts the practice table server with its log in
# LOG (emptied first) and waits until it listens. Sets SERVER_PID and SERVER_PORT (the port it
# listens on, also when --port 0 let it choose). When it does not come up, prints why and fails.
start_table_server() {
  local program=$1 log=$2
  shift 2
  SERVER_PID="" SERVER_PORT=""
  : >"$log"
  setsid "$program" --log "$log" "$@" 2>>"$log" &
  SERVER_PID=$!
  for _ in $(seq 100); do
    SERVER_PORT=$(sed -n 's/.* listening on [0-9.]*:\([0-9]*\),.*/\1/p' "$log" | head -n 1)
    [ -n "$SERVER_PORT" ] && return 0
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
  SERVER_PID=""
  echo "$SCRIPT_NAME: the table server did not start:" >&2
  sed "s/^\[ *[0-9.]*\] //; s/^/$SCRIPT_NAME:   /" "$log" >&2
  return 1
}

# stop_process PID [SECONDS]: ends a process started above, politely first.
stop_process() {
  local pid=$1 limit=${2:-3}
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq $((limit * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

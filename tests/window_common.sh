# Shared by the window test scripts; sourced, not run.

fail() { echo "FAIL: $*"; exit 1; }

# start_game <exe> <log>: starts the game in the background ($GAME_PID) and
# waits until its window exists and is mapped ($WIN).
start_game() {
  "$1" >"$2" 2>&1 &
  GAME_PID=$!
  WIN=
  for _ in $(seq 1 100); do
    WIN=$(xdotool search --onlyvisible --name '^Quenholt' 2>/dev/null | head -n1)
    [ -n "$WIN" ] && return
    kill -0 "$GAME_PID" 2>/dev/null || { cat "$2"; fail "the program ended before its window showed"; }
    sleep 0.2
  done
  fail "no window within 20 s"
}

# resize_window <width> <height>: resizes $WIN and waits until it has that
# size; its geometry is then in X Y WIDTH HEIGHT.
resize_window() {
  xdotool windowsize "$WIN" "$1" "$2"
  for _ in $(seq 1 25); do
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ] && return
    sleep 0.2
  done
}

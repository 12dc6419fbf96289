# Shared by the window test scripts; sourced, not run.
#
# The game runs on the real clock here, and a loaded machine may hold it (and
# the X server) back for seconds. So every wait ends as soon as what it waits
# for shows, and its bound, WAIT_BOUND seconds, is only there to end a test
# that would otherwise hang: one a busy machine never reaches.
WAIT_BOUND=${WAIT_BOUND:-120}

fail() { echo "FAIL: $*"; exit 1; }

# within <seconds> <command...>: runs the command every 0.2 s until it
# succeeds; status 1 once the seconds have passed without that.
within() {
  local until=$((SECONDS + $1)); shift
  until "$@"; do
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.2
  done
}

# start_game <exe> <log>: starts the game in the background ($GAME_PID) and
# waits until its window exists and is mapped ($WIN).
start_game() {
  "$1" >"$2" 2>&1 &
  GAME_PID=$!
  WIN=
  local until=$((SECONDS + WAIT_BOUND))
  while [ "$SECONDS" -lt "$until" ]; do
    WIN=$(xdotool search --onlyvisible --name '^Quenholt' 2>/dev/null | head -n1)
    [ -n "$WIN" ] && return
    kill -0 "$GAME_PID" 2>/dev/null || { cat "$2"; fail "the program ended before its window showed"; }
    sleep 0.2
  done
  fail "no window within $WAIT_BOUND s"
}

# resize_window <width> <height>: resizes $WIN and waits until it has that
# size; its geometry is then in X Y WIDTH HEIGHT.
resize_window() {
  xdotool windowsize "$WIN" "$1" "$2"
  local until=$((SECONDS + WAIT_BOUND))
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ] && return
    [ "$SECONDS" -ge "$until" ] && return
    sleep 0.2
  done
}

# tap <key> [seconds]: the key down, and up again after that long (0.15 s).
# One xdotool for both: on a loaded machine starting a second one can take
# longer than the game's key repeat, and the tap becomes a held key.
tap() { xdotool keydown "$1" sleep "${2:-0.15}" keyup "$1"; }

# leave_title <command...>: Return on the title screen until the command
# (the main menu shows) succeeds. Held 2 s: the title may look at the keys
# seldom while the game still loads, and it waits for the key's release
# before it goes on. Pressed again only when the menu has not shown 30 s
# later: a press that reached the menu would take its first entry, START.
leave_title() {
  "$@" && return
  tap Return 2
  within 30 "$@"
}

game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# ends_within <seconds>: waits for the game to end; its status in $RC.
# Status 1 while it still runs after that.
ends_within() {
  within "$1" game_ended || return 1
  wait "$GAME_PID"; RC=$?; GAME_PID=
}

# game_folder <dir> <exe> <clean game folder>: a game folder of its own for
# the real executable, which runs in the folder it lies in: a copy of it, the
# pictures, sounds and music linked, the Data and zones of the clean game
# folder (as a new player has them) copied. Never the game folder the build
# made the executable in, where the player's save, set-up and world lie.
game_folder() {
  local dir=$1 exe=$2 clean=$3 folder
  [ -d "$clean/Data" ] && [ -d "$clean/World" ] || fail "no clean game folder $clean"
  mkdir -p "$dir" || fail "cannot make $dir"
  cp "$exe" "$dir/" || fail "cannot copy the executable into $dir"
  for folder in Images Sounds Music; do ln -s "$(realpath "$clean/$folder")" "$dir/$folder"; done
  cp -r "$clean/Data" "$clean/World" "$dir/" || fail "cannot copy $clean's Data and World into $dir"
}

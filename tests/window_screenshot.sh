#!/usr/bin/env bash
# Starts the real executable in a virtual X server, waits for its window,
# takes a screenshot and checks pixels of the title screen, scaled and with
# bars; then leaves through the main menu's EXIT and expects a clean exit.
# The game runs in a folder of its own made from the clean game folder.
# Usage: window_screenshot.sh <path to quenholt> <clean game folder>
set -uo pipefail

EXE=${1:?usage: window_screenshot.sh <path to quenholt> <clean game folder>}
CLEAN=${2:?usage: window_screenshot.sh <path to quenholt> <clean game folder>}
export ALSOFT_DRIVERS=null

if [ -z "${QUENHOLT_IN_XVFB:-}" ]; then
  for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
  done
  # A server on a display number it picks itself and writes once it is ready:
  # a search for a free number beside the other window tests' servers races.
  # A screen larger than the window, so the window's own place and size count;
  # no autorepeat, so that a key the server holds back brings no repeats.
  XDIR=$(mktemp -d)
  Xvfb -displayfd 3 -noreset -r -screen 0 1280x1024x24 3>"$XDIR/display" 2>"$XDIR/xvfb.txt" &
  XVFB_PID=$!
  for _ in $(seq 600); do [ -s "$XDIR/display" ] && break; sleep 0.2; done
  if [ ! -s "$XDIR/display" ]; then
    echo "FAIL: Xvfb did not start within 120 s"
    kill "$XVFB_PID" 2>/dev/null
    rm -rf "$XDIR"
    exit 1
  fi
  # A bound for the whole test, whatever hangs, said as a failure of its own.
  DISPLAY=:$(head -n1 "$XDIR/display") QUENHOLT_IN_XVFB=1 timeout 540 "$0" "$EXE" "$CLEAN"
  rc=$?
  [ "$rc" -eq 124 ] && echo "FAIL: the window screenshot test did not end within 540 s"
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  rm -rf "$XDIR"
  exit "$rc"
fi

WORK=$(mktemp -d)
SHOT=$WORK/shot.png
GAME_PID=
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

. "$(dirname "$0")/window_common.sh"

game_folder "$WORK/game" "$EXE" "$CLEAN"
start_game "$WORK/game/quenholt" "$WORK/out.txt"
eval "$(xdotool getwindowgeometry --shell "$WIN")"  # X Y WIDTH HEIGHT
echo "window $WIN at ${X},${Y} size ${WIDTH}x${HEIGHT}"

# Where a point of the 1024 x 768 page lands on the screen (4:3 kept, bars around).
read -r SCALE OX OY < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$X" -v y="$Y" 'BEGIN {
  s = w / 1024; if (h / 768 < s) s = h / 768;
  printf "%f %f %f\n", s, x + (w - 1024 * s) / 2, y + (h - 768 * s) / 2 }')
screen_xy() { awk -v px="$1" -v py="$2" -v s="$SCALE" -v ox="$OX" -v oy="$OY" \
  'BEGIN { printf "%d,%d", ox + (px + 0.5) * s, oy + (py + 0.5) * s }'; }
pixel() { convert "$SHOT" -format "%[fx:int(255*p{$1}.r)] %[fx:int(255*p{$1}.g)] %[fx:int(255*p{$1}.b)]" info:; }
near() {  # near "r g b" "r g b": every channel within 12
  read -r a b c <<<"$1"; read -r d e f <<<"$2"
  for pair in "$a $d" "$b $e" "$c $f"; do
    read -r u v <<<"$pair"; [ $(( u > v ? u - v : v - u )) -le 12 ] || return 1
  done
}

# shows <page x> <page y> <"r g b">: a fresh screenshot shows that colour there.
shows() { import -window root "$SHOT" 2>/dev/null && near "$(pixel "$(screen_xy "$1" "$2")")" "$3"; }

# The first frame may take a moment: wait until the title picture shows.
within "$WAIT_BOUND" shows 200 530 "0 108 0"

STATUS=0
check() {  # check <label> <page x> <page y> <"r g b">
  local at got
  at=$(screen_xy "$2" "$3")
  got=$(pixel "$at")
  if near "$got" "$4"; then echo "ok   $1: page ($2,$3) = screen ($at) = $got"
  else echo "FAIL $1: page ($2,$3) = screen ($at) = $got, expected $4"; STATUS=1; fi
}
# Points of the title picture away from its animated waterfall.
check "night sky" 20 20 "12 12 48"
check "sky by the title" 900 150 "28 24 88"
check "grass" 200 530 "0 108 0"
check "cliff" 100 700 "192 56 0"

# A wider window: the page keeps its 4:3 shape with black bars left and right.
resize_window 1200 600
echo "window resized to ${WIDTH}x${HEIGHT}"
read -r SCALE OX OY < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$X" -v y="$Y" 'BEGIN {
  s = w / 1024; if (h / 768 < s) s = h / 768;
  printf "%f %f %f\n", s, x + (w - 1024 * s) / 2, y + (h - 768 * s) / 2 }')
# The window draws the page anew at its new size.
within "$WAIT_BOUND" shows 200 530 "0 108 0"
check "scaled grass" 200 530 "0 108 0"
check "scaled cliff" 100 700 "192 56 0"
check "black bar left of the page" -40 200 "0 0 0"
check "black bar right of the page" 1064 200 "0 0 0"

# Leave through the menu: Enter on the title, then EXIT (the fourth entry; the
# menu takes one cursor step a second), then a key at "Press any key". The
# game reads keys once a pass, and a loaded machine may run no pass while a
# key is down, show its effect late, or pass a key's release on so late that
# a tap acts as a held key: each key is pressed again until what it does
# shows, and the cursor is stepped until it stands on EXIT, however many
# steps a tap made.
xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN" 2>/dev/null
# The menu shows once the rest of the start-up is done (black where the title
# shows its night sky).
within "$WAIT_BOUND" leave_title shows 20 20 "0 0 0" || { echo "FAIL the main menu did not show"; STATUS=1; }
sleep 1.5
# The menu's cursor column, to see a step.
read -r CX CY CW CH < <(awk -v s="$SCALE" -v ox="$OX" -v oy="$OY" -v x="$X" -v y="$Y" \
  'BEGIN { printf "%d %d %d %d\n", ox - x + 330 * s, oy - y + 200 * s, 100 * s, 500 * s }')
cursor() { import -window "$WIN" -crop "${CW}x${CH}+${CX}+${CY}" +repage rgb:- 2>/dev/null | md5sum; }
stepped() { [ "$(cursor)" != "$before" ]; }
# The heart's red beside EXIT.
on_exit() { shows 390 538 "248 56 0"; }
to_exit() { on_exit && return; tap s; within 3 on_exit; }
within "$WAIT_BOUND" to_exit || { echo "FAIL the menu's cursor did not come to EXIT"; STATUS=1; }
# Return on EXIT flashes the heart beside it, then shows the credits; "Press
# any key" scrolls them up a row, so the red field of their title line comes
# to the top.
before=$(cursor)
confirm() { tap Return; within 5 stepped; }
within "$WAIT_BOUND" confirm || { echo "FAIL EXIT was not taken"; STATUS=1; }
within "$WAIT_BOUND" shows 20 15 "170 0 0" || { echo "FAIL the credits with their prompt did not show"; STATUS=1; }
sleep 1.5
if kill -0 "$GAME_PID" 2>/dev/null; then echo "ok   waiting for a key after EXIT"
else echo "FAIL the program ended on EXIT without waiting for a key"; STATUS=1; fi
# Keys typed before the prompt are dropped: press again until it ends.
typed_and_ended() { tap space; within 5 game_ended; }
if ! within "$WAIT_BOUND" typed_and_ended; then echo "FAIL the program did not end after EXIT and a key"; STATUS=1
else
  wait "$GAME_PID"; RC=$?; GAME_PID=
  if [ "$RC" -eq 0 ]; then echo "ok   clean exit through the menu"
  else echo "FAIL exit status $RC after EXIT and a key"; STATUS=1; fi
fi

[ "$STATUS" -eq 0 ] && echo "window screenshot: all checks passed"
exit "$STATUS"

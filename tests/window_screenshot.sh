#!/usr/bin/env bash
# Starts the real executable in a virtual X server, waits for its window,
# takes a screenshot and checks pixels of the test pattern that the game
# thread draws; then presses Esc and a key and expects a clean exit.
# Usage: window_screenshot.sh <path to quenholt>
set -uo pipefail

EXE=${1:?usage: window_screenshot.sh <path to quenholt>}
export ALSOFT_DRIVERS=null

if [ -z "${QUENHOLT_IN_XVFB:-}" ]; then
  for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
  done
  # A screen larger than the window, so the window's own place and size count.
  QUENHOLT_IN_XVFB=1 exec timeout 55 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$EXE"
fi

WORK=$(mktemp -d)
SHOT=$WORK/shot.png
GAME_PID=
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

"$EXE" >"$WORK/out.txt" 2>&1 &
GAME_PID=$!

# The window: wait until it exists and is mapped.
WIN=
for _ in $(seq 1 100); do
  WIN=$(xdotool search --onlyvisible --name '^Quenholt' 2>/dev/null | head -n1)
  [ -n "$WIN" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || { cat "$WORK/out.txt"; fail "the program ended before its window showed"; }
  sleep 0.2
done
[ -n "$WIN" ] || fail "no window within 20 s"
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

# The first frame may take a moment: wait until the first bar is white.
FIRST=$(screen_xy 64 200)
for _ in $(seq 1 50); do
  import -window root "$SHOT" 2>/dev/null && near "$(pixel "$FIRST")" "255 255 255" && break
  sleep 0.2
done

STATUS=0
check() {  # check <label> <page x> <page y> <"r g b">
  local at got
  at=$(screen_xy "$2" "$3")
  got=$(pixel "$at")
  if near "$got" "$4"; then echo "ok   $1: page ($2,$3) = screen ($at) = $got"
  else echo "FAIL $1: page ($2,$3) = screen ($at) = $got, expected $4"; STATUS=1; fi
}
BARS=("255 255 255" "255 255 0" "0 255 255" "0 255 0" "255 0 255" "255 0 0" "0 0 255" "128 128 128")
NAMES=(white yellow cyan green magenta red blue grey)
for i in "${!BARS[@]}"; do check "bar ${NAMES[$i]}" $((64 + 128 * i)) 200 "${BARS[$i]}"; done
check "border" 3 600 "255 255 255"
check "below the bars" 512 380 "0 0 0"
check "ramp dark end" 40 480 "10 10 10"
check "ramp light end" 980 480 "244 244 244"
# The line of text: some light pixels in its band.
read -r BX BY < <(screen_xy 24 608 | tr , ' ')
BW=$(awk -v s="$SCALE" 'BEGIN { printf "%d", 300 * s }'); BH=$(awk -v s="$SCALE" 'BEGIN { printf "%d", 40 * s }')
LIGHT=$(convert "$SHOT" -crop "${BW}x${BH}+${BX}+${BY}" +repage -format "%[fx:int(255*maxima.r)]" info:)
if [ "${LIGHT:-0}" -ge 200 ]; then echo "ok   text line has light pixels ($LIGHT)"
else echo "FAIL text line: brightest pixel $LIGHT"; STATUS=1; fi

# A wider window: the page keeps its 4:3 shape with black bars left and right.
xdotool windowsize "$WIN" 1200 600
for _ in $(seq 1 25); do
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  [ "$WIDTH" -eq 1200 ] && [ "$HEIGHT" -eq 600 ] && break
  sleep 0.2
done
echo "window resized to ${WIDTH}x${HEIGHT}"
read -r SCALE OX OY < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$X" -v y="$Y" 'BEGIN {
  s = w / 1024; if (h / 768 < s) s = h / 768;
  printf "%f %f %f\n", s, x + (w - 1024 * s) / 2, y + (h - 768 * s) / 2 }')
sleep 0.5
import -window root "$SHOT"
check "scaled white bar" 64 200 "255 255 255"
check "scaled blue bar" 832 200 "0 0 255"
check "scaled border" 3 600 "255 255 255"
check "black bar left of the page" -40 200 "0 0 0"
check "black bar right of the page" 1064 200 "0 0 0"

# Esc ends the program through ProgramEnd, which waits for a newly typed key.
xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN" 2>/dev/null
xdotool key --delay 100 Escape
sleep 1
if kill -0 "$GAME_PID" 2>/dev/null; then echo "ok   waiting for a key after Esc"
else echo "FAIL the program ended on Esc without waiting for a key"; STATUS=1; fi
xdotool key --delay 100 space
for _ in $(seq 1 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAME_PID" 2>/dev/null; then echo "FAIL the program did not end after Esc and a key"; STATUS=1
else
  wait "$GAME_PID"; RC=$?; GAME_PID=
  if [ "$RC" -eq 0 ]; then echo "ok   clean exit after Esc and a key"
  else echo "FAIL exit status $RC after Esc and a key"; STATUS=1; fi
fi

[ "$STATUS" -eq 0 ] && echo "window screenshot: all checks passed"
exit "$STATUS"

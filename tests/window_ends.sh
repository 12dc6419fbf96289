#!/usr/bin/env bash
# The real executable in a virtual X server of its own, and what happens when
# the window goes away other than by its close button:
#  - another window takes the keyboard while a key is held: the key comes up;
#  - the window is destroyed from outside: the program ends, status 0;
#  - the X server goes away: the program ends, status 1, with a plain message.
# The game runs in a folder of its own made from the clean game folder.
# Usage: window_ends.sh <path to quenholt> <clean game folder>
set -uo pipefail

EXE=${1:?usage: window_ends.sh <path to quenholt> <clean game folder>}
CLEAN=${2:?usage: window_ends.sh <path to quenholt> <clean game folder>}
export ALSOFT_DRIVERS=null
for tool in Xvfb xdotool xlogo import md5sum; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

WORK=$(mktemp -d)
XVFB_PID= GAME_PID= LOGO_PID=
cleanup() {
  for pid in $GAME_PID $LOGO_PID $XVFB_PID; do kill "$pid" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT

. "$(dirname "$0")/window_common.sh"
game_folder "$WORK/game" "$EXE" "$CLEAN"
EXE=$WORK/game/quenholt

# A server on a free display number; it writes the number once it is ready.
# No reset when the last client leaves: a server resetting refuses the next game.
# No autorepeat: a key the server holds back must not come with repeats besides.
Xvfb -displayfd 3 -noreset -r -screen 0 1280x1024x24 3>"$WORK/display" 2>"$WORK/xvfb.txt" &
XVFB_PID=$!
within "$WAIT_BOUND" test -s "$WORK/display" || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$WORK/display")

# The menu's cursor column as the window shows it (the window is not scaled).
cursor() { import -window "$WIN" -crop 100x500+330+200 +repage rgb:- 2>/dev/null | md5sum; }

STATUS=0
ok() { echo "ok   $*"; }
bad() { echo "FAIL $*"; STATUS=1; }

# ---- a held key comes up when another window takes the keyboard
start_game "$EXE" "$WORK/game1.txt"
xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN"
# Return leaves the title screen for the main menu, black where the title
# shows its night sky (and where play shows its field).
sky() { import -window "$WIN" -crop 1x1+20+20 +repage -depth 8 rgb:- 2>/dev/null | od -An -tu1 | tr -s ' '; }
sky_is() { [ "$(sky)" = "$1" ]; }
field() { import -window "$WIN" -crop 1x1+20+600 +repage -depth 8 rgb:- 2>/dev/null | od -An -tu1 | tr -s ' '; }
within "$WAIT_BOUND" sky_is " 12 12 48" || fail "the title screen did not show"
within "$WAIT_BOUND" leave_title sky_is " 0 0 0" || fail "the main menu did not show"
[ "$(field)" = " 0 0 0" ] || fail "the game went past the main menu into play"
sleep 1.5
# A held S moves the menu's cursor a step a second.
before=$(cursor)
xdotool keydown s
cursor_moved() { [ "$(cursor)" != "$before" ]; }
moved=
within "$WAIT_BOUND" cursor_moved && moved=1
xlogo -geometry 100x100+1150+900 >/dev/null 2>&1 &
LOGO_PID=$!
OTHER=
other_shows() { OTHER=$(xdotool search --onlyvisible --class xlogo 2>/dev/null | head -n1); [ -n "$OTHER" ]; }
within "$WAIT_BOUND" other_shows || fail "the other window did not show"
xdotool windowfocus --sync "$OTHER" 2>/dev/null || xdotool windowfocus "$OTHER"
xdotool keyup s  # goes to the other window
if [ -z "$moved" ]; then
  bad "a held S did not move the menu's cursor: the check below would prove nothing"
else
  # The cursor comes to rest once the game sees the keyboard go, a step or
  # two later on a loaded machine, which runs the game and the X server late;
  # then it stays. A held key moves it a step a second: never still for 4 s.
  cursor_still() {  # cursor_still <seconds>: no change in the cursor column for that long
    local first until=$((SECONDS + $1))
    first=$(cursor)
    while [ "$SECONDS" -lt "$until" ]; do
      sleep 0.3
      [ "$(cursor)" = "$first" ] || return 1
    done
  }
  if within "$WAIT_BOUND" cursor_still 4 && cursor_still 6; then ok "the key came up when the window lost the keyboard"
  else bad "the cursor still moves after the window lost the keyboard: the key stayed held"; fi
fi
kill "$LOGO_PID" 2>/dev/null; LOGO_PID=

# ---- the window destroyed from outside, without a close request
xdotool windowclose "$WIN"
if ! ends_within "$WAIT_BOUND"; then bad "the program still runs after its window was destroyed"
elif [ "$RC" -ne 0 ]; then bad "status $RC after the window was destroyed"; cat "$WORK/game1.txt"
else ok "the destroyed window ended the program, status 0"; fi

# ---- the X server goes away
start_game "$EXE" "$WORK/game2.txt"
sleep 1
kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null; XVFB_PID=
if ! ends_within "$WAIT_BOUND"; then bad "the program still runs after its display went away"
else
  if [ "$RC" -eq 1 ]; then ok "a lost display ends the program, status 1"
  else bad "status $RC after the display went away, expected 1"; fi
  if grep -q "connection to the display was lost" "$WORK/game2.txt" &&
     ! grep -qi "memory\|internal failure\|Segmentation" "$WORK/game2.txt"; then
    ok "a plain message: $(head -n1 "$WORK/game2.txt")"
  else bad "the program's output after the display went away:"; cat "$WORK/game2.txt"; fi
fi

[ "$STATUS" -eq 0 ] && echo "window ends: all checks passed"
exit "$STATUS"

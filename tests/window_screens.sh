#!/usr/bin/env bash
# Every screen in the real window, set against the headless back end: the real
# executable in a virtual X server is driven with keys through the title, the
# main menu, the controller set-up, the rankings, play, the item panel, a shop,
# game over, the credits and an error screen. After each key the window must
# come to show what the headless runner drew after the same keys, scaled to the
# window with black bars.
#
# Both play from the same prepared game folder: the data and zones a new player
# has (from the clean game folder), and the start zone replaced by the room a
# run needs (a shop; a cave with torch flames by its door to die in; a broken
# zone file).
# The real game runs on a real clock, so its keys are sent when the screen they
# act on shows, and each screen is compared once it shows, before the next key:
# every screen compared holds still then, but for a few things that move on
# their own: the title's waterfall and the cave's torch flames are left out,
# and the standing fires flicker in step with the passes, so the window may
# show any of the pages of a fire's cycle after the key.
#
# Usage: window_screens.sh <quenholt> <quenholt_runner> <quenholt_shotcompare> <clean game folder>
set -uo pipefail

EXE=${1:?usage: window_screens.sh <quenholt> <quenholt_runner> <quenholt_shotcompare> <clean game folder>}
RUNNER=${2:?} COMPARE=${3:?} CLEAN=${4:?}
export ALSOFT_DRIVERS=null

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
# A bound for the whole test, whatever hangs; said as a failure of its own.
if [ -z "${QUENHOLT_SCREENS_BOUND:-}" ]; then
  QUENHOLT_SCREENS_BOUND=1 timeout 1140 "$0" "$@"
  rc=$?
  [ "$rc" -eq 124 ] && echo "FAIL: the window screens did not end within 1140 s"
  exit "$rc"
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quenholt-screens.XXXXXX")
GAME_PID= XVFB_PID= CASES=
KEEP=
cleanup() {
  for pid in $CASES $GAME_PID $XVFB_PID; do kill "$pid" 2>/dev/null; done
  if [ -n "$KEEP" ]; then echo "the screenshots and runs are kept in $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT
# Stopped from outside (the bound above): what the cases said so far.
trap 'cat "$WORK"/*.out 2>/dev/null; KEEP=1; exit 1' TERM INT

. "$(dirname "$0")/window_common.sh"
fail() { KEEP=1; echo "FAIL: $*"; exit 1; }

# The window is made wider than the page's shape, so the page is scaled down
# and black bars stand left and right of it.
WIN_W=1200 WIN_H=600
# Channel difference that still matches: the window shows the page's own
# pixels, picked by nearest texel; a little room for a rounded colour.
TOLERANCE=24
# Seconds a screen gets to show after its key: only a bound that ends a
# screen that never comes (the death takes some 250 passes of walking into
# the flames and being thrown back, which a loaded machine stretches).
SHOW_WITHIN=$WAIT_BOUND
# Seconds before a key; a menu move (W, S) locks the menu's input for a
# second, so the key after a move (and the next move) waits that out.
KEY_PAUSE=0.5 MOVE_PAUSE=1.1
# A loaded machine may run no pass of the game while a key is down, or hold
# the menu's input lock past the pause: the key is lost, and the window keeps
# showing the screen before it. When it still does after this many seconds
# (far longer than a key that was seen takes to show), the keys are sent again.
RESEND_AFTER=8
# A tap is a key down and up 0.1 s (0.3 s) apart. A loaded X server may pass
# the up on much later, and the game sees the key held: a menu takes a second
# step, a confirm runs on into the next screen. The window's key log tells;
# a case with a tap held longer than this (in seconds) as the window got it,
# or with key events it was not sent, is run again from its start, at most
# RUNS times in all.
HELD_LIMIT=${HELD_LIMIT:-0.6} RUNS=3

# prepare_folder <dir> <start zone source|-> : a game folder of its own (see
# game_folder); START then begins play in the given room.
prepare_folder() {
  local dir=$1 start=$2
  game_folder "$dir" "$EXE" "$CLEAN"
  [ "$start" = - ] || cp "$dir/World/$start.qlz" "$dir/World/Start32.qlz"
}

# Steps, one a line: a name, the keys (KEY@FRAME: the key pressed and let go
# at that frame of the headless run; KEY+@FRAME held from then on; KEY~@FRAME a
# quick tap, let go in the window before a screen that reads the keys seldom
# looks again (the headless run presses and lets go in one frame); - none),
# the headless frame whose page the window must show, how many frames from
# there may be shown (things that flicker on their own), and parts of the page
# left out (X,Y,W,H;...; - none). Keys are the runner's names.
MENUS_STEPS='
title             -                                   60    1  320,545,128,223
menu              Enter@100                           180   1  -
menu_on_setup     S@200                               300   1  -
controller_setup  Enter@320                           420   1  -
device_chosen     Enter@440                           520   1  -
first_question    Y@540                               620   1  -
back_in_menu      Enter@640,Enter@680,Enter@720,Enter@760,Enter@800  900  1  -
menu_on_setup_2   S@920                               1020  1  -
menu_on_rankings  S@1040                              1140  1  -
rankings          Enter@1160                          1260  1  -
menu_again        Tab~@1280                           1380  1  -
shop              Enter@1400                          1500  12 -
item_panel        Tab@1520                            1720  12 -
shop_again        Tab@1740                            1940  12 -
menu_from_play    Esc@1960                            2060  1  -
menu_on_setup_3   S@2080                              2180  1  -
menu_on_rankings_2 S@2200                             2300  1  -
menu_on_exit      S@2320                              2420  1  -
credits           Enter@2440                          2600  1  -
'
# The torch flames by the cave's door flicker on a clock of their own. The
# hero walks west into one until he dies; the game-over screen covers the
# room, so where he fell does not show.
TORCHES='130,560,70,208;860,560,70,208'
GAME_OVER_STEPS="
title             -                                   60    1  320,545,128,223
menu              Enter@100                           180   1  -
play              Enter@200                           290   12 $TORCHES
item_panel        Tab@300                             500   12 $TORCHES
play_again        Tab@520                             720   12 $TORCHES
game_over         A+@740                              1700  1  -
game_over_exit    S@1720                              1820  1  -
title_again       Enter@1840                          1960  1  320,545,128,223
"
ERROR_STEPS='
title             -                                   60    1  320,545,128,223
menu              Enter@100                           180   1  -
error_screen      Enter@200                           300   1  -
game_ends         Esc~@320                            400   1  -
'

# headless_run <name> <folder> <steps> <frames>: the runner's key script and
# shots from the steps.
headless_run() {
  local name=$1 folder=$2 steps=$3 frames=$4 script=$WORK/$1.keys shots=
  : >"$script"
  while read -r label keys shot pages _; do
    [ -z "$label" ] && continue
    if [ "$keys" != - ]; then
      for key in ${keys//,/ }; do
        local code=${key%@*} at=${key#*@}
        if [ "${code: -1}" = + ]; then echo "$at ${code%+} down" >>"$script"
        elif [ "${code: -1}" = '~' ]; then printf '%s %s down\n%s %s up\n' "$at" "${code%\~}" "$at" "${code%\~}" >>"$script"
        else echo "$at $code tap" >>"$script"; fi
      done
    fi
    for ((i = 0; i < pages; i++)); do shots+=${shots:+,}$((shot + i)); done
  done <<<"$steps"
  "$RUNNER" --game "$folder" --script "$script" --frames "$frames" --shot "$shots" \
    --out "$WORK/$name.headless" >"$WORK/$name.runner.txt" 2>&1
  local rc=$?
  # 3: the game ended on its error screen, which the error case goes to.
  [ "$rc" -eq 0 ] || { [ "$rc" -eq 3 ] && [ "$name" = error ]; } ||
    fail "$name: the headless run failed (status $rc); see $WORK/$name.runner.txt"
}

xkey() {  # the runner's key name as the X server's
  case $1 in
    Enter) echo Return ;; Esc) echo Escape ;; Tab) echo Tab ;; *) echo "${1,,}" ;;
  esac
}

STATUS=0
# send_keys <keys>: a step's keys to the window (held ones into $held).
send_keys() {
  for key in ${1//,/ }; do
    local code=${key%@*} hold=0.1
    # KEY~ is let go within a pass of the rankings (five looks a second) or
    # the error screen (ten): the game takes it at the next look all the same.
    if [ "${code: -1}" = '~' ]; then code=${code%\~}; hold=0.02; fi
    case " $code $last_key " in *" W "* | *" S "*) sleep "$MOVE_PAUSE" ;; *) sleep "$KEY_PAUSE" ;; esac
    last_key=$code
    if [ "${code: -1}" = + ]; then held=$(xkey "${code%+}"); xdotool keydown "$held"
    else tap "$(xkey "$code")" "$hold"; fi
  done
}

key_lines() { grep -c '^key ' "$QUENHOLT_SWAP_LOG" 2>/dev/null; }

# sent_as_taps <key lines before> <keys>: the window got the keys as sent:
# each tap's up within HELD_LIMIT of its down, and no other key event. When
# not, false with the reason in $WHY. A log that never shows them all (the
# window lost the keyboard) is left to the screen to judge.
sent_as_taps() {
  local before=$1 taps=0 downs=0 key
  for key in ${2//,/ }; do
    key=${key%@*}
    if [ "${key: -1}" = + ]; then downs=$((downs + 1)); else taps=$((taps + 1)); fi
  done
  local want=$((before + 2 * taps + downs))
  has_lines() { [ "$(key_lines)" -ge "$want" ]; }
  within 30 has_lines || return 0
  WHY=$(grep '^key ' "$QUENHOLT_SWAP_LOG" | tail -n +$((before + 1)) | awk -v limit="$HELD_LIMIT" -v want=$((want - before)) '
    $3 == 1 { down = $2; next }
    down != "" && $2 - down > limit { printf "the window got a key up %.1f s after its down", $2 - down; exit }
    { down = "" }
    END { if (NR > want) printf "the window got %d key events for %d sent", NR, want }')
  [ -z "$WHY" ]
}

# window_run <name> <folder> <steps>: the real executable through the steps.
# Status 2 when the X server turned a tap into a held key (see HELD_LIMIT).
window_run() {
  local name=$1 folder=$2 steps=$3 shots=$WORK/$1.window held= last_key=
  local before_pngs=() before_args=()
  mkdir -p "$shots"
  export QUENHOLT_SWAP_LOG=$WORK/$name.keys.log
  start_game "$folder/quenholt" "$WORK/$name.game.txt"
  # Wholly on the screen: a grab of the window holds only what the screen shows.
  xdotool windowmove "$WIN" 20 20
  resize_window "$WIN_W" "$WIN_H"
  [ "$WIDTH" -eq "$WIN_W" ] && [ "$HEIGHT" -eq "$WIN_H" ] || fail "$name: the window stayed ${WIDTH}x${HEIGHT}"
  xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN" 2>/dev/null
  while read -r label keys shot pages parts; do
    [ -z "$label" ] && continue
    if [ "$keys" != - ]; then
      local lines
      lines=$(key_lines)
      send_keys "$keys"
      sent_as_taps "$lines" "$keys" || { echo "     $name/$label: $WHY"; return 2; }
    fi
    local sent=$SECONDS
    local pngs=() args=(--tolerance "$TOLERANCE")
    for ((i = 0; i < pages; i++)); do
      pngs+=("$WORK/$name.headless/$(printf 'frame_%05d.png' $((shot + i)))")
    done
    [ -f "${pngs[0]}" ] || fail "$name/$label: the headless run has no frame $shot; see $WORK/$name.runner.txt"
    [ "$parts" = - ] || for part in ${parts//;/ }; do args+=(--ignore "$part"); done
    local deadline=$((SECONDS + SHOW_WITHIN)) verdict=
    while :; do
      if ! kill -0 "$GAME_PID" 2>/dev/null; then
        cat "$WORK/$name.game.txt"; fail "$name/$label: the program ended"
      fi
      import -window "$WIN" "$shots/$label.png" 2>/dev/null &&
        verdict=$("$COMPARE" --quick "${args[@]}" "$shots/$label.png" "${pngs[@]}") && break
      # Taps only: a held key is never lost, and is not let go in between.
      if [ "$keys" != - ] && [[ "$keys" != *+* ]] && [ $((SECONDS - sent)) -ge "$RESEND_AFTER" ] &&
        "$COMPARE" --quick "${before_args[@]}" "$shots/$label.png" "${before_pngs[@]}" >/dev/null 2>&1; then
        echo "     $name/$label: the window still shows the screen before; the keys again"
        lines=$(key_lines)
        send_keys "$keys"
        sent_as_taps "$lines" "$keys" || { echo "     $name/$label: $WHY"; return 2; }
        sent=$SECONDS
        continue
      fi
      if [ "$SECONDS" -ge "$deadline" ]; then
        verdict=$("$COMPARE" "${args[@]}" --diff "$shots/$label.diff.png" "$shots/$label.png" "${pngs[@]}")
        echo "FAIL $name/$label: the window did not come to show the headless screen within ${SHOW_WITHIN} s"
        echo "     $verdict"
        echo "     window: $shots/$label.png, headless: ${pngs[0]}, failed pixels: $shots/$label.diff.png"
        KEEP=1 STATUS=1
        [ -n "$held" ] && xdotool keyup "$held"
        return
      fi
      sleep 0.3
    done
    echo "ok   $name/$label (${verdict#*: })"
    before_pngs=("${pngs[@]}") before_args=("${args[@]}")
  done <<<"$steps"
  [ -n "$held" ] && xdotool keyup "$held"
}

# run_case <name> <folder> <steps> <frames>: the headless run, then the real
# executable in an X server of its own (the cases run side by side).
run_case() {
  trap 'for pid in $GAME_PID $XVFB_PID; do kill "$pid" 2>/dev/null; done' EXIT
  trap 'exit 1' TERM
  headless_run "$1" "$2" "$3" "$4"
  # A server on a free display number; it writes the number once it is ready.
  # No autorepeat: the game ignores repeats, and a key the server holds
  # back must not come with repeats besides.
  Xvfb -displayfd 3 -noreset -r -screen 0 1280x1024x24 3>"$WORK/$1.display" 2>"$WORK/$1.xvfb.txt" &
  XVFB_PID=$!
  within "$WAIT_BOUND" test -s "$WORK/$1.display" || fail "$1: Xvfb did not start"
  export DISPLAY=:$(head -n1 "$WORK/$1.display")
  # Each run from the folder as prepared: the game writes its set-up and save there.
  cp -a "$2" "$2.prepared"
  local run
  for ((run = 1; run <= RUNS; run++)); do
    window_run "$1" "$2" "$3"
    [ $? -ne 2 ] && exit "$STATUS"
    kill "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; GAME_PID=
    rm -rf "$2" && cp -a "$2.prepared" "$2"
    [ "$run" -lt "$RUNS" ] && echo "     $1: run again from the start"
  done
  fail "$1: the X server held a key back in each of $RUNS runs; no screen was judged after it"
}

# The folders: title, menus, controller set-up, rankings, a shop and its item
# panel, the credits (the program's end: the runner's shot past its last frame
# is the page it ended on); play in a cave, its item panel, a death in its
# torch flames and game over; a start zone whose file is cut short, for the
# error screen.
prepare_folder "$WORK/menus" Shop1
prepare_folder "$WORK/death" Sword3
prepare_folder "$WORK/error" -
head -c 100 "$WORK/error/World/Start32.qlz" >"$WORK/error/World/Start32.tmp"
mv "$WORK/error/World/Start32.tmp" "$WORK/error/World/Start32.qlz"

run_case menus "$WORK/menus" "$MENUS_STEPS" 2600 >"$WORK/menus.out" 2>&1 &
CASES+=" $!"
run_case death "$WORK/death" "$GAME_OVER_STEPS" 2000 >"$WORK/death.out" 2>&1 &
CASES+=" $!"
run_case error "$WORK/error" "$ERROR_STEPS" 400 >"$WORK/error.out" 2>&1 &
CASES+=" $!"
STATUS=0
for pid in $CASES; do wait "$pid" || STATUS=1; done
CASES=
cat "$WORK/menus.out" "$WORK/death.out" "$WORK/error.out"
if [ "$STATUS" -eq 0 ]; then echo "window screens: every screen matches"; else KEEP=1; fi
exit "$STATUS"

#!/bin/bash
# How sure the play-through's parts are of themselves: plays each part at
# each shift of the random sequence (PLAYTHROUGH_SHIFT), a few runs side by
# side, and prints a table of what passed, then where each failure stopped.
#
#   tools/playthrough_shifts.sh [-b BUILD] [-j JOBS] [-s "SHIFTS"] [-d] [PART ...]
#
# PART: Start (START and the first level, as the chain plays them), WayToLevel2,
# Level2 .. Level8, End, or Chain (the whole game from the title); all but
# Chain by default. -s: the shifts (default "0 1 2 3 4 5 6 7 8 9"); -j: runs at
# once (default 4); -d: one more random draw every pass, as the test of it
# does; -b: the build folder (default build). Each run keeps its screenshots
# and log in BUILD/playthrough_shifts/<part>_<shift>/.
set -u

build=build
jobs=4
shifts="0 1 2 3 4 5 6 7 8 9"
draw=0
while getopts "b:j:s:dh" opt; do
    case $opt in
        b) build=$OPTARG ;;
        j) jobs=$OPTARG ;;
        s) shifts=$OPTARG ;;
        d) draw=1 ;;
        *) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(Start WayToLevel2 Level2 Level3 Level4 Level5 Level6 Level7 Level8 End)

tests=$(cd "$build" 2>/dev/null && pwd)/quenholt_tests
if [ ! -x "$tests" ]; then
    echo "no test program at $build/quenholt_tests: build first" >&2
    exit 2
fi
root=$(cd "$build" && pwd)/playthrough_shifts

# One part at one shift: its log and a word for the table in its folder.
play() {
    local part=$1 shift=$2 dir="$root/$1_$2" filter
    case $part in
        Start|Chain) filter=Playthrough.PlaysTheGameByKeysFromTheTitleScreenToTheEnding ;;
        End) filter=Playthrough.PlaysTheEndFromTheLastLevel ;;
        *) filter=Playthrough/PlaysThePart.FromTheHeroThePartBeforeLeaves/$part ;;
    esac
    rm -rf "$dir"
    mkdir -p "$dir"
    local to=""
    [ "$part" = Start ] && to=Start
    (
        cd "$(dirname "$TESTS")" || exit 2
        env PLAYTHROUGH_SHIFT="$shift" PLAYTHROUGH_DRAW="$DRAW" PLAYTHROUGH_OUT="$dir" \
            ${to:+PLAYTHROUGH_TO=$to} "$TESTS" --gtest_filter="$filter" >"$dir/log.txt" 2>&1
    )
    if grep -q '^\[  PASSED  \] 1 test' "$dir/log.txt"; then
        echo ok >"$dir/result"
    elif grep -q '^\[  SKIPPED \]' "$dir/log.txt"; then
        echo skip >"$dir/result"
    else
        echo FAIL >"$dir/result"
    fi
}
export -f play
export TESTS="$tests" DRAW=$draw root

for part in "${parts[@]}"; do
    for s in $shifts; do echo "$part $s"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"'

printf '%-12s' part
for s in $shifts; do printf '%6s' "$s"; done
echo
for part in "${parts[@]}"; do
    printf '%-12s' "$part"
    for s in $shifts; do printf '%6s' "$(cat "$root/${part}_$s/result" 2>/dev/null || echo '?')"; done
    echo
done
failed=0
for part in "${parts[@]}"; do
    for s in $shifts; do
        [ "$(cat "$root/${part}_$s/result" 2>/dev/null)" = ok ] && continue
        [ "$(cat "$root/${part}_$s/result" 2>/dev/null)" = skip ] && continue
        failed=1
        echo
        echo "$part at shift $s ($root/${part}_$s/log.txt):"
        # The pilot's own account: why, the stretch and leg, the zone and cell, the screenshot.
        sed -n '/^\[ playthrough \] .* failed: /,/screenshot: /p' "$root/${part}_$s/log.txt" | head -8
        grep -m3 -E 'Failure|error:' "$root/${part}_$s/log.txt" | grep -v '^\[ playthrough' | head -3
    done
done
exit $failed

#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while, side by side.
#   fuzz/run.sh <fuzz build folder> <seconds per target> [game build folder]
# Each target starts from its corpus in <fuzz build>/corpus/<target> (kept
# between runs), its seeds in fuzz/seeds/<target> and, where the game build
# made them, the game's own files. A crash, sanitizer report or hang stops
# that target; its input is left in <fuzz build>/findings/<target>/ and the
# run fails. A hang is an input that takes over a minute on the real clock
# (the targets run side by side on a machine that may be busy besides, and
# the sound target's decoding process may spend two seconds of CPU time on
# a damaged file before it is ended); a single request for more than 512 MB
# counts as a crash. Whatever a target's status, a file
# in its findings fails the run and is named: a finding can be written where
# the status does not show it (a process the target started), and one left
# from an earlier run is not dealt with yet. FUZZ_JOBS caps how many run at
# once (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

# Absolute: a target works in a scratch folder of its own while an input runs.
fuzz_dir=$(realpath "${1:?fuzz build folder}")
seconds=${2:?seconds per target}
game_build=$(realpath -m "${3:-build}")
seed_dir=$(realpath fuzz/seeds)

# Readable stack traces: llvm-symbolizer when there is one, else binutils.
symbolizer=$(command -v llvm-symbolizer-16 || command -v addr2line || true)
if [ -n "$symbolizer" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}external_symbolizer_path=$symbolizer"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}external_symbolizer_path=$symbolizer"
fi

# target:largest input:folders of the game build that hold real inputs
TARGETS=(
  "zone:8192:world"
  "save:512:"
  "fields:8192:world"
  "image:32768:game/Images"
  "sound:16384:game/Sounds"
  "controller:64:"
  "score_replies:2048:"
)

run_one() {  # run_one <target> <max_len> <game folders>
  local target=$1 max_len=$2 folders=$3
  local corpus="$fuzz_dir/corpus/$target" findings="$fuzz_dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  local seeds=("$seed_dir/$target")
  for f in ${folders//,/ }; do [ -d "$game_build/$f" ] && seeds+=("$game_build/$f"); done
  # No input of a few kilobytes has any business asking for 512 MB at once.
  "$fuzz_dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$fuzz_dir/logs/$target.log" 2>&1
}

mkdir -p "$fuzz_dir/logs"
# Its time stamp marks this run's start: older findings are an earlier run's.
run_start="$fuzz_dir/logs/.started"
: >"$run_start"
jobs_max=${FUZZ_JOBS:-$(nproc)}
declare -A pids
for entry in "${TARGETS[@]}"; do
  IFS=: read -r target max_len folders <<<"$entry"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_one "$target" "$max_len" "$folders" &
  pids[$target]=$!
done

failed=0
for entry in "${TARGETS[@]}"; do
  target=${entry%%:*}
  status=0
  wait "${pids[$target]}" || status=$?
  findings="$fuzz_dir/findings/$target"
  mapfile -t left < <(find "$findings" -type f 2>/dev/null | sort)
  if [ "$status" -eq 0 ] && [ ${#left[@]} -eq 0 ]; then
    echo "fuzz $target: $(grep -Eo '^Done [0-9]+ runs in [0-9]+ second' "$fuzz_dir/logs/$target.log" || echo done)"
    continue
  fi
  failed=1
  if [ "$status" -ne 0 ]; then
    echo "fuzz $target: FAILED, status $status (log $fuzz_dir/logs/$target.log)"
    tail -n 60 "$fuzz_dir/logs/$target.log"
  else
    echo "fuzz $target: FAILED, its findings hold ${#left[@]} file(s) (log $fuzz_dir/logs/$target.log)"
  fi
  for file in "${left[@]}"; do
    if [ "$file" -nt "$run_start" ]; then echo "  finding: $file"
    else echo "  finding: $file (left from an earlier run)"; fi
  done
  echo "Once the reader is fixed, keep each as tests/fuzz_regressions/$target/<what it does>, which the"
  echo "test suite replays, and take it out of $findings/."
done
exit $failed

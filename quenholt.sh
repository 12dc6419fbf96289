#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for the game, builds it, and then either
# starts it (./quenholt.sh play) or runs the whole test suite (./quenholt.sh test).
# ./quenholt.sh fuzz [seconds] runs the fuzz targets, each for that long (600).
# -j N after the command (or QUENHOLT_JOBS=N) caps the build's jobs, the tests
# run at once and the fuzz targets run side by side, for a shared machine;
# without it they take every core.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  echo "usage: $0 [play|test|bench|fuzz [seconds]] [-j N]" >&2
  exit 2
}

command=${1:-play}
[ $# -gt 0 ] && shift
ARGS=()
JOBS=${QUENHOLT_JOBS:-}
while [ $# -gt 0 ]; do
  case "$1" in
    -j) [ $# -ge 2 ] || usage; JOBS=$2; shift 2 ;;
    -j*) JOBS=${1#-j}; shift ;;
    *) ARGS+=("$1"); shift ;;
  esac
done
if [ -z "$JOBS" ]; then
  JOBS=$(nproc)
elif ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "$0: the job cap must be a whole number of 1 or more, not \"$JOBS\"" >&2
  exit 2
fi

PACKAGES=(cmake ninja-build g++ pkg-config
  freeglut3-dev libx11-dev libxi-dev libxxf86vm-dev libglew-dev libfreetype-dev libopenal-dev
  libspeexdsp-dev libstb-dev libmpg123-dev libpng-dev libmp3lame-dev lame vorbis-tools fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-apps xdotool imagemagick
  clang-16 libclang-rt-16-dev libfuzzer-16-dev)  # the fuzz targets: clang 16, libFuzzer, its sanitizers

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {  # build <dir> [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS"
}

# Each half of a run (the release tests, the sanitizer tests, the fuzzers) runs
# even when one before it failed; each leaves one line here, printed at the end
# (and added to $QUENHOLT_SUMMARY when set, so that .ci/run can gather them).
SUMMARY=()
report() {  # report <half> <exit status> <what it found>
  local line
  if [ "$2" -eq 0 ]; then line="$1: passed, $3"; else line="$1: FAILED, $3"; fi
  SUMMARY+=("$line")
  if [ -n "${QUENHOLT_SUMMARY:-}" ]; then echo "$line" >>"$QUENHOLT_SUMMARY"; fi
}
finish() {  # prints the summary; fails when any half failed
  local line failed=0
  echo
  echo "Summary:"
  for line in "${SUMMARY[@]}"; do
    echo "  $line"
    case "$line" in *": FAILED,"*) failed=1 ;; esac
  done
  exit $failed
}

test_half() {  # test_half <half> <build dir> [cmake options...]: builds and runs the tests there
  local half=$1 dir=$2; shift 2
  if ! build "$dir" "$@"; then
    report "$half" 1 "the build failed"
    return
  fi
  local log="$dir/ctest.log" status=0 cores=$JOBS
  # A core for each job: the tests that only wait on the clock hold none and
  # run beside the others, up to four of them at a time.
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "all", "slots": %d}]}]}\n' \
    "$cores" >"$dir/cores.json"
  (cd "$dir" && ctest --output-on-failure -j"$((cores + 4))" --resource-spec-file cores.json) 2>&1 | tee "$log" ||
    status=$?
  local counts failed cases runs
  # A grep that finds nothing is the good case here, not an error for set -e.
  counts=$(grep -Eo '[0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 |
    sed -E 's/([0-9]+) tests? failed out of ([0-9]+)/\1 of \2 runs failed/' || true)
  cases=$("$dir/quenholt_tests" --gtest_list_tests 2>/dev/null | grep -c '^  ' || true)
  # The test cases that failed, as the test program names them, and the runs
  # that failed (a shard, a window test; a crash names no case).
  failed=$({ grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$log" || true; } | sed -E 's/^\[  FAILED  \] ([^ ,]+).*/\1/' |
    sort -u | head -n 5 | paste -sd ' ' -)
  runs=$(sed -n '/The following tests FAILED:/,$p' "$log" | { grep -E '^[[:space:]]+[0-9]+ - ' || true; } |
    sed -E 's/^[[:space:]]+[0-9]+ - (.*) \([^)]*\)$/\1/' | head -n 5 | paste -sd ',' - | sed 's/,/, /g')
  failed="${failed}${failed:+${runs:+; }}${runs:+runs: $runs}"
  report "$half" "$status" "${counts:-no test count (ctest exit $status)}${cases:+ ($cases test cases)}${failed:+: $failed}"
}

case "$command" in
  play)
    install_packages
    build build
    exec ./build/game/quenholt
    ;;
  test)
    install_packages
    export ALSOFT_DRIVERS=null
    test_half "release tests" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    # The same tests once more with AddressSanitizer and UBSan.
    test_half "sanitizer tests" build-asan -DCMAKE_BUILD_TYPE=Debug -DQUENHOLT_SANITIZE=ON -DQUENHOLT_BENCH=OFF
    finish
    ;;
  bench)
    install_packages
    build build -DCMAKE_BUILD_TYPE=Release
    ./build/quenholt_bench
    ;;
  fuzz)
    install_packages
    # Seeds from the game's own files: zones, pictures and sounds that the content build makes.
    cmake -S . -B build -G Ninja >/dev/null
    cmake --build build -j"$JOBS" --target content content_world_files
    # Clang and libFuzzer in a build of their own; only the fuzz targets and what they use.
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-16 \
      -DCMAKE_CXX_COMPILER=clang++-16 -DQUENHOLT_FUZZ=ON -DQUENHOLT_SANITIZE=ON -DQUENHOLT_TESTS=OFF \
      -DQUENHOLT_BENCH=OFF >/dev/null
    status=0
    seconds=${ARGS[0]:-600}
    if cmake --build build-fuzz -j"$JOBS" --target fuzz_all; then
      FUZZ_JOBS=${FUZZ_JOBS:-$JOBS} fuzz/run.sh build-fuzz "$seconds" build 2>&1 | tee build-fuzz/run.log || status=$?
      found=$({ grep -E '^fuzz [a-z_]+: FAILED' build-fuzz/run.log || true; } | sed -E 's/^fuzz ([a-z_]+).*/\1/' |
        paste -sd ' ' -)
      report "fuzz ($seconds s a target)" "$status" "${found:+failing targets: $found}${found:-no finding}"
    else
      report "fuzz ($seconds s a target)" 1 "the fuzz build failed"
    fi
    finish
    ;;
  *)
    usage
    ;;
esac

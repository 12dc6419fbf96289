#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for the game, builds it, and then either
# starts it (./quenholt.sh play) or runs the whole test suite (./quenholt.sh test).
# ./quenholt.sh fuzz [seconds] runs the fuzz targets, each for that long (600).
set -euo pipefail
cd "$(dirname "$0")"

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
  cmake --build "$dir" -j"$(nproc)"
}

case "${1:-play}" in
  play)
    install_packages
    build build
    exec ./build/game/quenholt
    ;;
  test)
    install_packages
    export ALSOFT_DRIVERS=null
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    (cd build && ctest --output-on-failure -j"$(nproc)")
    # The same tests once more with AddressSanitizer and UBSan.
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DQUENHOLT_SANITIZE=ON -DQUENHOLT_BENCH=OFF
    (cd build-asan && ctest --output-on-failure -j"$(nproc)")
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
    cmake --build build -j"$(nproc)" --target content content_world_files
    # Clang and libFuzzer in a build of their own; only the fuzz targets and what they use.
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-16 \
      -DCMAKE_CXX_COMPILER=clang++-16 -DQUENHOLT_FUZZ=ON -DQUENHOLT_SANITIZE=ON -DQUENHOLT_TESTS=OFF \
      -DQUENHOLT_BENCH=OFF >/dev/null
    cmake --build build-fuzz -j"$(nproc)" --target fuzz_all
    fuzz/run.sh build-fuzz "${2:-600}" build
    ;;
  *)
    echo "usage: $0 [play|test|bench|fuzz [seconds]]" >&2
    exit 2
    ;;
esac

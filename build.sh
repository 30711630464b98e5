#!/usr/bin/env bash
# Set-up, build and run in one place.
#   ./build.sh play [GAME_FOLDER]   install what is missing, build, play the demo game (or GAME_FOLDER)
#   ./build.sh test                 install what is missing, build, run every test (normal, sanitizer
#                                   and thread-sanitizer builds) and a short run of every fuzz target
#   ./build.sh build                install what is missing and build the normal configuration
# VARNEL_JOBS sets how many compilers and tests run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev
          libimgui-dev fonts-ipafont-gothic libgtest-dev libgmock-dev libbenchmark-dev)
# The tests also draw with a second Japanese font, launch the desktop shortcut
# with gio, drive the program under a virtual X display and read its window's
# properties, trace its start-up with strace, and fuzz with clang.
TEST_PACKAGES=(python3 sox fonts-ipafont-mincho libglib2.0-bin xvfb xauth xdotool x11-apps x11-utils strace clang
               libclang-rt-14-dev)

jobs=${VARNEL_JOBS:-$(nproc 2>/dev/null || echo 2)}

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Install them as root (apt-get install ${missing[*]}), or install sudo, then run this again." >&2
      exit 1
    fi
    sudo=sudo
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

configure_and_build() {  # folder, cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

run_tests() {  # folder
  ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300
}

case "${1:-}" in
  play)
    install_missing "${PACKAGES[@]}"
    configure_and_build build
    exec build/bin/varnelwin "${2:-build/demo-game}"
    ;;
  build)
    install_missing "${PACKAGES[@]}"
    configure_and_build build
    ;;
  test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    configure_and_build build
    run_tests build
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DVARNEL_SANITIZE=ON -DVARNEL_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-asan
    if [ -f tests/musiclib/CMakeLists.txt ]; then
      configure_and_build build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_TSAN=ON -DVARNEL_BENCH=OFF
      TSAN_OPTIONS=halt_on_error=1 run_tests build-tsan
    fi
    # A short run of every fuzz target (about a minute in all).
    CC=clang CXX=clang++ configure_and_build build-fuzz -DVARNEL_FUZZ=ON
    fuzz/run.sh build-fuzz 6
    ;;
  *)
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac

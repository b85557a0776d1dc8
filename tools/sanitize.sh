#!/usr/bin/env bash
# Builds and runs the suite under sanitizers:
#   tools/sanitize.sh asan   whole suite under AddressSanitizer + UBSan
#   tools/sanitize.sh tsan   the threaded tests (label "threads") under ThreadSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-asan}"
tools/deps.sh
case "$kind" in
  asan)
    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANA_BUILD_BENCH=OFF \
      "-DORVANA_SANITIZE=address;undefined" >/dev/null
    cmake --build build/asan
    cd build/asan
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/../../tools/lsan.supp" \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
    ;;
  tsan)
    cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANA_BUILD_BENCH=OFF \
      -DORVANA_SANITIZE=thread >/dev/null
    cmake --build build/tsan
    cd build/tsan
    # die_after_fork=0: the tests start the broker, the simulator and other children
    # with fork and exec, from a threaded program.
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$PWD/../../tools/tsan.supp" \
      QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L threads
    ;;
  *)
    echo "usage: $0 asan|tsan" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan
# (build/fuzz) and runs each one in turn for the given number of seconds
# (default 60), starting from the seed corpus in fuzz/corpus/NAME. New inputs
# go to build/fuzz/corpus/NAME; a finding is written to build/fuzz/findings/
# and ends the run with a failure; keep it in fuzz/regressions/NAME once the
# fault is mended, so that the ordinary suite replays it. Runs at the lowest
# priority on one core.
#   tools/fuzz.sh [seconds] [target...]     targets: frames formula project clipboard panel capture
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(frames formula project clipboard panel capture)
tools/deps.sh clang-14 libclang-rt-14-dev
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DORVANA_BUILD_FUZZ=ON -DORVANA_BUILD_TESTS=OFF -DORVANA_BUILD_BENCH=OFF \
  "-DORVANA_SANITIZE=address;undefined" "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j2 --target "${targets[@]/#/fuzz_}"
mkdir -p build/fuzz/findings
# The project-file targets write scratch files: keep them in memory when we can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
status=0
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  echo "== fuzz_$t for ${seconds}s"
  # The panel target holds the whole window and reads whole project files.
  max_len=4096 rss_mb=1024
  [ "$t" = panel ] && max_len=16384 rss_mb=2048
  # -print_final_stats reports the executions; -timeout catches hangs (generous:
  # the fuzzer runs at the lowest priority on a shared machine, where an input
  # taking over 10 s, libFuzzer's "slow unit", is no sign of a fault, so only
  # the time-out reports), -rss_limit_mb memory growth.
  if ! ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
    nice -n 19 "build/fuzz/fuzz/fuzz_$t" "build/fuzz/corpus/$t" "fuzz/corpus/$t" \
      -max_total_time="$seconds" -timeout=30 -report_slow_units=30 -rss_limit_mb="$rss_mb" -max_len="$max_len" -print_final_stats=1 \
      -artifact_prefix="build/fuzz/findings/$t-" 2>&1 | grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|==|SUMMARY|.*check failed)|ERROR|Done"; then
    :
  fi
  if ls build/fuzz/findings/"$t"-* >/dev/null 2>&1; then status=1; fi
done
exit "$status"

#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan
# (build/fuzz) and runs each one in turn for the given number of seconds
# (default 60), starting from the seed corpus in fuzz/corpus/NAME. New inputs
# go to build/fuzz/corpus/NAME; a finding is written to build/fuzz/findings/
# and ends the run with a failure. Runs at the lowest priority on one core.
#   tools/fuzz.sh [seconds] [target...]     targets: frames formula project clipboard capture
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(frames formula project clipboard capture)
tools/deps.sh
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || {
    echo "fuzz.sh needs $p (sudo apt-get install $p)" >&2
    exit 1
  }
done
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DORVANA_BUILD_FUZZ=ON -DORVANA_BUILD_TESTS=OFF -DORVANA_BUILD_BENCH=OFF \
  "-DORVANA_SANITIZE=address;undefined" "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j2 --target "${targets[@]/#/fuzz_}"
mkdir -p build/fuzz/findings
# The project-file target writes scratch files: keep them in memory when we can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
status=0
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t"
  echo "== fuzz_$t for ${seconds}s"
  # -print_final_stats reports the executions; -timeout catches hangs (generous:
  # the fuzzer runs at the lowest priority on a shared machine), -rss_limit_mb memory growth.
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    nice -n 19 "build/fuzz/fuzz/fuzz_$t" "build/fuzz/corpus/$t" "fuzz/corpus/$t" \
      -max_total_time="$seconds" -timeout=30 -rss_limit_mb=1024 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/findings/$t-" 2>&1 | grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|==|SUMMARY|.*check failed)|ERROR|Done"; then
    :
  fi
  if ls build/fuzz/findings/"$t"-* >/dev/null 2>&1; then status=1; fi
done
exit "$status"

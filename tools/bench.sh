#!/usr/bin/env bash
# Builds the benchmark programs in Release mode and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
# Qt Charts (with the OpenGL module it needs) is the chart benchmark's yardstick.
tools/deps.sh qt6-charts-dev libqt6opengl6-dev
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANA_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.5 "$@"
done

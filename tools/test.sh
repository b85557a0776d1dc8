#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks included)
# and runs the whole test suite through CTest. GUI tests run headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test
cd build/test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks included)
# and runs the whole test suite through CTest. GUI tests run headless.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
# ccache, where installed, makes a rebuild after a small change quick.
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build/test
cd build/test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts Orvana.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANA_BUILD_TESTS=OFF -DORVANA_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target orvana
exec build/release/src/app/orvana "$@"

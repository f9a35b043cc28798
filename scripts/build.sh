#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR), optimised unless BUILD_TYPE says otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" ${CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"

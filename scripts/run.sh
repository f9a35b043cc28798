#!/usr/bin/env bash
# Sets everything up, builds, installs into install/ (or $1) and starts the menu program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$root/install}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cmake --install "${BUILD_DIR:-$root/build}" --prefix "$prefix"
exec "$prefix/OrbekMenu"

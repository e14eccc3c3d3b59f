#!/usr/bin/env bash
# Builds Wendrix and starts it in the directory this script was called from.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh" -DWENDRIX_GUI=ON -DWENDRIX_BUILD_TESTS=OFF -DWENDRIX_BUILD_BENCHMARKS=OFF
exec "$top/build/app/wendrix"

#!/usr/bin/env bash
# Builds all of Wendrix with warnings as errors and runs every test suite.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh" -DWENDRIX_GUI=ON -DWENDRIX_WERROR=ON -DWENDRIX_BUILD_TESTS=ON \
    -DWENDRIX_BUILD_BENCHMARKS=ON
cd "$top/build"
ctest --output-on-failure -j"$(nproc)"

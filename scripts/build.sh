#!/usr/bin/env bash
# Configures and builds Wendrix in build/ beside this script's folder; extra arguments go to
# cmake. With -DWENDRIX_GUI=OFF neither Qt nor anything else of the window is installed.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
deps=()
for argument in "$@"; do
    case "$argument" in
    -DWENDRIX_GUI=OFF | -DWENDRIX_GUI:BOOL=OFF) deps=(--without-window) ;;
    -DWENDRIX_GUI=ON | -DWENDRIX_GUI:BOOL=ON) deps=() ;;
    esac
done
"$top/scripts/install-deps.sh" "${deps[@]}"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$top/build" -j"$(nproc)"

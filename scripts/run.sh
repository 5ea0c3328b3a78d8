#!/usr/bin/env bash
# Installs what is missing, builds Tracora and starts it: scripts/run.sh [layout.trc6]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRACORA_BUILD_TESTS=OFF >/dev/null
cmake --build build/release
exec build/release/tracora "$@"

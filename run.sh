#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop application.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/ensure-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"

if [ ! -x build/src/sorrel ]; then
    echo "Sorrel built, but the desktop application is not there yet: nothing to start."
    exit 0
fi
exec build/src/sorrel "$@"

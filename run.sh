#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop application. When no player is
# connected, the application opens a freshly made demo device instead.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/ensure-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"

demo=build/demo-device
rm -rf "$demo"
mkdir -p "$demo"
build/tools/make-demo-device "$demo"

exec build/src/sorrel --demo "$PWD/$demo" "$@"

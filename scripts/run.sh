#!/usr/bin/env bash
# Sets up, builds and starts one of the programs: scripts/run.sh [lk-t5|hw-22t]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-lk-t5}
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DRADIO_TESTS=OFF >/dev/null
cmake --build build --target "$program"
exec "build/bin/$program"

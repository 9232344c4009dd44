#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test on the offscreen platform; then compiles everything again in
# Release, where the optimiser reports warnings of its own (not run again).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRADIO_SANITIZE=ON -DRADIO_TESTS=ON \
  -DRADIO_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs"
cmake -S . -B build-test-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRADIO_TESTS=ON -DRADIO_WERROR=ON >/dev/null
cmake --build build-test-release -j "$jobs"

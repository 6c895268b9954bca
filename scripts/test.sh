#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test through CTest. Exits non-zero on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQVX_SANITIZE=ON -DQVX_TESTS=ON
cmake --build "$ROOT/build/test" --parallel "$JOBS"
cd "$ROOT/build/test"
ctest --output-on-failure --parallel "$JOBS" --timeout 1200

#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test through CTest. Exits non-zero on any failure.
#
# Built without unity files and without precompiled headers, so every source file compiles with
# exactly the includes it names: one that leans on another file's includes fails here, not in
# somebody else's build. Any compiler warning fails the run too (the libraries have -Werror;
# this also holds the tests, benchmarks and fuzz harnesses to it).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQVX_SANITIZE=ON -DQVX_TESTS=ON \
  -DQVX_UNITY=OFF -DQVX_PCH=OFF
log="$ROOT/build/test/build.log"
cmake --build "$ROOT/build/test" --parallel "$JOBS" 2>&1 | tee "$log"
if grep -q "warning:" "$log"; then
  echo "The build gave compiler warnings:" >&2
  grep "warning:" "$log" | sort -u >&2
  exit 1
fi
cd "$ROOT/build/test"
ctest --output-on-failure --parallel "$JOBS" --timeout 1200

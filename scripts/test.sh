#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test through CTest. Exits non-zero on any failure.
#
# Every header of ours is compiled on its own first, so one that leans on another file's
# includes fails here, not in somebody else's build; the sources themselves share precompiled
# system headers (and sources opening with the same header of ours share that one too, which
# they read first anyway) and are never batched into unity files. Debug information is line tables
# only: enough for the sanitizers' reports, and far less to write and link. Any compiler
# warning fails the run too (the libraries have -Werror; this also holds the tests, benchmarks
# and fuzz harnesses to it).
#
# clang builds this tree: with precompiled headers a sanitized source costs it a half to a third
# of gcc's processor time (gcc reads its whole precompiled header into every compile, clang only
# what the source uses), and it is the compiler of the header check and the fuzz build already.
#
# Then it builds what users build, exactly as the start command does (build/release, the
# system's default compiler, Release), with the benchmarks beside it, and starts that program
# offscreen once (scripts/smoke.sh): code that one compiler accepts and the other refuses, or a
# program that no longer comes up or goes down cleanly, fails here and not on a user's machine.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQVX_SANITIZE=ON -DQVX_TESTS=ON \
  -DCMAKE_C_COMPILER="$(command -v clang)" -DCMAKE_CXX_COMPILER="$(command -v clang++)" \
  -DQVX_UNITY=OFF -DQVX_PCH=ON -DQVX_HEADER_CHECK=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1
build_without_warnings "$ROOT/build/test"
configure_release
build_without_warnings "$ROOT/build/release"
bash "$ROOT/scripts/smoke.sh" "$ROOT/build/release/bin/VyDesigner"
cd "$ROOT/build/test"
# Two tests more than there are cores: the Xvfb runs spend much of their time waiting for the
# program's windows, and the large test programs run as shards that fill those gaps.
ctest --output-on-failure --parallel "$((JOBS + 2))" --timeout 1200

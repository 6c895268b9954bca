#!/usr/bin/env bash
# Script interpreter beside CPython on the same machine, in one run: the recursive Fibonacci(25)
# and the loop "for i := 1 to 1000000 do s := s + i mod 7", each compiled from source before the
# timed region (bench_ScriptCompiler's FromSource cases) against the same Python function timed
# with timeit. Each side reports the best of several repeats; the ratio is script / CPython.
#
#   bash bench/script_vs_cpython.sh [REPEATS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/env.sh"
REPEATS="${1:-7}"
BUILD="$ROOT/build/bench"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQVX_TESTS=OFF -DQVX_BENCH=ON >/dev/null
cmake --build "$BUILD" -j3 --target bench_ScriptCompiler >/dev/null

JSON="$(mktemp)"
trap 'rm -f "$JSON"' EXIT
"$BUILD/bench/bench_ScriptCompiler" --benchmark_filter='FromSource' --benchmark_repetitions="$REPEATS" \
    --benchmark_format=json --benchmark_out="$JSON" --benchmark_out_format=json >/dev/null

python3 - "$JSON" "$REPEATS" <<'EOF'
import json
import platform
import sys
import timeit


def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


def loop():
    s = 0
    for i in range(1, 1000001):
        s = s + i % 7
    return s


assert fib(25) == 75025 and loop() == 2999998
repeats = int(sys.argv[2])
python = {
    "BM_RecursiveFibonacci25FromSource": min(timeit.repeat(lambda: fib(25), number=1, repeat=repeats)),
    "BM_ForLoopModSumFromSource": min(timeit.repeat(loop, number=1, repeat=repeats)),
}
script = {}
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run.get("run_type") != "iteration":
        continue
    seconds = run["real_time"] * scale[run["time_unit"]]
    name = run["run_name"]
    script[name] = min(script.get(name, seconds), seconds)

print(f"CPython {platform.python_version()}, best of {repeats}")
print(f"{'case':<36}{'script ms':>12}{'CPython ms':>12}{'ratio':>8}")
for name, label in (("BM_RecursiveFibonacci25FromSource", "Fibonacci(25), recursive"),
                    ("BM_ForLoopModSumFromSource", "for 1..1000000: s := s + i mod 7")):
    print(f"{label:<36}{script[name] * 1e3:>12.2f}{python[name] * 1e3:>12.2f}{script[name] / python[name]:>8.2f}")
EOF

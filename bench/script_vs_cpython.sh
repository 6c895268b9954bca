#!/usr/bin/env bash
# Script interpreter beside CPython on the same machine, in one run: the recursive Fibonacci(25)
# and the loop "for i := 1 to 1000000 do s := s + i mod 7", each compiled from source before the
# timed region (bench_ScriptCompiler's FromSource cases) against the same Python function timed
# with timeit. Each side reports the best of several repeats; the ratio is script / CPython.
#
#   bash bench/script_vs_cpython.sh [REPEATS]
#
# The benchmark is built in the Release tree build/rel (QVX_BENCH_BUILD names another) with
# QVX_BENCH_JOBS parallel jobs (2 by default). Pin the whole run to one core (taskset -c N) so
# that both sides run on the same core.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/env.sh"
REPEATS="${1:-7}"
BUILD="${QVX_BENCH_BUILD:-$ROOT/build/rel}"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQVX_SANITIZE=OFF -DQVX_TESTS=OFF -DQVX_BENCH=ON >/dev/null
cmake --build "$BUILD" --parallel "${QVX_BENCH_JOBS:-2}" --target bench_ScriptCompiler >/dev/null

JSON="$(mktemp)"
trap 'rm -f "$JSON"' EXIT
"$BUILD/bench/bench_ScriptCompiler" --benchmark_filter='FromSource' --benchmark_repetitions="$REPEATS" \
    --benchmark_format=json --benchmark_out="$JSON" --benchmark_out_format=json >/dev/null

python3 - "$JSON" "$REPEATS" <<'EOF'
import json
import platform
import sys
import time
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
cases = {"BM_RecursiveFibonacci25FromSource": lambda: fib(25), "BM_ForLoopModSumFromSource": loop}
# Wall time is what the comparison is about; processor time beside it tells, on a machine that
# other work shares, how much of a wall figure is waiting for the core.
python = {name: min(timeit.repeat(case, number=1, repeat=repeats)) for name, case in cases.items()}
python_cpu = {name: min(timeit.Timer(case, timer=time.process_time).repeat(number=1, repeat=repeats))
              for name, case in cases.items()}
script = {}
script_cpu = {}
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run.get("run_type") != "iteration":
        continue
    name = run["run_name"]
    for key, table in (("real_time", script), ("cpu_time", script_cpu)):
        seconds = run[key] * scale[run["time_unit"]]
        table[name] = min(table.get(name, seconds), seconds)

print(f"CPython {platform.python_version()}, best of {repeats}")
print(f"{'case':<36}{'script ms':>12}{'CPython ms':>12}{'ratio':>8}{'CPU ratio':>11}")
for name, label in (("BM_RecursiveFibonacci25FromSource", "Fibonacci(25), recursive"),
                    ("BM_ForLoopModSumFromSource", "for 1..1000000: s := s + i mod 7")):
    print(f"{label:<36}{script[name] * 1e3:>12.2f}{python[name] * 1e3:>12.2f}{script[name] / python[name]:>8.2f}"
          f"{script_cpu[name] / python_cpu[name]:>11.2f}")
EOF

#!/usr/bin/env bash
# Builds one libFuzzer target with clang (in build/fuzz, optimised, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for SECONDS over a scratch copy of its seeds, so that
# anyone can repeat a run. The seeds in the tree are never changed.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#
# Targets, their seeds and their longest inputs: fuzz/targets.list.
# Prints libFuzzer's last stats line (executions, coverage) and every finding; a finding is kept
# under build/fuzz/findings/TARGET/ and the script exits non-zero. QVX_FUZZ_JOBS sets the build's
# parallelism (3 by default: the machine is usually shared).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

usage() {
  sed -n '2,/^set -euo/{/^set -euo/!p}' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
  exit 2
}
[ $# -ge 2 ] || usage
target=$1
seconds=$2
shift 2
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

# The target's line of fuzz/targets.list: seed folder and longest input.
line="$(awk -v t="$target" '$1 == t { print $2, $3 }' "$ROOT/fuzz/targets.list")"
if [ -z "$line" ]; then
  echo "unknown target: $target (see fuzz/targets.list)" >&2
  usage
fi
read -r seed_dir max_len <<<"$line"
seeds=("$seed_dir")

bash "$ROOT/scripts/install-deps.sh"
build="$ROOT/build/fuzz"
mkdir -p "$build"
# Runs of several targets may start together: two builds in one folder at once leave stale
# objects behind, so the configure and build steps take turns.
(
  flock 9
  if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQVX_FUZZ=ON -DQVX_SANITIZE=ON -DQVX_TESTS=OFF
  fi
  cmake --build "$build" --target "$target" --parallel "${QVX_FUZZ_JOBS:-3}"
) 9>"$build/.build.lock"

corpus="$(mktemp -d "${TMPDIR:-/tmp}/qvx-$target.XXXXXX")"
trap 'rm -rf "$corpus"' EXIT
count=0
for dir in "${seeds[@]}"; do
  while IFS= read -r -d '' file; do
    # Flattened: seeds of subfolders (saved findings) keep a distinct name.
    rel="${file#"$ROOT/$dir/"}"
    cp "$file" "$corpus/${rel//\//_}"
    count=$((count + 1))
  done < <(find "$ROOT/$dir" -type f -print0)
done
echo "$target: $count seeds, $seconds s"

findings="$build/findings/$target"
mkdir -p "$findings"
log="$build/findings/$target.log"
status=0
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
"$build/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096 \
  -artifact_prefix="$findings/" -print_final_stats=1 "$@" "$corpus" >"$log" 2>&1 || status=$?

echo "--- last stats line"
grep -E '^#[0-9]+' "$log" | tail -n 1 || true
grep -E '^stat::number_of_executed_units' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "--- finding (exit $status); log: $log"
  grep -E 'ERROR: |SUMMARY: |Test unit written to|deadly signal|timeout' "$log" || tail -n 30 "$log"
else
  echo "--- no finding; log: $log"
fi
exit "$status"

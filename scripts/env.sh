# Shared build settings of the two commands. Sourced, not run.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Every core unless the caller names a number (a shared machine).
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# The compiler cache lives outside the clone so that fresh clones on this machine reuse it.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/qvx-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-10G}"
# Precompiled headers are only cacheable with these relaxations.
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_BASEDIR="$ROOT"
# Clones and worktrees in other folders share the cached objects: the build folder's own path
# is left out of the hash (it only names the folder in the debug information).
export CCACHE_NOHASHDIR=1

# The release program as users build it (the start command): the system's default compiler,
# optimised, no tests. The benchmarks are configured in the same tree, as they measure what users
# run; the test command builds them there too.
configure_release() {
  cmake -S "$ROOT" -B "$ROOT/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQVX_TESTS=OFF -DQVX_BENCH=ON
}

# Builds the tree in $1 (targets after it, or all), its log kept beside it; any compiler warning
# fails, the libraries' -Werror aside: this also holds the tests, benchmarks and fuzz harnesses
# to it.
build_without_warnings() {
  local dir="$1"
  shift
  local log="$dir/build.log"
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$dir" --parallel "$JOBS" "${targets[@]}" 2>&1 | tee "$log"
  if grep -q "warning:" "$log"; then
    echo "The build in $dir gave compiler warnings:" >&2
    grep "warning:" "$log" | sort -u >&2
    return 1
  fi
}

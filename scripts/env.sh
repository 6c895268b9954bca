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

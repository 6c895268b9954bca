#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts the designer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$ROOT/scripts/install-deps.sh"
configure_release
cmake --build "$ROOT/build/release" --parallel "$JOBS" --target VyDesigner
exec "$ROOT/build/release/bin/VyDesigner"

#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options go to the game; try --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
. "$root/tools/setup.sh"

build release
step "Starting Fizzmere"
exec "$root/build/release/bin/fizzmere" "$@"

#!/usr/bin/env bash
# run.sh DRIVER SCRIPT: plays one scenario on a data folder of its own. A line "## restart [OPTION...]" ends one run of
# the game and starts the next, with those options, on the same folder.
set -euo pipefail
driver=$1
script=$(realpath "$2")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

csplit --quiet --prefix=run- "$script" '/^## restart/' '{*}'
for run in run-*; do
  sed -n '1s/^## restart//p' "$run" | xargs "$driver" --data-dir data "$run"
done

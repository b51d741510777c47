#!/usr/bin/env bash
# run.sh DRIVER [FOLDER]: records what a player hears in music.drive and effects.drive, each on a data folder of its
# own, and measures it with sox (measure.py): no sample clips, each looped track passes its seam with no step larger
# than the music's own, and every sound the game began is heard. The recordings stay in FOLDER when one is given.
set -euo pipefail
driver=$(realpath "$1")
here=$(realpath "$(dirname "$0")")
assets=$(realpath "$(dirname "$driver")/../assets")
command -v sox >/dev/null || { echo "sox is not installed (tools/packages.txt)" >&2; exit 1; }
if [[ $# -ge 2 ]]; then
  mkdir -p "$2"
  folder=$(realpath "$2")
else
  folder=$(mktemp -d)
  trap 'rm -rf "$folder"' EXIT
fi
cd "$folder"
for script in music effects taps; do
  rm -rf "data-$script"
  "$driver" --data-dir "data-$script" --no-draw "$here/$script.drive"
done
python3 "$here/measure.py" "$folder" "$assets"

#!/usr/bin/env bash
# readme-shots.sh [DRIVER]: takes the README's pictures again, in docs/screenshots/, from one new player's game: the
# map after the story, the second level in play, and its result. DRIVER defaults to the release build's, which
# ./run.sh makes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
driver=$(realpath "${1:-$root/build/release/bin/fizzmere-drive}")
out="$root/docs/screenshots"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat > "$scratch/script" <<EOF
story
wait LevelStartView
settle
back
settle
screenshot $out/map.png
tap-level 2
wait LevelStartView
settle
tap LevelStartView/Play
play 4
frames 60
screenshot $out/level.png
play
wait Next 60
frames 360
screenshot $out/result.png
tap Next
wait LevelStartView
settle
quit
EOF
cd "$scratch"
"$driver" --mute --size 270x480 --data-dir data script
echo "Saved map.png, level.png and result.png in $out"

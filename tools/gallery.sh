#!/usr/bin/env bash
# gallery.sh FOLDER [DRIVER]: screenshots of every view and every sample level at three screen sizes, for looking at.
# Each picture comes from a run of its own on a fresh data folder, so one that fails leaves the others; the failures
# are listed at the end. DRIVER defaults to the release build's, which ./run.sh makes.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: gallery.sh FOLDER [DRIVER]}")
driver=$(realpath "${2:-$root/build/release/bin/fizzmere-drive}")
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

views=$(cd "$root/assets" && ls -- Views/*.template PlatformAuthentication/*View.template SpecialOffers/*View.template Views/UserSupport/*View.template | sed 's/^.*\///; s/\.template$//')
levels=$(ls "$root/assets/Levels" | grep -c '^Level[0-9]*\.asset$')
failures=()
# Views that only a level or the story opens, and that the shots below take there.
flown="GameView LevelObjectiveView OutOfMovesView PauseMenuView StoryIntroView"
# The levels open from the map of a player who has seen the story, which ends on the next level's start view.
played=$'story\nwait LevelStartView\nsettle\n'

# shoot NAME SIZE SCRIPT: runs the script, which saves the picture as $picture.
shoot() {
  local name=$1 size=$2 script=$3 picture="$out/$1-$2.png"
  printf '%s\n' "${script//\$picture/$picture}" > "$scratch/script"
  rm -rf "$scratch/data"
  if ! (cd "$scratch" && timeout 300 "$driver" --mute --size "$size" --data-dir data script > log 2>&1); then
    failures+=("$name at $size: $(grep -m1 -v '^Velmora' "$scratch/log" | cut -c1-160)")
  fi
}

for size in 540x960 540x1170 1280x720; do
  shoot story "$size" $'wait StoryIntroView\nframes 120\nscreenshot $picture\nquit'
  shoot map "$size" "$played"$'back\nsettle\nscreenshot $picture\nquit'
  for view in $views; do
    [[ " $flown " == *" $view "* ]] && continue
    shoot "$view" "$size" "$played"$'back\nsettle\nshow '"$view"$'\nframes 60\nscreenshot $picture\nquit'
  done
  shoot level-start "$size" "$played"$'screenshot $picture\nquit'
  shoot pause "$size" "$played"$'back\nsettle\nopen-level 24\nframes 300\nsettle\nback\nwait PauseMenuView\nsettle\nscreenshot $picture\nquit'
  shoot out-of-moves "$size" "$played"$'back\nsettle\nopen-level 24\nframes 300\nsettle\nplay badly\nwait OutOfMovesView 120\nsettle\nscreenshot $picture\nquit'
  shoot notice "$size" "$played"$'back\nsettle\nopen-level 6\nframes 240\ntap-booster BoosterClearSingle\nframes 30\ntap-cell 0 -1\nframes 220\nscreenshot $picture\nquit'
  shoot result "$size" "$played"$'back\nsettle\nopen-level 24\nframes 300\nsettle\nplay\nwait Next 90\nframes 120\nscreenshot $picture\nquit'
  for level in $(seq 1 "$levels"); do
    shoot "level-$level" "$size" "$played"$'back\nsettle\nopen-level '"$level"$'\nframes 240\nscreenshot $picture\nquit'
  done
done

echo "Saved $(ls "$out" | wc -l) pictures in $out"
if [ ${#failures[@]} -gt 0 ]; then
  printf 'Not taken:\n'
  printf '  %s\n' "${failures[@]}"
fi

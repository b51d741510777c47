#!/usr/bin/env bash
# gallery.sh FOLDER [DRIVER]: screenshots of every view and every sample level at three screen sizes, for looking at.
# Each picture comes from a run of its own on a fresh copy of a player who has seen the story, so one that fails
# leaves the others; the failures are listed at the end. DRIVER defaults to the release build's, which ./run.sh makes.
# GALLERY_LANGUAGE=de takes the pictures in German (their names end in -de); GALLERY_SIZES and GALLERY_ONLY (patterns
# of picture names, such as "map-* story*") narrow the set; GALLERY_JOBS runs that many at once (3).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: gallery.sh FOLDER [DRIVER]}")
driver=$(realpath "${2:-$root/build/release/bin/fizzmere-drive}")
sizes=${GALLERY_SIZES:-540x960 540x1170 1280x720}
only=${GALLERY_ONLY:-*}
jobs=${GALLERY_JOBS:-3}
language=${GALLERY_LANGUAGE:-en}
suffix=$([ "$language" = en ] || echo "-$language")
case $language in
    en) locale=en_US.UTF-8 ;;
    de) locale=de_DE.UTF-8 ;;
    *) echo "gallery.sh: no language $language (en or de)" >&2; exit 2 ;;
esac
mkdir -p "$out"
started=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$started"' EXIT

# Every view that has a template of its own, wherever its feature keeps it.
# A view whose name another folder's view shares goes by its folder too, as "InAppPurchase/ProgressView".
views=$(cd "$root/assets" && { ls Views/*.template; find . -path ./Views -prune -o -name '*View.template' -print; find Views -mindepth 2 -name '*View.template'; } |
    grep -v '/MainMapView\.template$' | sed 's/^\.\///; s/\.template$//' |
    awk -F/ '{ name[NR] = $NF; path[NR] = $0; count[$NF]++ }
        END { for (i = 1; i <= NR; i++) print (count[name[i]] > 1 && path[i] !~ /^Views\/[^\/]*$/) ? path[i] : name[i] }' | sort -u)
levels=$(ls "$root/assets/Levels" | grep -c '^Level[0-9]*\.asset$')
# Views that only a level or the story opens, and that the shots below take there.
flown="GameView LevelObjectiveView OutOfMovesView PauseMenuView StoryIntroView StoryOutroView BoardView EventView"
# Views that hand out what they show and close by themselves, with the frames after which their rewards are on show.
fleeting="RewardView:0 GiveRewardsView:42"
# From the saved player back on the map, with the next level's start view closed.
played=$'wait LevelStartView\nsettle\nback\nsettle\n'

run() {
    (cd "$1" && LC_ALL=$locale timeout 300 "$driver" --mute --size "$2" --data-dir data script > log 2>&1)
}

# shoot NAME SIZE SCRIPT: runs the script on a copy of the size's saved player; the script saves $picture.
shoot() {
    local name=$1 size=$2 script=$3 picture="$out/${1//\//-}-$2$suffix.png" place
    place=$(mktemp -d -p "$scratch")
    printf '%s\n' "${script//\$picture/$picture}" > "$place/script"
    # The story's pictures are a new player's.
    [[ $name == story* ]] || cp -r "$scratch/player-$size" "$place/data"
    if ! run "$place" "$size"; then
        echo "$name at $size: $(grep -v '^Velmora' "$place/log" | head -2 | cut -c1-160 | paste -sd ' ')" > "$place/failed"
        mv "$place/failed" "$scratch/failed-$name-$size"
    fi
    rm -rf "$place"
}

# queue NAME SIZE SCRIPT: shoots in the background, at most $jobs at once.
queue() {
    local pattern patterns wanted=
    read -ra patterns <<< "$only"
    for pattern in "${patterns[@]}"; do
        # shellcheck disable=SC2053
        [[ "$1-$2" == $pattern ]] && wanted=yes
    done
    [ -n "$wanted" ] || return 0
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    shoot "$@" &
}

for size in $sizes; do
    # The player who has seen the story, which ends on the next level's start view; the story itself is a picture.
    mkdir -p "$scratch/story-$size"
    printf '%s\n' 'story' 'wait LevelStartView' 'settle' 'quit' > "$scratch/story-$size/script"
    run "$scratch/story-$size" "$size" || { echo "gallery.sh: the story did not play at $size" >&2; exit 1; }
    mv "$scratch/story-$size/data" "$scratch/player-$size"
    rm -rf "$scratch/story-$size"
done

for size in $sizes; do
    # Once the intro's panel with its buttons has come in.
    queue story "$size" $'wait StoryIntroView 60\nframes 600\nscreenshot $picture\nquit'
    queue story-end "$size" $'story outro\nframes 180\nscreenshot $picture\nquit'
    queue map "$size" "$played"$'screenshot $picture\nquit'
    for view in $views; do
        [[ " $flown " == *" $view "* ]] && continue
        frames=60
        [[ " $fleeting " =~ \ $view:([0-9]+) ]] && frames=${BASH_REMATCH[1]}
        queue "$view" "$size" "$played"$'show '"$view"$'\nframes '"$frames"$'\nscreenshot $picture\nquit'
    done
    queue EventView "$size" "$played"$'inspect-events\nsettle\nscreenshot $picture\nquit'
    queue level-start "$size" $'wait LevelStartView\nsettle\nscreenshot $picture\nquit'
    queue pause "$size" "$played"$'open-level 24\nframes 300\nsettle\nback\nwait PauseMenuView\nsettle\nscreenshot $picture\nquit'
    queue out-of-moves "$size" "$played"$'open-level 24\nframes 300\nsettle\nplay badly\nwait OutOfMovesView 120\nsettle\nscreenshot $picture\nquit'
    queue notice "$size" "$played"$'open-level 6\nframes 240\ntap-booster BoosterClearSingle\nframes 30\ntap-cell 0 -1\nframes 220\nscreenshot $picture\nquit'
    queue result "$size" "$played"$'open-level 24\nframes 300\nsettle\nplay\nwait Next 90\nframes 120\nscreenshot $picture\nquit'
    for level in $(seq 1 "$levels"); do
        queue "level-$level" "$size" "$played"$'open-level '"$level"$'\nframes 240\nscreenshot $picture\nquit'
    done
done
wait

echo "Saved $(find "$out" -name "*$suffix.png" -newer "$started" | wc -l) pictures in $out"
failures=$(cat "$scratch"/failed-* 2> /dev/null)
if [ -n "$failures" ]; then
    printf 'Not taken:\n'
    printf '%s\n' "$failures" | sed 's/^/  /'
fi

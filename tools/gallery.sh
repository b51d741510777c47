#!/usr/bin/env bash
# gallery.sh FOLDER [DRIVER]: screenshots of every view and every sample level at three screen sizes, for looking at.
# Each picture comes from a run of its own on a fresh copy of a player who has seen the story, so one that fails
# leaves the others; the failures are listed at the end, and then the script fails. A view that is not on the screen
# once `show` has shown it, as one that closes by itself at once, is such a failure. DRIVER defaults to the release
# build's, which ./run.sh makes.
# GALLERY_LANGUAGE=de takes the pictures in German (their names end in -de); GALLERY_SIZES and GALLERY_ONLY (patterns
# of picture names, such as "map-* story*") narrow the set; GALLERY_JOBS runs that many at once (3). An event's levels
# are named after the level, as level-DailyQuest1-540x960.png, and played in a row, so that a level that fails leaves
# out the rest of its event.
# TournamentSelectView, TournamentMapView (with TournamentViewButtons on it) and the pictures named online-* show what
# the stand-in backend serves: its sample schedule of every live feature, rivals and standings. GALLERY_BACKEND names
# its program, fizzmere-backend beside the driver or in the online build (./run.sh --online) unless set. Its clock is
# held, so that its features and rivals stand where the script puts them however slowly the machine runs.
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
backend=$(realpath -m "${GALLERY_BACKEND:-$(dirname "$driver")/fizzmere-backend}")
[[ -n ${GALLERY_BACKEND:-} || -x $backend ]] || backend=$root/build/online/bin/fizzmere-backend
mkdir -p "$out"
started=$(mktemp)
scratch=$(mktemp -d)
backend_processes=
trap '[[ -z $backend_processes ]] || kill $backend_processes 2>/dev/null; rm -rf "$scratch" "$started"' EXIT
# An interruption ends the backends too.
trap 'exit 1' INT TERM HUP PIPE

# Every view that has a template of its own, wherever its feature keeps it.
# A view whose name another folder's view shares goes by its folder too, as "InAppPurchase/ProgressView".
views=$(cd "$root/assets" && { ls Views/*.template; find . -path ./Views -prune -o -name '*View.template' -print; find Views -mindepth 2 -name '*View.template'; } |
    grep -v '/MainMapView\.template$' | sed 's/^\.\///; s/\.template$//' |
    awk -F/ '{ name[NR] = $NF; path[NR] = $0; count[$NF]++ }
        END { for (i = 1; i <= NR; i++) print (count[name[i]] > 1 && path[i] !~ /^Views\/[^\/]*$/) ? path[i] : name[i] }' | sort -u)
levels=$(ls "$root/assets/Levels" | grep -c '^Level[0-9]*\.asset$')
# Views that only a level or the story opens, and that the shots below take there, and the tournament's, which show
# what the backend serves and are taken online (TournamentViewButtons on TournamentMapView).
online_views="TournamentSelectView TournamentMapView"
# Those that a player who has joined the tournament sees.
joined_views="TournamentMapView online-TournamentLeaderboardView"
# That of the main map with every live feature that the backend serves.
busy_views="online-map"
flown="GameView LevelObjectiveView OutOfMovesView PauseMenuView StoryIntroView StoryOutroView BoardView EventView"
flown+=" $online_views TournamentViewButtons"
# Views that hand out what they show and close by themselves, with the frames after which their rewards are on show.
fleeting="RewardView:0 GiveRewardsView:42 AddToInventoryView:20"
# Views that show what a player further on has, with the level that such a player has reached: the booster bar, which
# the sample's bomb and rocket fly into, holds only the boosters that the player has unlocked, the bomb from level 12.
further_on="AddToInventoryView:12"
# From the saved player back on the map, with the next level's start view closed.
played=$'wait LevelStartView\nsettle\nback\nsettle\n'

# run FOLDER SIZE: runs FOLDER/script on FOLDER/data, offline, for at most $limit seconds.
limit=300
run() {
    (cd "$1" && LC_ALL=$locale timeout "$limit" "$driver" --mute --size "$2" --data-dir data script > log 2>&1)
}

# run_online FOLDER SIZE: the same against the size's stand-in backend.
run_online() {
    (eval "$(grep '^export ' "$scratch/backend-$2.out")" && run "$@")
}

# run_climb FOLDER SIZE: the same against the size's backend of the one-life challenge's climb.
run_climb() {
    (eval "$(grep '^export ' "$scratch/backend-climb-$2.out")" && run "$@")
}

# shoot NAME SIZE SCRIPT [PLAYER]: runs the script on a copy of the size's saved player, online for the tournament's
# views and online-*; the script saves $picture. PLAYER names another saved player, online if its name begins so, for
# an event's levels, which are played in a row and take longer.
shoot() {
    local name=$1 size=$2 script=$3 picture="$out/${1//\//-}-$2$suffix.png" place player=player runner=run
    local limit=$limit
    [[ " $online_views " == *" $name "* || $name == online-* ]] && player=online runner=run_online
    [[ " $joined_views " == *" $name "* ]] && player=online-joined
    [[ " $busy_views " == *" $name "* ]] && player=busy
    if [[ -n ${4:-} ]]; then
        player=$4 limit=900 runner=run
        [[ $player == online* ]] && runner=run_online
        [[ $player == climb ]] && runner=run_climb
    fi
    place=$(mktemp -d -p "$scratch")
    # An event's levels come one after another in one run, each saved as $level(NAME).
    printf '%s\n' "${script//\$picture/$picture}" |
        sed "s#\\\$level(\([A-Za-z0-9]*\))#$out/level-\\1-$2$suffix.png#g" > "$place/script"
    # The story's pictures are a new player's.
    [[ $name == story* ]] || cp -r "$scratch/$player-$size" "$place/data"
    if ! $runner "$place" "$size"; then
        echo "$name at $size: $(grep -v '^Velmora' "$place/log" | head -2 | cut -c1-160 | paste -sd ' ')" > "$place/failed"
        mv "$place/failed" "$scratch/failed-$name-$size"
    fi
    rm -rf "$place"
}

# wanted NAME-SIZE: whether GALLERY_ONLY takes that picture.
wanted() {
    local pattern patterns
    read -ra patterns <<< "$only"
    for pattern in "${patterns[@]}"; do
        # shellcheck disable=SC2053
        [[ $1 == $pattern ]] && return 0
    done
    return 1
}

# queue NAME SIZE SCRIPT [PLAYER]: shoots in the background, at most $jobs at once.
queue() {
    wanted "$1-$2" || return 0
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    shoot "$@" &
}

# wanted_levels SIZE LEVELS: whether GALLERY_ONLY takes the picture of any of the levels at that size.
wanted_levels() {
    local level
    for level in $2; do
        wanted "level-$level-$1" && return 0
    done
    return 1
}

# queue_levels NAME SIZE PLAYER LEVELS SCRIPT: an event's levels in a row, as queue does, if GALLERY_ONLY takes the
# picture of any of them, which are named level-NAME-SIZE after the level's own name.
queue_levels() {
    wanted_levels "$2" "$4" || return 0
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    shoot "$1" "$2" "$5" "$3" &
}

for size in $sizes; do
    # The player who has seen the story, which ends on the next level's start view; the story itself is a picture.
    mkdir -p "$scratch/story-$size"
    printf '%s\n' 'story' 'wait LevelStartView' 'settle' 'quit' > "$scratch/story-$size/script"
    run "$scratch/story-$size" "$size" || { echo "gallery.sh: the story did not play at $size" >&2; exit 1; }
    mv "$scratch/story-$size/data" "$scratch/player-$size"
    rm -rf "$scratch/story-$size"
done

# backend_start SIZE [SCHEDULE]: a stand-in backend for the size's players alone, who are one device to it, as every
# size's saved player is the same run of the driver. Its clock is held ten minutes into its schedule, where every
# feature of the sample has begun and the tournament's period still takes players. SIZE may have a prefix, for a
# second backend of the size, of another SCHEDULE when one is named.
backend_start() {
    local output="$scratch/backend-$1.out"
    # Not a job of this shell, which waits for its shots alone.
    ("$backend" --configuration "$root/assets/Configuration/configuration" \
        --schedule "${2:-$root/tools/backend/schedule.json}" --utc "2026-01-15 12:00:00" --hold-clock > "$output" 2>&1 &
        echo $! > "$scratch/backend-$1.pid")
    backend_processes+=" $(cat "$scratch/backend-$1.pid")"
    for _ in $(seq 100); do
        grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' "$output" && return 0
        sleep 0.1
    done
    echo "The stand-in backend did not start for $1: $(head -2 "$output" | paste -sd ' ')" > "$scratch/failed-backend-$1"
    return 1
}

# skip_backend SIZE SECONDS [RUNNER]: moves the held clock of the size's backend on, or of the backend that RUNNER
# (run_online) plays against.
skip_backend() {
    local runner=${3:-run_online}
    mkdir -p "$scratch/skip-$runner-$1"
    printf '%s\n' "backend-skip $2" quit > "$scratch/skip-$runner-$1/script"
    $runner "$scratch/skip-$runner-$1" "$1" && return 0
    echo "The stand-in backend's clock did not move for $1" > "$scratch/failed-clock-$runner-$1"
    return 1
}

# prepare RUNNER FROM TO SIZE SCRIPT: plays the script with run or run_online on a copy of the saved player FROM, and
# saves it as TO.
prepare() {
    local runner=$1
    shift
    local place="$scratch/prepare-$2"
    mkdir -p "$place"
    cp -r "$scratch/$1" "$place/data"
    printf '%s\n' "$4" > "$place/script"
    if ! $runner "$place" "$3"; then
        echo "The $2 player was not made: $(grep -v '^Velmora' "$place/log" | head -2 | paste -sd ' ')" > "$scratch/failed-$2"
        return 1
    fi
    mv "$place/data" "$scratch/$2"
}

# The main map with every live feature's button, timer and rivals, and the star tournament's standings from its
# button there; and the tournament's choice of a rank, then its map with the next player to beat, and its standings,
# as the first Bronze tournament of a player who has just joined shows them. The rivals have played five minutes more
# when the pictures are taken.
online_map=$'wait MainMapView 60\nframes 200\nclose-popups\nsettle\n'
unlocked=$'wait MainMapView 60\nclose-popups-until TournamentUnlockedView/Continue 90\nsettle\n'
unlocked+=$'tap TournamentUnlockedView/Continue\nwait TournamentSelectView\nsettle\n'
tournament=$online_map$'tap MainMapButtonsView/Tournament\nwait TournamentSelectView\nsettle\n'
join=$'tap RankBronze/Join/Button\nwait TournamentTutorialView\nsettle\ntap TournamentTutorialView/Next\nframes 30\n'
join+=$'tap TournamentTutorialView/Next\nframes 30\ntap TournamentTutorialView/Next\n'
tournament_map=$online_map$'tap MainMapButtonsView/Tournament\n'
# A player of level 12 who joins the VIP club through the store and then wins that level online, which starts the
# special offers and the piggy bank, beside the features that run from the sample schedule's start, such as the heist.
# The bonus drops' button waits for a saved state in which their explanation was seen, which no play gives: the
# driver merges that mark as the saved state of a player's earlier game brings it.
# The hot streak's coffee pot there, with its first tier's badge and about a day to run, is the device's own first
# streak, with the game's configured tiers of free boosters, which the online player of level 10 started on the map.
# The schedule's streak of spare moves waits until that one has run out, as a player runs one streak at a time.
busy=$'wait MainMapView 60\nframes 200\nclose-popups\nsettle\nskip-to-level 12\nbonus-drops explained\n'
busy+=$'tap CurrencyOverlay/Coins\nwait ShopView\n'
busy+=$'settle\ntap ShopView/Vip\nwait VipProgramNotSubscriberView\nsettle\nstore answer approve\n'
busy+=$'tap VipProgramNotSubscriberView/Buy\nwait VipProgramSubscriberView\nsettle\ntap VipProgramSubscriberView/Claim/Button\n'
busy+=$'frames 240\nsettle\ntap VipProgramSubscriberView/Close\nsettle\ntap ShopView/Close\nsettle\n'
busy+=$'open-level 12\nframes 300\nsettle\nplay\nwait Next 90\nframes 120\ntap Next\nwait MainMapView 60\nframes 300\n'
busy+=$'close-popups\nsettle\nframes 300\nclose-popups\nsettle\nquit'
in_tournament=$'wait TournamentMapView\nwait LevelStartView\nsettle\nback\nsettle\n'

# board NAME: from a level's start view to its board, as the player sees it once its goals are dismissed.
board() {
    printf 'tap LevelStartView/Play\nwait LevelObjectiveView\nsettle\ntap LevelObjectiveView/Dismiss\nframes 240\n'
    printf 'screenshot $level(%s)\n' "$1"
}
# win BUYS: plays the board to its end, buying five more moves for coins that many times, as the level needs.
win() {
    printf 'play\n'
    for ((buy = 0; buy < $1; buy++)); do
        printf 'wait OutOfMovesView 60\nsettle\ntap OutOfMovesView/Buy\nsettle\nplay\n'
    done
}
# The gate's three levels, each from the gate's own view, which its dot on the map opens; a win gives a key, and the
# next level may be played some minutes later. First the tournaments' unlock, which a player on the way to the gate
# has met, leads to their map, which has nothing to show offline, and back.
gate=$'close-popups-until TournamentUnlockedView/Continue 90\nsettle\ntap TournamentUnlockedView/Continue\n'
gate+=$'wait TournamentMapView\nsettle\nback\nwait MessageBoxView\nsettle\ntap MessageBoxView/Button1\nframes 120\n'
gate+=$'close-popups\nsettle\ntap-gate\nwait GateView/Play\nsettle\ntap GateView/Play\nwait LevelStartView\nsettle\n'
gate+="$(board Gate1Level1)"$'\n'"$(win 2)"$'\nwait Next 60\nframes 120\ntap Next\nwait MainMapView\nsettle\n'
gate+=$'skip 300\nframes 30\nsettle\ntap-gate\nwait GateView/Play\nsettle\ntap GateView/Play\nwait LevelStartView\nsettle\n'
gate+="$(board Gate1Level2)"$'\n'"$(win 0)"$'\nwait Next 60\nframes 120\ntap Next\nwait MainMapView\nsettle\n'
gate+=$'skip 300\nframes 30\nsettle\ntap-gate\nwait GateView/Play\nsettle\ntap GateView/Play\nwait LevelStartView\nsettle\n'
gate+="$(board Gate1Level3)"$'\nquit'
# The daily quests, one a day from the quest path of a player past level 6, whose challenge began on the map without
# the head start that pays the first quest to one who has just won that level.
quests=$'wait MainMapView 60\nclose-popups-until LevelStartView 60\nsettle\nback\nsettle\n'
quests+=$'tap MainMapButtonsView/DailyQuest\nwait DailyQuestView/Play/Go 30\nsettle\n'
for quest in 1 2 3 4 5 6 7; do
    quests+=$'tap DailyQuestView/Play/Go\nwait LevelStartView 30\nsettle\n'"$(board DailyQuest$quest)"$'\n'
    [[ $quest == 7 ]] && break
    quests+="$(win 0)"$'\nwait DailyQuestCompletedView 90\nsettle\ntap DailyQuestCompletedView/Ok\n'
    quests+=$'wait DailyQuestView/Wait/Skip 30\nsettle\nskip 86400\nwait DailyQuestView/Play/Go 10\nsettle\n'
done
quests+='quit'
# The one-life challenge's climb from its start view, which leads to its map: each win walks the avatar on and opens
# the next level.
climb=$'wait FZMHotStreakProgressView/Continue 60\nsettle\ntap FZMHotStreakProgressView/Continue\nsettle\n'
climb+=$'wait PiggyBankTutorialView 60\nsettle\nclose-popups-until OneLifeChallengeStartInfoView/Go 60\nsettle\n'
climb+=$'tap OneLifeChallengeStartInfoView/Go\nwait OneLifeChallengeMapView\nsettle\n'
climb+=$'tap OneLifeChallengeLevelDot/Open\nwait LevelStartView\nsettle\n'
for step in 1 2 3 4 5; do
    climb+="$(board OneLifeChallenge$step)"$'\n'
    [[ $step == 5 ]] && break
    climb+="$(win $((step <= 2)))"$'\nwait OneLifeChallengeLevelResultView/Confirm 60\nsettle\ntap OneLifeChallengeLevelResultView/Confirm\n'
    climb+=$'wait LevelStartView\nsettle\n'
done
climb+='quit'
# The treasure hunt from its map, where each win opens the next level and the last one opens the chest. The first
# hunt's four levels are TreasureHunt1 to 4; a won hunt makes the next season's one tier harder and from the next
# group, whose last level is TreasureHunt6, and the third's second level is TreasureHunt5. Both clocks move on to the
# next season while the game waits in the background, and the map offers the new hunt as the next session starts.
hunt=$online_map$'tap TreasureHuntMapButton\nwait TreasureHuntMapView 60\nsettle\ntap TreasureHuntLevelDot/Open\n'
hunt+=$'wait LevelStartView\nsettle\n'
next_hunt=$'wait TreasureHuntRewardView/Claim 60\nsettle\ntap TreasureHuntRewardView/Claim\nwait MainMapView\nsettle\n'
next_hunt+=$'backend-skip 345600\nbackground\nskip 345600\nforeground\nclose-popups-until TreasureHuntRewardInfoView/Go 120\nsettle\n'
next_hunt+=$'tap TreasureHuntRewardInfoView/Go\nwait TreasureHuntMapView\nsettle\ntap TreasureHuntLevelDot/Open\n'
next_hunt+=$'wait LevelStartView\nsettle\n'
# The levels, by hunt, whose boards the player sees through with five more moves for coins, and how many times.
hunt_continues="2:2:1 2:4:2"
pictured=
round_number=0
for round in "1 2 3 4" "2 4 3 6" "3 5"; do
    ((++round_number))
    ((round_number == 1)) || hunt+=$next_hunt
    for level in $round; do
        hunt+=$'tap LevelStartView/Play\nwait LevelObjectiveView\nsettle\ntap LevelObjectiveView/Dismiss\nframes 240\n'
        [[ " $pictured " == *" $level "* ]] || hunt+="screenshot \$level(TreasureHunt$level)"$'\n'
        pictured+=" $level"
        [[ $level == 5 ]] && break
        [[ " $hunt_continues " =~ \ $round_number:$level:([0-9]+)\  ]] && hunt+="$(win "${BASH_REMATCH[1]}")"$'\n' ||
            hunt+=$'play\n'
        [[ $round == *" $level" ]] || hunt+=$'wait LevelStartView 60\nsettle\n'
    done
done
hunt+='quit'
# paid_win BUYS COINS: as win does, for a player who has COINS; a continue that the coins fall short of opens the shop,
# where a pack of 100 is bought, and the continue follows.
paid_win() {
    local coins=$2
    printf 'play\n'
    for ((buy = 0; buy < $1; buy++)); do
        printf 'wait OutOfMovesView 60\nsettle\ntap OutOfMovesView/Buy\n'
        if ((coins >= 70)); then
            printf 'settle\n'
            ((coins -= 70))
        else
            printf 'wait ShopView\nsettle\nstore answer approve\ntap ShopItemCoinPack1/Buy\nwait RewardView\nsettle\n'
            printf 'frames 200\nsettle\n'
            ((coins += 30))
        fi
        printf 'play\n'
    done
}
# The tournament's levels from its map, which opens the next dot once the win's points have gone. The period chooses
# their group: the sample schedule's second period plays the second group, Tournament2 to 6 and then Tournament1.
# The player's 150 coins pay for a continue on Tournament3 and one on Tournament6, which takes five more.
tournament_levels=$tournament_map$'wait TournamentMapView\nwait LevelStartView\nsettle\n'
for level in 2 3 4 5 6 1; do
    tournament_levels+="$(board Tournament$level)"$'\n'
    [[ $level == 1 ]] && break
    case $level in
        3) tournament_levels+="$(paid_win 1 150)" ;;
        6) tournament_levels+="$(paid_win 6 80)" ;;
        *) tournament_levels+=play ;;
    esac
    tournament_levels+=$'\nwait Next 60\nframes 120\ntap Next\nwait TournamentMapView\nwait LevelStartView\nsettle\n'
done
tournament_levels+='quit'

gate_levels="Gate1Level1 Gate1Level2 Gate1Level3"
quest_levels="DailyQuest1 DailyQuest2 DailyQuest3 DailyQuest4 DailyQuest5 DailyQuest6 DailyQuest7"
climb_levels="OneLifeChallenge1 OneLifeChallenge2 OneLifeChallenge3 OneLifeChallenge4 OneLifeChallenge5"
hunt_levels="TreasureHunt1 TreasureHunt2 TreasureHunt3 TreasureHunt4 TreasureHunt6 TreasureHunt5"
tournament_level_names="Tournament1 Tournament2 Tournament3 Tournament4 Tournament5 Tournament6"
online_levels="$hunt_levels $tournament_level_names"

online_sizes=
online_wanted=
for size in $sizes; do
    for name in $online_views online-map online-StarTournamentLeaderboardView online-TournamentLeaderboardView \
        online-TreasureHuntMapView; do
        wanted "$name-$size" && online_wanted=yes
    done
    wanted_levels "$size" "$online_levels" && online_wanted=yes
done
if [[ -z $online_wanted ]]; then
    :
elif [[ ! -x $backend ]]; then
    echo "No stand-in backend at $backend: build it (./run.sh --online) or name it in GALLERY_BACKEND" > "$scratch/failed-online"
else
    # For each size, a player of level 10 who has met the backend once and taken the tournament's free tickets; the
    # choice of a tournament's rank, which that player has not made yet; and the same player once they have joined
    # Bronze, which the backend remembers for every copy.
    for size in $sizes; do
        backend_start "$size" && skip_backend "$size" 600 &&
            prepare run player-$size level-10-$size "$size" "${played}skip-to-level 10"$'\nquit' &&
            prepare run_online level-10-$size online-$size "$size" "$unlocked"$'back\nsettle\nframes 300\nclose-popups\nquit' ||
            continue
        wanted "TournamentSelectView-$size" && shoot TournamentSelectView "$size" "$tournament"$'screenshot $picture\nquit'
        prepare run_online online-$size online-joined-$size "$size" "$tournament$join$in_tournament"'quit' &&
            skip_backend "$size" 300 && online_sizes+=" $size"
    done
fi

for size in $online_sizes; do
    queue online-StarTournamentLeaderboardView "$size" "$online_map"$'tap StarTournamentMapButton\nwait StarTournamentLeaderboardView 60\nsettle\nscreenshot $picture\nquit'
    # The treasure hunt's map as a player of the running hunt sees it, from its side button.
    queue online-TreasureHuntMapView "$size" "$online_map"$'tap TreasureHuntMapButton\nwait TreasureHuntMapView 60\nframes 60\nsettle\nscreenshot $picture\nquit'
    queue TournamentMapView "$size" "$tournament_map$in_tournament"$'screenshot $picture\nquit'
    queue online-TournamentLeaderboardView "$size" "$tournament_map$in_tournament"$'tap TournamentViewButtons/Standings\nwait TournamentLeaderboardView\nframes 60\nsettle\nscreenshot $picture\nquit'
done

for size in $sizes; do
    # Once the intro's panel with its buttons has come in.
    queue story "$size" $'wait StoryIntroView 60\nframes 600\nscreenshot $picture\nquit'
    queue story-end "$size" $'story outro\nframes 180\nscreenshot $picture\nquit'
    queue map "$size" "$played"$'screenshot $picture\nquit'
    for view in $views; do
        [[ " $flown " == *" $view "* ]] && continue
        frames=60 ahead=
        [[ " $fleeting " =~ \ $view:([0-9]+) ]] && frames=${BASH_REMATCH[1]}
        [[ " $further_on " =~ \ $view:([0-9]+) ]] && ahead="skip-to-level ${BASH_REMATCH[1]}"$'\nsettle\n'
        queue "$view" "$size" "$played$ahead"$'show '"$view"$'\nframes '"$frames"$'\nscreenshot $picture\nquit'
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
    # The gate's player stands at it; the quests' player has passed level 6 and comes back to the map.
    wanted_levels "$size" "$gate_levels" && prepare run player-$size gate-$size "$size" "${played}skip-to-gate"$'\nquit' &&
        queue_levels levels-gate "$size" gate "$gate_levels" "$gate"
    wanted_levels "$size" "$quest_levels" &&
        prepare run player-$size quests-$size "$size" "${played}skip-to-level 7"$'\nquit' &&
        queue_levels levels-daily-quest "$size" quests "$quest_levels" "$quests"
done
wait

# The busy map last, since its player's won level counts in the standings that the other online pictures show.
for size in $online_sizes; do
    wanted "online-map-$size" || continue
    prepare run_online online-$size busy-$size "$size" "$busy" &&
        queue online-map "$size" "$online_map"$'screenshot $picture\nquit'
done
wait

# The events' levels after that, since their wins move the standings and the events' progress too.
for size in $online_sizes; do
    queue_levels levels-tournament "$size" online-joined "$tournament_level_names" "$tournament_levels"
done
wait
# The hunt's last, as it moves the size's backend on by seasons.
for size in $online_sizes; do
    queue_levels levels-treasure-hunt "$size" online "$hunt_levels" "$hunt"
done
# The climb is taken by a player past level 6 on a sample backend of its own, who meets the challenge there as a new
# event. The online player of level 10 does not: the tournament's unlock and the treasure hunt's start come before the
# challenge's among the map's popups, and each ends the map's run of them, so that the challenge waits for a later win.
for size in $sizes; do
    wanted_levels "$size" "$climb_levels" || continue
    if [[ ! -x $backend ]]; then
        echo "No stand-in backend at $backend for the one-life challenge" > "$scratch/failed-climb-$size"
        continue
    fi
    backend_start climb-$size && skip_backend "$size" 600 run_climb &&
        prepare run_climb player-$size climb-$size "$size" "${played}skip-to-level 7"$'\nquit' &&
        queue_levels levels-one-life-challenge "$size" climb "$climb_levels" "$climb"
done
wait

echo "Saved $(find "$out" -name "*$suffix.png" -newer "$started" | wc -l) pictures in $out"
failures=$(cat "$scratch"/failed-* 2> /dev/null)
if [ -n "$failures" ]; then
    printf 'Not taken:\n'
    printf '%s\n' "$failures" | sed 's/^/  /'
    exit 1
fi

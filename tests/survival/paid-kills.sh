#!/usr/bin/env bash
# paid-kills.sh DRIVER [LAUNCHES] [SEED] [online]: a player of the thirteenth level who, in every launch, pays for one
# thing chosen at random and is killed inside that purchase; a last launch pays for one more and quits (VERBOSE=1
# prints each launch, KEEP=1 keeps its folder). A purchase from the store is killed between the store's dialog and its
# end, at a random frame of it or, one in four, the very moment that the store reaches one of its steps; by the store's
# last step before each kill, as the driver prints it, the script counts those that landed inside and fails at one that
# did not. The things are the coin packs of the shop, the VIP Club until it is bought, the piggy bank's paid opening,
# and the boosters of a level's start, which are paid with coins.
# Online, against the stand-in backend with every live feature scheduled, they are also the tournament tickets of the
# ticket shop and the bomb bundle, a special offer of the schedule, bought as it first shows.
#
# The stand-in store's book in the data folder is the truth of what was paid, the coins of a booster pack the truth of
# what was bought with coins. Each next launch, once it has settled, must hold the coins and boosters of the launch
# before, plus the goods of each transaction that the book counts as charged meanwhile (a coin pack's coins, the piggy
# bank's coins as it held them when it was opened, the VIP Club), less the coins of a booster pack that it holds anew;
# it must have left no transaction unconfirmed, and a piggy bank opened for money is empty. Nothing paid is lost, and
# nothing is granted twice.
set -euo pipefail
driver=$(realpath "$1")
launches=${2:-12}
RANDOM=${3:-1}
online=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
shopConfig=$here/../../assets/Configuration/configuration/ShopConfig.json
schedule=$here/../../tools/backend/schedule.json
# shellcheck source=tests/survival/player.sh
source "$here/player.sh"
folder=$(mktemp -d)
backend=
trap '[[ -z $backend ]] || kill "$backend" 2>/dev/null; [[ -n ${KEEP:-} ]] && echo "kept $folder" >&2 || rm -rf "$folder"' EXIT
cd "$folder"

launch=0
fail() { echo "launch $launch: $*" >&2; tail -n 20 log >&2 || true; exit 1; }
field() { sed -n "s/.*\\<$1[= ]\\([0-9a-z]*\\).*/\\1/p" <<<"$2" | head -n 1; }
book=data/store-account/transactions.json
# The tokens and products of the transactions that the store's book counts as charged, one a line.
charged() {
  [[ -f $book ]] || return 0
  jq -r '.transactions[] | select(.state == "paid" or .state == "finished") | "\(.token) \(.productId | sub("^.*\\."; ""))"' "$book"
}
# The coins that a coin pack of the shop holds, by its store product.
packCoins() {
  jq -r --arg product "$1" '[.ShopItems[] | select(.IAPIdentifier == $product) | (.InventoryItems // [])[]
    | select(.Type == "Coin") | .Amount] | add // 0' "$shopConfig"
}
boosterPrice() {
  jq -r --arg item "ShopItem$1" '.ShopItems[] | select(.Identifier == $item) | .CurrencyPrice' "$shopConfig"
}
boosterAmount() { sed -n "s/.*$1:\\([0-9]*\\).*/\\1/p" <<<"$2"; }
# The goods of a store product that is no coin pack, as "TYPE AMOUNT" lines: a pack of tickets of the shop, or a
# special offer of the schedule, whose product is its price.
productGoods() {
  jq -r --arg product "$1" '.ShopItems[] | select(.IAPIdentifier == $product) | (.InventoryItems // [])[]
    | "\(.Type) \(.Amount)"' "$shopConfig"
  jq -r --arg product "$1" '.features[] | select(.meta.NewPrice.IapPriceNow? == $product) | .meta.Rewards.reward[]
    | "\(.Type) \(.Amount)"' "$schedule"
}
tickets=(TicketBronze TicketSilver TicketGold)
ticketAmount() { sed -n "s/.*\\<$1=\\([0-9]*\\).*/\\1/p" <<<"$2"; }
# The device's clock and the backend's move on together, two minutes a launch.
minutes=0
utc() { date -u -d "2026-01-15 12:00:00 UTC + $1 minutes" '+%Y-%m-%d %H:%M:%S'; }
drive() {
  if [[ -n $backend ]]; then
    "$driver" --data-dir data --no-draw --mute --utc "$(utc "$minutes")" script
  else
    "$driver" --data-dir data --no-draw --mute script
  fi
}
[[ $online != online ]] || startBackend "$driver" "$folder" "$(utc 0)" || exit 1

# The first launch plays the story; the player is then made one who has won the first twelve levels, with coins and
# no boosters, and the next launch closes the popups that the won levels bring. Rockets and bombs are sold at the next
# level's start, magic is still locked.
# Online, the live features show their popups before the level's start does, and the tournaments' unlock leads to the
# choice of a rank, which the player closes.
if [[ -z $backend ]]; then
  printf '%s\n' "wait MainMapView" "story" "wait LevelStartView" "settle" "back" "settle" "quit" >script
else
  printf '%s\n' "wait MainMapView" "story" "close-popups-until LevelStartView 90" "settle" "back" "settle" "quit" >script
fi
drive >out 2>log || fail "the story was not played"
season data 12 1000 0 || fail "the player could not be made"
if [[ -z $backend ]]; then
  printf '%s\n' "wait MainMapView" "frames 240" "close-popups" "frames 240" "close-popups" "settle" "quit" >script
else
  printf '%s\n' "wait MainMapView" "close-popups-until TournamentUnlockedView/Continue 120" "settle" \
    "tap TournamentUnlockedView/Continue" "wait TournamentSelectView/Close" "settle" "tap TournamentSelectView/Close" \
    "wait MainMapView" "settle" "close-map-popups" "settle" "quit" >script
fi
drive >out 2>log || fail "the popups of the won levels were not passed"

# Checks what a launch holds once it has settled, in lines as the driver prints them, against what the launch before
# it held when it paid (state, and the piggy bank as it was opened), and the goods of what the book charged since, in
# the lines of the file PAID.
check() {
  local now=$1 bank=$2 store=$3 paid=$4 coins token product goods=0 name amount was type
  local -A more=()
  coins=$(field coins "$state")
  while read -r token product; do
    [[ -n ${counted[$token]:-} ]] && continue
    counted[$token]=1
    case $product in
      coinpack* | newcoinpack*) goods=$((goods + $(packCoins "$product"))) ;;
      piggybankopen)
        [[ -n $opened ]] || fail "the store charged the piggy bank's opening that the player never saw"
        opened=${opened#piggy-bank: }
        goods=$((goods + ${opened%% *}))
        [[ $bank == "piggy-bank: 0 "* ]] || fail "the piggy bank still holds coins after its paid opening: $bank"
        ;;
      vip) vipCharged=$((vipCharged + 1)) ;;
      tickets* | specialoffer*)
        [[ -n $backend ]] || fail "the store charged $product, which only the backend sells"
        while read -r type amount; do
          if [[ $type == Coin ]]; then goods=$((goods + amount)); else more[$type]=$((${more[$type]:-0} + amount)); fi
        done < <(productGoods "$product")
        ;;
      *) fail "the store charged $product, which this life never buys" ;;
    esac
  done <"$paid"
  for name in "${boosters[@]}"; do
    was=$(($(boosterAmount "$name" "$state") + ${more[$name]:-0})) amount=$(boosterAmount "$name" "$now")
    if [[ $name == "$bought" ]] && ((amount == was + 3)); then
      goods=$((goods - $(boosterPrice "$name")))
    elif ((amount != was)); then
      fail "the player holds $amount of $name instead of $was${bought:+ or $((was + 3))}"
    fi
  done
  for name in "${tickets[@]}"; do
    was=$(($(ticketAmount "$name" "$state") + ${more[$name]:-0})) amount=$(ticketAmount "$name" "$now")
    ((amount == was)) || fail "the player holds $amount of $name instead of $was"
  done
  (($(field coins "$now") == coins + goods)) ||
    fail "the player holds $(field coins "$now") coins, but held $coins, and what was paid since is worth $goods"
  (($(field unconfirmed "$store") == 0)) || fail "the store holds unconfirmed transactions once the game has settled: $store"
  [[ $(field vip "$now") == "$( ((vipCharged)) && echo yes || echo no)" ]] ||
    fail "the player's VIP Club is '$(field vip "$now")' after $vipCharged purchases of it"
  ((vipCharged <= 1)) || fail "the store charged the VIP Club $vipCharged times"
}

# A launch starts at the level that the map offers and waits there until purchases delivered late have been handed
# out; then it prints what it holds.
printing=("print coins" "print boosters" "print amount TicketBronze" "print amount TicketSilver"
  "print amount TicketGold" "print vip" "print piggy-bank" "print store")
starting=("close-popups-until LevelStartView 60" "settle" "frames 180" "settle" "${printing[@]}")
kinds=(pack vip piggy-bank booster)
if [[ -n $backend ]]; then
  # An event's popup at the start of a session keeps the map from opening the level's start, whose dot is then tapped.
  starting[0]="start-level 13"
  kinds+=(tickets offer)
fi
boosters=(BoosterRocket BoosterBomb)
declare -A counted=()
while read -r token _; do counted[$token]=1; done < <(charged)
killedIn=() state='' opened='' bought='' vipCharged=0 inside=0 withCoins=0 offerShown=''
# From the store's dialog, which answers after half a second, to the store's last step of a purchase, offline and
# online alike.
purchaseFrames=33
steps=(dialog charged delivered confirmation-asked)
for ((launch = 1; launch <= launches; ++launch)); do
  isLast=$((launch == launches))
  kind=${kinds[RANDOM % ${#kinds[@]}]}
  booster=${boosters[RANDOM % ${#boosters[@]}]}
  # The thing paid for must be one that the player can buy now, else it is a coin pack: the club once, and a booster
  # when none is held, as the start view sells one only then.
  if [[ $kind == vip ]] && charged | grep -q ' vip$'; then kind=pack; fi
  if [[ $kind == booster && -n $state ]] && (($(boosterAmount "$booster" "$state") > 0)); then kind=pack; fi
  # The bomb bundle bought in the launch before may be handed out only as this one starts, with rockets and bombs, and
  # a booster pack bought in the launch before may have been written after its start was read.
  if [[ $kind == booster && ${lastKind:-} == @(offer|booster) ]]; then kind=pack; fi
  # Once shown, bought or not, the offer is no longer new, and no longer shows by itself as the player comes back to
  # the map.
  if [[ $kind == offer && -n $offerShown ]]; then kind=pack; fi
  [[ $kind == offer ]] && offerShown=1
  case $kind in
    # Online, the shop's A/B test puts its new pack in the place of the fifth.
    pack)
      pack=ShopItemCoinPack$((RANDOM % 5 + 1))
      [[ -n $backend && $pack == ShopItemCoinPack5 ]] && pack=ShopItemNewPackOfCoins2Tier5
      buying=("back" "settle" "tap CurrencyOverlay/Coins" "wait ShopView" "settle" "tap $pack/Buy")
      ;;
    vip) buying=("back" "settle" "tap CurrencyOverlay/Coins" "wait ShopView" "settle" "tap ShopView/Vip"
      "wait VipProgramNotSubscriberView" "settle" "tap VipProgramNotSubscriberView/Buy") ;;
    # Coins enough for a paid opening, which the levels of a long life would have collected.
    piggy-bank) buying=("back" "settle" "piggy-bank add 300" "frames 30" "settle" "tap FZMPiggyBankSideMapButton"
      "wait PiggyBankView" "settle" "print piggy-bank" "tap PiggyBankView/Open") ;;
    booster) buying=("tap LevelStartView/${booster#Booster}" "wait BuyShopItemView" "settle" "tap BuyShopItemView/Buy") ;;
    tickets) buying=("back" "settle" "tap MainMapButtonsView/Tournament" "wait TournamentSelectView/TicketButton" "settle"
      "tap TournamentSelectView/TicketButton" "wait TicketShopView" "settle" "tap Ticket$((RANDOM % 3))/Buy") ;;
    # The offers start as the player comes back to the map from a level, where the one of the highest priority shows.
    offer)
      mapfile -t buying < <(echo "tap LevelStartView/Play"; tutorialLines 13)
      buying+=("tap Pause" "wait PauseMenuView" "settle" "tap PauseMenuView/Quit" "close-popups-until SpecialOfferView/Buy 60"
        "settle" "tap SpecialOfferView/Buy")
      ;;
  esac
  if ((isLast)); then
    printf '%s\n' "${starting[@]}" "${buying[@]}" "frames 240" "settle" "${printing[@]}" "quit" >script
  else
    if [[ $kind == booster ]]; then
      # A booster pack, paid with coins, is written with the next write of the player's record, within the fifteen
      # seconds after it lands.
      frames=$((RANDOM % 900))
      killedIn+=("$kind+$frames")
      printf '%s\n' "${starting[@]}" "${buying[@]}" "frames $frames" "kill" >script
    else
      # The kill is armed before the tap that buys; should the purchase never begin, the launch ends with the last
      # line's.
      if ((RANDOM % 4 == 0)); then
        step=${steps[RANDOM % ${#steps[@]}]}
        killing="store kill-at $step" killedIn+=("$kind@$step")
      else
        frames=$((RANDOM % purchaseFrames))
        killing="store kill-after dialog $frames" killedIn+=("$kind+$frames")
      fi
      printf '%s\n' "${starting[@]}" "${buying[@]:0:${#buying[@]}-1}" "$killing" "${buying[-1]}" "frames 600" "kill" >script
    fi
  fi
  charged >paid
  if [[ -n $backend ]]; then
    minutes=$((minutes + 2))
    backendSkip 120 || fail "the backend's clock did not move"
  fi
  status=$( (drive >out 2>log; echo $?) 2>/dev/null)
  if ((isLast)); then
    ((status == 0)) || fail "the last launch ended with $status"
  else
    ((status == 137)) || fail "the launch ended with $status before its kill"
    if [[ $kind == booster ]]; then
      withCoins=$((withCoins + 1))
    elif grep -q '^store-kill: .*, last step \(dialog\|charged\|delivered\|confirmation-asked\)$' out; then
      inside=$((inside + 1))
    else
      fail "the kill did not land inside the purchase: $(grep '^store-kill:' out || echo 'the store never opened its dialog')"
    fi
  fi

  held() {
    local name line
    line="$(grep '^coins=' out | sed -n "$1p") $(grep '^boosters=' out | sed -n "$1p")"
    for name in "${tickets[@]}"; do line+=" $(grep "^$name=" out | sed -n "$1p")"; done
    echo "$line $(grep '^vip=' out | sed -n "$1p")"
  }
  started=$(held 1) bank=$(grep -m1 '^piggy-bank:' out) store=$(grep -m1 '^store:' out)
  [[ -n $bank && -n $store ]] || fail "the game did not start"
  [[ -z $state ]] || check "$started" "$bank" "$store" paid
  [[ -n ${VERBOSE:-} ]] && echo "launch $launch ($kind, ended $status): $(held 1 | cut -d' ' -f1,3-) rockets" \
    "$(boosterAmount BoosterRocket "$started") bombs $(boosterAmount BoosterBomb "$started"); $bank; $store;" \
    "$(grep '^store-kill:' out)"
  # What this launch paid for, as it stood when it was tapped.
  state=$started opened='' bought='' lastKind=$kind
  [[ $kind == piggy-bank ]] && opened=$(grep '^piggy-bank:' out | sed -n 2p)
  [[ $kind == booster ]] && bought=$booster
done

# The last launch paid for one more thing and saw it through.
((launch--))
charged >paid
check "$(held 2)" "$(grep '^piggy-bank:' out | tail -n 1)" "$(grep '^store:' out | tail -n 1)" paid
paid=$(charged | awk '{print $2}' | sort | uniq -c | awk '{printf "%s%d %s", (NR > 1 ? ", " : ""), $1, $2}')
echo "survived $((launches - 1)) kills during purchases, $inside of them inside a purchase from the store and" \
  "$withCoins in one paid with coins (${killedIn[*]}, as kind+frames after the store's dialog or" \
  "kind@step, a booster's frames after the tap); the store" \
  "charged ${paid:-nothing}, and the player holds $(held 2 | cut -d' ' -f1,3-), rockets" \
  "$(boosterAmount BoosterRocket "$(held 2)") and bombs $(boosterAmount BoosterBomb "$(held 2)")"

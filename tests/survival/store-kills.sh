#!/usr/bin/env bash
# store-kills.sh DRIVER [LAUNCHES] [SEED]: a player who buys one of the shop's coin packs, chosen at random, in every
# launch, each killed inside its purchase, between the store's dialog and its end: at a random frame of it, or, one in
# four, the very moment that the store reaches one of its steps. A last launch buys one and quits (VERBOSE=1 prints
# each launch). By the store's last step before each kill, as the driver prints it, it counts the kills that landed
# inside a purchase, and fails at one that did not.
#
# The stand-in store's book in the data folder is the truth of what was paid. Each next launch, once it has settled,
# must hold the coins of the first launch plus the pack of each transaction that the book counts as charged, and must
# have left none of them unconfirmed: a pack is never lost, and never granted twice.
set -euo pipefail
driver=$(realpath "$1")
launches=${2:-12}
RANDOM=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
shopConfig=$here/../../assets/Configuration/configuration/ShopConfig.json
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

launch=0
fail() { echo "launch $launch: $*" >&2; tail -n 20 log >&2 || true; exit 1; }
field() { sed -n "s/.*\\<$1[= ]\\([0-9]*\\).*/\\1/p" <<<"$2" | head -n 1; }
# The coins of every transaction that the store's book counts as charged, by the shop item that sells its product.
chargedCoins() {
  [[ -f data/store-account/transactions.json ]] || { echo 0; return; }
  jq -n --slurpfile shop "$shopConfig" --slurpfile book data/store-account/transactions.json '
    ($shop[0].ShopItems | map(select(.IAPIdentifier) | {key: .IAPIdentifier, value: ([(.InventoryItems // [])[] | select(.Type == "Coin") | .Amount] | add // 0)})
      | from_entries) as $coins
    | [$book[0].transactions[] | select(.state == "paid" or .state == "finished")
       | $coins[.productId | sub("^.*\\."; "")] // error("the shop sells no \(.productId)")] | add // 0'
}

# The first launch plays the story, which leaves the player on the map with the coins of a new player.
printf '%s\n' "wait MainMapView" "story" "wait LevelStartView" "settle" "back" "settle" "print coins" "quit" >script
"$driver" --data-dir data --no-draw --mute script >out 2>log || fail "the story was not played"
first=$(field coins "$(grep '^coins=' out)")
[[ -n $first ]] || fail "the first launch printed no coins"

# A launch starts at the level that the map offers, goes back to the map and waits until purchases delivered late have
# been handed out; then it prints what it holds and buys a pack from the map's coin counter.
buying=("wait LevelStartView 30" "settle" "back" "settle" "frames 180" "print coins" "print store"
  "tap CurrencyOverlay/Coins" "wait ShopView" "settle")
killedAt=() bought=() owed=$(chargedCoins) inside=0
# From the store's dialog, which answers after half a second, to the store's last step of a coin pack, offline.
purchaseFrames=33
steps=(dialog charged delivered confirmation-asked)
for ((launch = 1; launch <= launches; ++launch)); do
  isLast=$((launch == launches))
  pack=$((RANDOM % 5 + 1))
  bought+=("$pack")
  buying[10]="tap ShopItemCoinPack$pack/Buy"
  if ((isLast)); then
    printf '%s\n' "${buying[@]}" "frames 240" "settle" "print coins" "print store" "quit" >script
  else
    # The kill is armed before the tap; should the purchase never begin, the launch ends with the last line's.
    if ((RANDOM % 4 == 0)); then
      step=${steps[RANDOM % ${#steps[@]}]}
      killing="store kill-at $step" killedAt+=("at-$step")
    else
      frames=$((RANDOM % purchaseFrames))
      killing="store kill-after dialog $frames" killedAt+=("dialog+$frames")
    fi
    printf '%s\n' "${buying[@]:0:10}" "$killing" "${buying[10]}" "frames 600" "kill" >script
  fi
  status=$( ("$driver" --data-dir data --no-draw --mute script >out 2>log; echo $?) 2>/dev/null)
  if ((isLast)); then
    ((status == 0)) || fail "the last launch ended with $status"
  else
    ((status == 137)) || fail "the launch ended with $status before its kill"
    if grep -q '^store-kill: .*, last step \(dialog\|charged\|delivered\|confirmation-asked\)$' out; then
      inside=$((inside + 1))
    else
      fail "the kill did not land inside the purchase: $(grep '^store-kill:' out || echo 'the store never opened its dialog')"
    fi
  fi

  started=$(grep -m1 '^coins=' out) book=$(grep -m1 '^store:' out)
  [[ -n $started && -n $book ]] || fail "the game did not start"
  coins=$(field coins "$started") charged=$(field charged "$book") unconfirmed=$(field unconfirmed "$book")
  ((coins == first + owed)) ||
    fail "the start holds $coins coins, but the first launch had $first and the store charged $owed before"
  owed=$(chargedCoins) || fail "the store's book cannot be read"
  ((unconfirmed == 0)) || fail "the store holds $unconfirmed unconfirmed transactions once the game has settled"
  [[ -n ${VERBOSE:-} ]] && echo "launch $launch (ended $status): $started; $book; $(grep '^store-kill:' out)"
done

# The last launch bought one more pack and saw it through.
ended=$(grep '^coins=' out | tail -n 1) book=$(grep '^store:' out | tail -n 1)
coins=$(field coins "$ended") charged=$(field charged "$book") unconfirmed=$(field unconfirmed "$book")
((coins == first + owed && unconfirmed == 0)) ||
  fail "the last purchase left $coins coins and $unconfirmed unconfirmed for $charged packs charged"
echo "survived $((launches - 1)) kills, $inside of them inside a purchase (of packs ${bought[*]}," \
  "killed at ${killedAt[*]}); the store charged $charged packs of $owed coins, and the player holds $coins coins from" \
  "$first"

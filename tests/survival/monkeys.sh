#!/usr/bin/env bash
# monkeys.sh DRIVER FIRST LAST [ACTIONS] [WxH]: lets the restless player loose on a new player's game once for each
# seed from FIRST to LAST, ACTIONS actions each (20000 by default), on a screen of WxH (540x960 by default), with its
# sounds played on a card that records them. Each seed gets a data folder of its own; at most JOBS (4 by default) run
# at once. It prints each run's closing line, and the log's tail of each run that failed, and fails when any did.
set -uo pipefail
driver=$(realpath "$1")
first=$2
last=$3
actions=${4:-20000}
size=${5:-540x960}
jobs=${JOBS:-4}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# xargs calls it through bash -c.
# shellcheck disable=SC2317
one() {
  local seed=$1 run=$folder/$1
  mkdir -p "$run"
  printf '%s\n' "wait MainMapView" "monkey $actions $seed" "quit" >"$run/script"
  local start=$SECONDS
  (cd "$run" && "$driver" --data-dir data --size "$size" --seed "$seed" script >out 2>log)
  local status=$?
  if ((status == 0)); then
    echo "seed $seed ($size, $((SECONDS - start)) s): $(grep '^monkey:' "$run/out")"
  else
    echo "seed $seed ($size, $((SECONDS - start)) s): FAILED with $status"
    tail -n 30 "$run/log" | sed 's/^/  /'
  fi >"$run/report"
  return "$status"
}
export -f one
export driver actions size folder

seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'one {}'
status=$?
for seed in $(seq "$first" "$last"); do cat "$folder/$seed/report"; done
exit $status

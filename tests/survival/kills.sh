#!/usr/bin/env bash
# kills.sh DRIVER [MOMENTS] [SEED]: one player's life with MOMENTS crashes (VERBOSE=1 prints each). Each launch plays
# at random, writes the store by going to the background, plays on and is killed at a random frame. The next launch
# must start, open the store undamaged, hold every launch's count of itself, and show the level, coins and lives that
# it held at a write between the forced one and the kill.
set -euo pipefail
driver=$1
moments=${2:-10}
RANDOM=${3:-1}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

fail() { echo "moment $moment: $*" >&2; tail -n 20 log >&2 || true; exit 1; }
values() { grep -E '^(level|coins|lives)=' | cut -d= -f2 | paste -sd' '; }
within() { (( ($1 >= $2 && $1 <= $3) || ($1 >= $3 && $1 <= $2) )); }

written="" killed=""
for ((moment = 1; moment <= moments + 1; ++moment)); do
  {
    echo "wait MainMapView"
    printf 'print %s\n' level coins lives
    echo "monkey $((RANDOM % 30 + 5)) $RANDOM"
    echo "background"
    printf 'print %s\n' level coins lives
    echo "foreground"
    echo "monkey $((RANDOM % 30)) $RANDOM"
    printf 'print %s\n' level coins lives
    echo "frames $((RANDOM % 120))"
    if ((moment > moments)); then echo "quit"; else echo "kill"; fi
  } >script
  status=$( ("$driver" --data-dir data --no-draw --mute script >out 2>log; echo $?) 2>/dev/null)
  if ((moment > moments)); then
    ((status == 0)) || fail "the last launch ended with $status"
  else
    ((status == 137)) || fail "the launch ended with $status before its kill"
  fi
  read -r -a lines < <(values <out | paste -sd' ')
  ((${#lines[@]} == 9)) || fail "printed only ${#lines[@]} of 9 values"
  started=("${lines[@]:0:3}")

  if [[ -n $written ]]; then
    read -r -a w <<<"$written"
    read -r -a k <<<"$killed"
    within "${started[0]}" "${w[0]}" "${k[0]}" || fail "level ${started[0]}, but ${w[0]} at the last write"
    within "${started[1]}" "${w[1]}" "${k[1]}" || fail "coins ${started[1]}, but ${w[1]} at the last write"
    # Lives come back with time, so a restart may show more, never fewer.
    ((started[2] >= (w[2] < k[2] ? w[2] : k[2]))) || fail "lives ${started[2]}, but ${w[2]} at the last write"
  fi
  grep -qi 'damaged' log && fail "the store was found damaged"
  compgen -G 'data/store.db.damaged-*' >/dev/null && fail "the store was set aside"
  if [[ -f data/store.db ]]; then
    cp data/store.db check.db
    [[ -f data/store.db-journal ]] && cp data/store.db-journal check.db-journal
    [[ $(sqlite3 check.db 'PRAGMA integrity_check') == ok ]] || fail "the store fails its integrity check"
    # Each launch counts itself in the store as it starts, from the count that the launch before it wrote.
    runs=$(sqlite3 check.db "SELECT value FROM entries WHERE key = 'DriverRunCount'")
    [[ $runs == "$moment" ]] || fail "the store counts $runs launches instead of $moment"
    rm -f check.db check.db-journal
  fi
  [[ -n ${VERBOSE:-} ]] && echo "moment $moment: started ${started[*]}, wrote ${lines[*]:3:3}, killed at ${lines[*]:6:3}"
  written="${lines[*]:3:3}"
  killed="${lines[*]:6:3}"
done
echo "survived $moments kills"

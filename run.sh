#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options go to the game; try --help. With --online first, it
# also starts the stand-in backend with the sample configuration and schedule, plays against it, and stops it after.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
. "$root/tools/setup.sh"

if [[ ${1:-} != --online ]]; then
  build release
  step "Starting Fizzmere"
  exec "$root/build/release/bin/fizzmere" "$@"
fi

shift
build online
step "Starting the stand-in backend"
out=$(mktemp)
"$root/build/online/bin/fizzmere-backend" --configuration "$root/assets/Configuration/configuration" \
  --schedule "$root/tools/backend/schedule.json" >"$out" &
backend=$!
trap 'kill "$backend" 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 100); do
  grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' "$out" && break
  kill -0 "$backend" 2>/dev/null || break
  sleep 0.1
done
grep -q '^export FIZZMERE_CERTIFICATE_AUTHORITY' "$out" || { echo "The stand-in backend did not start" >&2; exit 1; }
eval "$(grep '^export ' "$out")"
step "Starting Fizzmere against $FIZZMERE_CLOUD_URL"
"$root/build/online/bin/fizzmere" "$@"

#!/usr/bin/env bash
# run.sh DRIVER SCRIPT: plays one scenario on a data folder of its own. A line "## restart [OPTION...]" ends one run of
# the game and starts the next, with those options, on the same folder; "## start [OPTION...]" at the top gives the
# first run its options. A line "## backend [OPTION...]" at the top starts the stand-in backend beside the driver, with
# those options and the game's own configuration one version newer, and points every run at it; its schedule of live
# features is empty unless "--schedule FILE" names one, from the repository's root. A run's "--settings FILE" is read
# from the repository's root too. A run whose last line is "kill"
# must end by that kill, and one whose last line is "crash script" with status 1. The pictures that a script saves
# under a plain name are kept in the folder SCENARIO_PICTURES, when that is set.
#
# The device's clock goes on across restarts: a run starts at the time that the one before it ended, unless its line
# names a --utc. The backend's clock starts with the first run's; it runs on in real time unless "--hold-clock" stops it,
# so that only skip and backend-skip move it.
set -euo pipefail
driver=$(realpath "$1")
script=$(realpath "$2")
repository=$(realpath "$(dirname "$0")/../..")
configuration=$repository/assets/Configuration/configuration
folder=$(mktemp -d)
backend=
pictures=${SCENARIO_PICTURES:+$(realpath -m "$SCENARIO_PICTURES")}
keep_pictures() {
  [[ -z $pictures ]] || { mkdir -p "$pictures" && find "$folder" -maxdepth 1 -name '*.png' -exec cp {} "$pictures" \;; }
}
trap 'keep_pictures; [[ -z $backend ]] || kill "$backend" 2>/dev/null; rm -rf "$folder"' EXIT
cd "$folder"

# The --utc of a line of options, if it has one.
utc_of() {
  xargs printf '%s\n' <<<"$1" | awk 'take { print; exit } $0 == "--utc" { take = 1 }'
}

# The driver's own default, when the first run names no time.
utc=$(utc_of "$(sed -n 's/^## start//p' "$script" | head -n 1)")
utc=${utc:-2026-01-15 12:00:00}

if options=$(sed -n 's/^## backend//p' "$script" | grep -m1 .) || grep -q '^## backend$' "$script"; then
  options=$(sed "s#--schedule \([^/ ][^ ]*\)#--schedule $repository/\1#" <<<"$options")
  # shellcheck disable=SC2086
  "$(dirname "$driver")/fizzmere-backend" --configuration "$configuration" --utc "$utc" $options >backend.out &
  backend=$!
  for _ in $(seq 100); do
    grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' backend.out && break
    sleep 0.1
  done
  grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' backend.out || { echo "The backend did not start" >&2; exit 1; }
  eval "$(grep '^export ' backend.out)"
fi

csplit --quiet --prefix=run- "$script" '/^## restart/' '{*}'
for run in run-*; do
  rm -f end-utc
  options=$(awk '(NR == 1 && sub(/^## restart/, "")) || sub(/^## start/, "") { print; exit }' "$run")
  options=$(sed "s#--settings \([^/ ][^ ]*\)#--settings $repository/\1#" <<<"$options")
  start=(--utc "$utc")
  [[ -z $(utc_of "$options") ]] || start=()
  # The shell in between reports the driver's own status, which tells a kill from a crash.
  xargs sh -c '"$@"; echo $? >status' sh "$driver" --data-dir data "${start[@]}" --end-utc end-utc "$run" <<<"$options"
  status=$(cat status)
  expected=0
  last=$(grep -v -e '^#' -e '^[[:space:]]*$' "$run" | tail -n 1)
  [[ $last == kill ]] && expected=137
  [[ $last == "crash script" ]] && expected=1
  ((status == expected)) || { echo "$run ended with $status instead of $expected" >&2; exit 1; }
  utc=$(cat end-utc)
done

#!/usr/bin/env bash
# run.sh [SECONDS] [READER...]: fuzzes each reader (all by default) for SECONDS (60) with a corpus seeded from the
# shipped assets. An input that breaks a reader is saved in tests/fuzz/cases/READER/, where every test run reads it
# again; shrink it first with `-minimize_crash=1`.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/setup.sh"
seconds=${1:-60}
shift || true
readers=("$@")
[ ${#readers[@]} -gt 0 ] || readers=(configuration settings level bundle click-log legacy-skeleton)

build fuzz
fuzzer="$root/build/fuzz/bin/fizzmere-fuzz"
work="$root/build/fuzz/corpus"

seed() {
  case $1 in
    configuration) cat "$root"/assets/Configuration/configuration/*.json | head -c 4000 > "$2/sections.json"
                   cp "$root"/assets/Configuration/configuration/*.json "$2/" ;;
    settings) cp "$root/settings.json" "$2/" ;;
    level) cp "$root"/assets/Levels/*.asset "$2/" ;;
    bundle) find "$root/build/fuzz/assets" -name '*.bundle' -size -512k -exec cp {} "$2/" \;
            (cd "$root/assets" && python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED); [z.write(f) for f in sys.argv[2:]]' \
              "$2/levels.bundle" Levels/Level02.asset Levels/Gate1.asset GameScreen/PauseButton.template) ;;
    click-log) printf 'AQIDBA==' > "$2/short"; printf 'AAECAwQFBgcICQ==' > "$2/longer" ;;
    legacy-skeleton) printf '\x42\x80\x00\x00\x42\x00\x00\x00\x00\x01\x05root\x00' > "$2/bones" ;;
  esac
}

for reader in "${readers[@]}"; do
  step "Fuzzing the $reader reader for $seconds s"
  mkdir -p "$work/$reader" "$root/tests/fuzz/cases/$reader"
  [ -n "$(ls -A "$work/$reader")" ] || seed "$reader" "$work/$reader"
  FIZZMERE_FUZZ_READER=$reader "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$root/tests/fuzz/cases/$reader/" "$work/$reader" || true
done

#!/usr/bin/env bash
# run.sh [SECONDS] [READER...]: fuzzes each reader (all by default) for SECONDS (60) with a corpus seeded from the
# shipped assets. An input that breaks a reader is saved in tests/fuzz/cases/READER/, where every test run reads it
# again; shrink it first with `-minimize_crash=1`. The script fails when any reader had a finding. The game's own log
# is left out (it would fill the output with the warnings of every damaged record); the fuzzer's and the sanitizers'
# reports are kept. Run a case alone to see it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/setup.sh"
seconds=${1:-60}
shift || true
readers=("$@")
[ ${#readers[@]} -gt 0 ] || readers=(configuration downloaded-configuration settings user-settings level bundle cloud-record click-log legacy-skeleton
                                            sound picture support-messages support-push support-links object-store-answer
                                            hotfix-patch feature-schedule ab-tests leaderboard store-receipt deep-link id-token
                                            hotfix-manifest crash-attachment push feature-states store-book pending-purchases
                                            event-states notification-records crash-reports ab-test-state backup-status)

build fuzz
fuzzer="$root/build/fuzz/bin/fizzmere-fuzz"
work="$root/build/fuzz/corpus"

seed() {
  case $1 in
    configuration) cat "$root"/assets/Configuration/configuration/*.json > "$2/sections.json"
                   truncate -s '<4000' "$2/sections.json"
                   cp "$root"/assets/Configuration/configuration/*.json "$2/" ;;
    downloaded-configuration)
      # The whole shipped document, as the backend sends one, and the same with a section and an entry gone.
      python3 - "$root/assets/Configuration/configuration" "$2" <<'PYTHON'
import json, pathlib, sys
folder, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
document = {f.stem: json.loads(f.read_text()) for f in sorted(folder.glob("*.json"))}
(out / "whole.json").write_text(json.dumps(document))
document.pop("LivesConfig", None)
for section in document.values():
    if isinstance(section, dict):
        for value in section.values():
            if isinstance(value, list) and value:
                value.pop()
(out / "lacking.json").write_text(json.dumps(document))
PYTHON
      ;;
    settings) cp "$root/settings.json" "$2/" ;;
    user-settings) printf '%s\n%s' '{"_settingsVersion":0,"in":{},"pr":{},"le":{},"gs":{},"gm":{},"jb":{},"ac":{},"bo":{}}' \
                     '{"_settingsVersion":0,"commonPublic":{"tsp":12,"sp":3,"vip":false},"lePublic":{}}' > "$2/halves" ;;
    level) cp "$root"/assets/Levels/*.asset "$2/" ;;
    bundle) find "$root/build/fuzz/assets" -name '*.bundle' -size -512k -exec cp {} "$2/" \;
            (cd "$root/assets" && python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED); [z.write(f) for f in sys.argv[2:]]' \
              "$2/levels.bundle" Levels/Level02.asset Levels/Gate1.asset GameScreen/PauseButton.template) ;;
    cloud-record) for record in 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
                    printf "\\x$(printf %02x $record){\"id\":\"a\",\"version\":2,\"items\":[{}]}" > "$2/record$record"
                  done ;;
    click-log) printf 'AQIDBA==' > "$2/short"; printf 'AAECAwQFBgcICQ==' > "$2/longer" ;;
    legacy-skeleton) printf '\x42\x80\x00\x00\x42\x00\x00\x00\x00\x01\x05root\x00' > "$2/bones" ;;
    sound) python3 - "$2" <<'PYTHON'
import math, struct, sys, wave
for channels, rate, frames in ((1, 22050, 300), (2, 44100, 200)):
    with wave.open(f"{sys.argv[1]}/tone{channels}.wav", "wb") as out:
        out.setnchannels(channels); out.setsampwidth(2); out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(i / 9))) * channels for i in range(frames)))
PYTHON
           ;;
    picture) find "$root/build/fuzz/assets" \( -name '*.png' -o -name '*.picture' \) -size -8k -exec cp {} "$2/" \;
             cp "$root"/tests/fuzz/cases/picture/* "$2/" ;;
    support-messages) printf '%s' '{"returnCode":0,"messages":[{"_id":"a","read":false,"sender":"support","body":"Hi https://example.com",
      "attachments":[{"name":"AdsOff","amount":1,"claimed":false},{"name":"Coin","amount":100}],
      "fileAttachments":[{"url":"https://example.com/a.png","fileType":"image/png"}],
      "backup":{"state":"pending","data":"{}","lastModified":"2021-03-05"}}]}' > "$2/conversation" ;;
    support-push) printf 'event=newSupportMessage\nunreadMessages=3' > "$2/push" ;;
    support-links) cp "$root"/tests/fuzz/cases/support-links/* "$2/" ;;
    object-store-answer) printf '%s' '<?xml version="1.0" encoding="UTF-8"?><Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>' > "$2/denied"
                         printf '%s' '<PostResponse><Location>https://x/a.png</Location><Key>a.png</Key></PostResponse>' > "$2/posted" ;;
    feature-schedule)
      # The stand-in backend's schedule as its feature list sends it: every kind of feature with its metadata.
      python3 - "$root/tools/backend/schedule.json" "$2" <<'PYTHON'
import json, sys
features = json.load(open(sys.argv[1]))["features"]
listed = [{"id": f["id"].replace("{n}", "1"), "type": f["type"], "startAt": 1700000000, "endAt": 1700086400,
           "maxDuration": f.get("maxDuration", 0), "minDuration": f.get("minDuration", 0), "meta": f.get("meta", {}),
           "metaVersion": f.get("metaVersion", 0)} for f in features]
answer = {"returnCode": 0, "serverTime": 1700000100, "available": listed[:len(listed) // 2],
          "upcoming": listed[len(listed) // 2:], "unavailable": [], "unsupported": []}
open(f"{sys.argv[2]}/schedule", "w").write(json.dumps(answer))
PYTHON
      ;;
    ab-tests)
      python3 - "$root/tools/backend/schedule.json" "$2" <<'PYTHON'
import json, sys
tests = json.load(open(sys.argv[1]))["abTests"]
tests.append({"_id": "level-rush-rewards-1", "publishId": "p", "definitionVersion": 1, "definitionHash": "LevelRushRewards",
              "group": {"_id": "g", "control": False, "config": {"levelRushRewards": [{"amount": 2}]}}})
server = [{"abTestGroupId": "g", "publishId": "p", "abTestId": "server-1", "config": "LivesConfig"}]
open(f"{sys.argv[2]}/tests", "w").write(json.dumps({"returnCode": 0, "tests": tests, "metaData": {"abTests": server}}))
PYTHON
      ;;
    leaderboard) printf '%s' '{"returnCode":0,"scores":{"1":[{"userId":"u1","score":1200},{"userId":"u2","score":900}],"x":[]}}' > "$2/scores"
                 printf '%s' '{"returnCode":0,"friends":[{"_id":"f1","externalId":"external-f1","displayName":"Ada","accountType":"test"}],
                   "settings":[{"userId":"f1","publicSettings":{"commonPublic":{"tsp":12}},"version":3}]}' > "$2/friends" ;;
    store-receipt)
      # A receipt as the stand-in store writes one: the purchase's JSON and its signature, each nested as text.
      python3 - "$2" <<'PYTHON'
import json, sys
purchase = json.dumps({"orderId": "GPA.1", "productId": "coins_1", "purchaseTime": 1700000000, "purchaseToken": "t1"})
payload = json.dumps({"json": purchase, "signature": "c2ln"})
open(f"{sys.argv[1]}/receipt", "w").write(json.dumps({"Store": "GooglePlay", "TransactionID": "t1", "Payload": payload}))
PYTHON
      ;;
    deep-link) printf '%s' 'velmorafizzmere://engagement-reward/abc?source=mail' > "$2/gift"
               printf '%s' 'velmorafizzmere://engagement-reward/a%20b/c%2F/?x=1&y&z=%zz' > "$2/escaped" ;;
    id-token) printf '%s\n%s' '{"alg":"RS256","kid":"k1","typ":"JWT"}' \
                '{"iss":"https://identity.example","sub":"s1","aud":"fizzmere","iat":1700000000,"exp":1800000000,"nonce":"n","email":"ada@example.test","name":"Ada Lovelace"}' > "$2/token"
              printf '%s' '{"keys":[{"kty":"RSA","alg":"RS256","kid":"k","n":"AQAB","e":"AQAB"}]}' > "$2/keys" ;;
    hotfix-manifest) printf '%s' '{"assetBundleName":"fuzzed.assetbundle","files":[{"name":"Fuzzed.patch","sha256":"44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a"}]}' > "$2/manifest" ;;
    # The records that the game keeps, in the forms that it writes them.
    push|feature-states|store-book|pending-purchases|event-states|notification-records|crash-reports|ab-test-state|backup-status)
      cp "$root/tests/fuzz/cases/$1"/* "$2/" ;;
    crash-attachment) printf '%s' '{"Data":"{\"IsShuttingDown\":false,\"PlayerPrefs\":{\"a\":1}}"}' > "$2/attachment" ;;
  esac
}

broken=()
for reader in "${readers[@]}"; do
  step "Fuzzing the $reader reader for $seconds s"
  mkdir -p "$work/$reader" "$root/tests/fuzz/cases/$reader"
  [ -n "$(ls -A "$work/$reader")" ] || seed "$reader" "$work/$reader"
  # A finding ends this reader's run; the others still run, and the script fails at the end.
  FIZZMERE_FUZZ_READER=$reader "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 -close_fd_mask=2 \
    -artifact_prefix="$root/tests/fuzz/cases/$reader/" "$work/$reader" || broken+=("$reader")
done
if [ ${#broken[@]} -gt 0 ]; then
  echo "Findings, kept in tests/fuzz/cases/: ${broken[*]}" >&2
  exit 1
fi

#!/usr/bin/env python3
"""measure.py FOLDER ASSETS: measures what the driver recorded in music.drive, effects.drive and taps.drive: that nothing
clips, that each looped music track passes its seam with no step larger than the music's own, that every sound the game
began was heard, and that every sound that the game's assets name stands out somewhere on its own. Prints a line for each
figure and ends with "N passed, N failed"; exits 1 when any check fails."""

import array
import math
import re
import subprocess
import sys
import wave
from pathlib import Path

RATE = 48000
# The tracks that loop, by the clip's name.
LOOPED = ("Menu", "Game")
# The jingles, the singing band's parts and the tracks: music rather than sounds to be heard over it.
MUSIC = LOOPED + ("Victory", "LevelFailed", "Backing", "Soprano", "Alto", "Tenor", "Bass")
# Full scale, less half of a 16-bit step: a device would clip at or past it.
FULL_SCALE = 1 - 1 / 65536
MINUTE = 60.0
# Around a seam, the resampler spreads the clip's last and first samples over a few of the card's.
SEAM_WINDOW = 0.002
# A sound counts as heard when the card's first moments after its start, a short or a long look, match the clips that
# began better than chance.
ONSETS = (0.03, 0.1)
# How closely what the card played must match the clips that began, as a correlation; a clip that is not heard leaves
# only the other sounds, which match it by chance.
HEARD = 0.25
MARGIN = 0.1
# The card's limiter looks a millisecond ahead, and so plays each sound that much later than it began.
LATENCY = 96

passed = 0
failed = 0


def check(ok, text):
    global passed, failed
    passed += ok
    failed += not ok
    print(("ok      " if ok else "FAILED  ") + text)


def db(value):
    return 20 * math.log10(value) if value > 0 else -math.inf


def read_left(wav):
    """The first channel as floats, decoded by sox."""
    raw = subprocess.run(["sox", str(wav), "-t", "f32", "-"], check=True, capture_output=True).stdout
    samples = array.array("f")
    samples.frombytes(raw)
    return samples[0::2]


def sox_peak_db(wav):
    stats = subprocess.run(["sox", str(wav), "-n", "stats"], check=True, capture_output=True, text=True).stderr
    return float(re.search(r"^Pk lev dB\s+(\S+)", stats, re.M).group(1))


def read_starts(wav):
    starts = []
    for line in Path(str(wav) + ".txt").read_text().splitlines():
        second, clip, rate, count, first, volume, pitch, sounding, end = line.split("\t")
        starts.append(
            {
                "second": float(second),
                "clip": clip,
                "rate": int(rate),
                "first": int(first),
                "volume": float(volume),
                "pitch": float(pitch),
                "length": int(count) / int(rate) / float(pitch),
                "left": (int(count) - int(first)) / int(rate) / float(pitch),
                "sounding": sounding != "0",
                # Begun with the same clip and pitch in the same frame, it sounds in that one's voice.
                "twin": sounding == "2",
                # How long the voice sounded before the game dropped it; None while it sounds on.
                "kept": float(end) - float(second) if float(end) >= 0 else None,
            }
        )
    return starts


def largest_step(samples, begin, end, skip=()):
    """The largest difference between neighbouring samples from begin to end, outside the skipped spans."""
    step = 0.0
    spans = sorted((max(begin, a), min(end, b)) for a, b in skip if b > begin and a < end)
    position = max(begin, 1)
    for a, b in spans + [(end, end)]:
        for i in range(position, max(position, a)):
            step = max(step, abs(samples[i] - samples[i - 1]))
        position = max(position, b)
    return step


def measure_clipping(name, samples, wav):
    clipped = sum(1 for x in samples if abs(x) >= FULL_SCALE)
    check(clipped == 0, f"{name}: peak {sox_peak_db(wav):.2f} dBFS, {clipped} samples at full scale")


def measure_seams(name, samples, starts):
    """Each looped track that plays for a minute, from its start through its seam."""
    music = [s for s in starts if s["clip"] in MUSIC]
    end_of_recording = len(samples) / RATE
    measured = 0
    for index, start in enumerate(music):
        if start["clip"] not in LOOPED:
            continue
        later = [s["second"] for s in music[index + 1 :] if s["second"] > start["second"]]
        until = min(later + [end_of_recording])
        if until - start["second"] < MINUTE:
            continue
        seams = []
        seam = start["second"] + start["left"]
        while seam < until - SEAM_WINDOW:
            seams.append(seam)
            seam += start["length"]
        # The music's own steps, away from its seams and from every other sound that played over it.
        skip = [(int((t - SEAM_WINDOW) * RATE), int((t + SEAM_WINDOW) * RATE)) for t in seams]
        skip += [
            (int(s["second"] * RATE), int((s["second"] + s["length"]) * RATE) + 1)
            for s in starts
            if s["clip"] not in MUSIC
        ]
        begin, end = int(start["second"] * RATE), int(until * RATE)
        own = largest_step(samples, begin, end, skip)
        for t in seams:
            at = largest_step(samples, int((t - SEAM_WINDOW) * RATE), int((t + SEAM_WINDOW) * RATE))
            check(
                at <= own,
                f"{name}: {start['clip']} seam at {t:.3f} s, step {at:.4f} ({db(at):.1f} dB) against the music's "
                f"largest {own:.4f} ({db(own):.1f} dB) over {until - start['second']:.1f} s",
            )
            measured += 1
        if not seams:
            check(False, f"{name}: {start['clip']} played {until - start['second']:.1f} s and never reached its seam")
    return measured


def clip_samples(assets, name, cache={}):
    """A shipped clip's first channel, from -1 to 1."""
    if name not in cache:
        (file,) = [f for f in assets.rglob(name + ".wav")]
        with wave.open(str(file)) as clip:
            frames = clip.readframes(clip.getnframes())
            channels = clip.getnchannels()
        samples = array.array("h")
        samples.frombytes(frames)
        cache[name] = [x / 32768 for x in samples[0::channels]]
    return cache[name]


def expected(assets, starts, count):
    """What the card should play in its first samples from the moment those clips began, at their rates and volumes."""
    mix = [0.0] * count
    for start in starts:
        clip = clip_samples(assets, start["clip"])
        step = start["rate"] * start["pitch"] / RATE
        kept = count if start["kept"] is None else min(count, int(start["kept"] * RATE))
        for i in range(kept):
            position = start["first"] + i * step
            j = int(position)
            if j + 1 >= len(clip):
                break
            mix[i] += start["volume"] * (clip[j] + (position - j) * (clip[j + 1] - clip[j]))
    return mix


def correlation(a, b):
    dot = sum(x * y for x, y in zip(a, b))
    norm = math.sqrt(sum(x * x for x in a) * sum(y * y for y in b))
    return dot / norm if norm > 0 else 0.0


def measure_heard(name, samples, starts, assets):
    """Every sound began on a voice of the card, and what the card played from each moment at which some began
    matches those clips: heard, though other sounds ring on around them."""
    sounds = [s for s in starts if s["clip"] not in MUSIC]
    voiceless = [s["clip"] for s in sounds if not s["sounding"]]
    check(not voiceless, f"{name}: {len(sounds)} sounds began, {len(voiceless)} found no voice {voiceless[:5]}")
    # The sounds that share a pool of two voices make way for one another; those dropped in the frame they began in
    # never reach a player's ear, and are counted apart.
    dropped = [s for s in sounds if s["kept"] is not None and s["kept"] == 0]
    twins = [s for s in sounds if s["twin"]]
    sounds = [s for s in sounds if s not in dropped and not s["twin"]]
    moments = sorted({s["second"] for s in sounds})
    unheard = []
    weakest = 1.0
    for t in moments:
        at = int(t * RATE)
        begun = [s for s in sounds if s["second"] == t]
        best = 0.0
        for window in ONSETS:
            n = int(window * RATE)
            if at + LATENCY + n > len(samples) or at < n + LATENCY:
                continue
            clips = expected(assets, begun, n)
            # Against what the clips match by chance, in the moments before they began.
            match, chance = match_at(samples, at, clips, n)
            if match >= chance + MARGIN:
                best = max(best, match)
        weakest = min(weakest, best)
        if best < HEARD:
            unheard.append(f"{t:.3f} s {'+'.join(sorted({s['clip'] for s in begun}))} ({best:.2f})")
    kinds = sorted({s["clip"] for s in sounds})
    check(
        sounds and not unheard,
        f"{name}: {len(moments)} moments with sounds ({', '.join(kinds)}), the weakest matching its clips by "
        f"{weakest:.2f}; {len(unheard)} not heard {unheard[:5]}; {len(dropped)} made way in the frame they began, "
        f"{len(twins)} sounded in a twin's voice",
    )


def match_at(samples, at, clips, n):
    """How well what the card played from the moment at matches clips, and how well the moments before it do by chance."""
    lags = range(0, LATENCY + 1, 2)
    match = max(correlation(samples[at + lag : at + lag + n], clips) for lag in lags)
    chance = max(abs(correlation(samples[at - n - lag : at - lag], clips)) for lag in lags)
    return match, chance


def kinds_heard(samples, starts, assets):
    """The kinds of sound that stand out in the recording at some moment at which they began: what the card played from
    there matches that kind's clips alone, over every other sound and the music, better than the moments before do."""
    heard = {}
    sounds = [s for s in starts if s["clip"] not in MUSIC and s["kept"] != 0 and not s["twin"]]
    for kind in sorted({s["clip"] for s in sounds}):
        for t in sorted({s["second"] for s in sounds if s["clip"] == kind}):
            at = int(t * RATE)
            begun = [s for s in sounds if s["second"] == t and s["clip"] == kind]
            for window in ONSETS:
                n = int(window * RATE)
                if at + LATENCY + n > len(samples) or at < n + LATENCY:
                    continue
                match, chance = match_at(samples, at, expected(assets, begun, n), n)
                if match >= HEARD and match >= chance + MARGIN:
                    heard[kind] = max(heard.get(kind, 0.0), match)
            if kind in heard:
                break
    return heard


def named_sounds(assets):
    """The sounds that the game's templates and assets name, and those that it ships."""
    named = set()
    for file in list(assets.rglob("*.template")) + list(assets.rglob("*.asset")):
        named.update(re.findall(r'"Sounds/([A-Za-z0-9_]+)"', file.read_text(errors="replace")))
    shipped = {f.stem for f in (assets / "Sounds").glob("*.wav")}
    return named, shipped


def report_music_peaks(name, samples, starts):
    """The loudest moment of each piece of music while it plays alone, away from every sound."""
    sounds = [
        (int(s["second"] * RATE), int((s["second"] + s["length"]) * RATE) + 1) for s in starts if s["clip"] not in MUSIC
    ]
    peaks = {}
    for start in starts:
        if start["clip"] not in MUSIC or start["kept"] == 0:
            continue
        begin = int(start["second"] * RATE)
        end = min(len(samples), begin + int(start["left"] * RATE) if start["clip"] not in LOOPED else len(samples))
        if start["kept"] is not None:
            end = min(end, begin + int(start["kept"] * RATE))
        alone = [samples[i] for a, b in gaps(begin, end, sounds) for i in range(a, b)]
        if alone:
            peaks[start["clip"]] = max(peaks.get(start["clip"], 0.0), max(abs(x) for x in alone))
    for clip, peak in sorted(peaks.items()):
        print(f"        {name}: {clip} alone peaks at {db(peak):.2f} dBFS")


def gaps(begin, end, spans):
    """The stretches from begin to end that no span covers."""
    position = begin
    for a, b in sorted(spans):
        if a > position:
            yield position, min(a, end)
        position = max(position, b)
        if position >= end:
            return
    if position < end:
        yield position, end


def main(folder, assets):
    folder = Path(folder)
    assets = Path(assets)
    seams = 0
    heard = {}
    for wav in sorted(folder.glob("*.wav")):
        samples = read_left(wav)
        starts = read_starts(wav)
        print(f"{wav.name}: {len(samples) / RATE:.1f} s")
        measure_clipping(wav.name, samples, wav)
        seams += measure_seams(wav.name, samples, starts)
        report_music_peaks(wav.name, samples, starts)
        if wav.name == "effects.wav":
            measure_heard(wav.name, samples, starts, assets)
        else:
            voiceless = [s["clip"] for s in starts if not s["sounding"]]
            check(not voiceless, f"{wav.name}: {len(starts)} clips began, {len(voiceless)} found no voice")
        for kind, match in kinds_heard(samples, starts, assets).items():
            if match > heard.get(kind, (0.0, ""))[0]:
                heard[kind] = (match, wav.name)
    # Every sound that the game names is heard somewhere, on its own merits.
    named, shipped = named_sounds(assets)
    unheard = sorted(named - heard.keys())
    check(
        not unheard,
        f"{len(named)} sounds named by the game's assets, {len(named) - len(unheard)} heard, not heard {unheard}",
    )
    for kind, (match, where) in sorted(heard.items()):
        print(f"        {kind} heard best in {where}, matching its clips by {match:.2f}")
    for kind in sorted(shipped - named):
        print(f"        {kind} is shipped, but nothing in the game plays it")
    check(seams >= len(LOOPED), f"{seams} seams measured, of {len(LOOPED)} looped tracks")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))

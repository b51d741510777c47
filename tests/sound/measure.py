#!/usr/bin/env python3
"""Measures what the driver recorded in sound.drive: that nothing clips, that each looped music track passes its seam
with no step larger than the music's own, and that every sound the game began was heard. Prints a line for each
figure and ends with "N passed, N failed"; exits 1 when any check fails."""

import array
import math
import re
import subprocess
import sys
from pathlib import Path

RATE = 48000
# The tracks that loop, by the clip's name.
LOOPED = ("Menu", "Game")
# The jingles and tracks, which are music rather than sounds to be heard over it.
MUSIC = LOOPED + ("Victory", "LevelFailed")
# Full scale, less half of a 16-bit step: a device would clip at or past it.
FULL_SCALE = 1 - 1 / 65536
MINUTE = 60.0
# Around a seam, the resampler spreads the clip's last and first samples over a few of the card's.
SEAM_WINDOW = 0.002
# A sound counts as heard when the first moments after its start rise out of what sounded before it.
ONSET = 0.03
SILENCE_DB = -60.0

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
        second, clip, rate, count, first, pitch, sounding = line.split("\t")
        starts.append(
            {
                "second": float(second),
                "clip": clip,
                "length": int(count) / int(rate) / float(pitch),
                "left": (int(count) - int(first)) / int(rate) / float(pitch),
                "sounding": sounding == "1",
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


def measure_heard(name, samples, starts):
    """Every sound began on a voice of the card, and each moment at which some began rises out of what came before."""
    sounds = [s for s in starts if s["clip"] not in MUSIC]
    voiceless = [s["clip"] for s in sounds if not s["sounding"]]
    check(not voiceless, f"{name}: {len(sounds)} sounds began, {len(voiceless)} found no voice {voiceless[:5]}")
    moments = sorted({s["second"] for s in sounds})
    unheard = []
    n = int(ONSET * RATE)
    for t in moments:
        at = int(t * RATE)
        if at + n > len(samples):
            continue
        after = max(abs(x) for x in samples[at : at + n])
        before = max((abs(x) for x in samples[max(0, at - n) : at]), default=0.0)
        if db(after) < SILENCE_DB or after <= before:
            names = sorted({s["clip"] for s in sounds if s["second"] == t})
            unheard.append(f"{t:.3f} s {'+'.join(names)} ({db(after):.1f} after {db(before):.1f} dBFS)")
    kinds = sorted({s["clip"] for s in sounds})
    check(
        sounds and not unheard,
        f"{name}: {len(moments)} moments with sounds ({', '.join(kinds)}), {len(unheard)} not heard {unheard[:5]}",
    )


def main(folder):
    folder = Path(folder)
    seams = 0
    for wav in sorted(folder.glob("*.wav")):
        samples = read_left(wav)
        starts = read_starts(wav)
        print(f"{wav.name}: {len(samples) / RATE:.1f} s")
        measure_clipping(wav.name, samples, wav)
        seams += measure_seams(wav.name, samples, starts)
        if wav.name == "effects.wav":
            measure_heard(wav.name, samples, starts)
        else:
            voiceless = [s["clip"] for s in starts if not s["sounding"]]
            check(not voiceless, f"{wav.name}: {len(starts)} clips began, {len(voiceless)} found no voice")
    check(seams >= len(LOOPED), f"{seams} seams measured, of {len(LOOPED)} looped tracks")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

/*
 * Renders a tone as mono samples, one formula for each instrument, and adds reverb to finished
 * sound. Synthesise runs the loop: for each sample it works out the time, frequency, phase and
 * noise, passes them to the instrument's formula as a Moment, and fades both ends. Some formulas
 * carry a Filter or another variable from sample to sample, so they must be called once per sample
 * and in order. That state is local to one call and the noise starts from a fixed seed, so equal
 * tones give equal samples.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace fizzmere::bake {
namespace {

constexpr double Turn = 2 * std::numbers::pi;

/// One sample of a tone, as its formula sees it.
struct Moment
{
    double time;
    double hertz;
    // Radians summed since the start and not wrapped, so that multiplying by an overtone's ratio
    // stays continuous.
    double phase;
    double noise;

    /// An overtone; those too high to be pleasant are left out.
    double Sine(double ratio = 1) const { return hertz * ratio < 12000 ? std::sin(phase * ratio) : 0; }
    // Falls to 1/e, about 0.37, after `seconds`, and by the same factor again in each further
    // stretch of that length.
    double Decay(double seconds) const { return std::exp(-time / seconds); }
    double Attack(double seconds) const { return std::min(time / seconds, 1.0); }
    double Release(double start, double seconds) const { return time < start ? 1 : std::exp((start - time) / seconds); }
};

// `seconds` is the length to render and may exceed the tone's own, which only times the slide;
// after it the pitch stays at `endPitch`.
template <class Formula>
Samples Synthesise(const Tone& tone, double seconds, Formula formula)
{
    Samples samples(std::size_t(seconds * SampleRate));
    std::minstd_rand random(20011);
    // Summed step by step instead of computed as frequency times time, which would make the wave
    // jump while the pitch slides.
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const double time = double(i) / SampleRate;
        const double pitch = std::lerp(tone.pitch, tone.endPitch, std::min(time / tone.seconds, 1.0));
        // Twelve semitones double the frequency: pitch 69 gives 440 Hz, 81 gives 880 and 57 gives
        // 220.
        const double hertz = 440 * std::exp2((pitch - 69) / 12);
        const Moment now{time, hertz, phase, 2.0 * random() / random.max() - 1};
        // Rises over the first millisecond and falls over the last 20, so the sound starts from
        // zero and a formula still ringing at the end isn't cut off; 10 ms before the end the
        // factor is 0.5.
        const double withoutClicks = std::min({time / 0.001, (seconds - time) / 0.02, 1.0});
        samples[i] = float(formula(now) * withoutClicks);
        phase += Turn * hertz / SampleRate;
    }
    return samples;
}

/// A state-variable filter that stays stable while its frequency moves.
class Filter
{
public:
    double Band(double input, double hertz, double sharpness) { return Step(input, hertz, sharpness).first; }
    double Low(double input, double hertz) { return Step(input, hertz, 0.7).second; }

private:
    // Each call moves the filter on by one sample, so a sound needs a Filter of its own for each
    // band it takes.
    std::pair<double, double> Step(double input, double hertz, double sharpness)
    {
        // The tangent grows without bound towards half the sample rate, 22050 Hz; the cap keeps
        // high sweeps below that.
        const double gain = std::tan(std::numbers::pi * std::min(hertz, 16000.0) / SampleRate);
        const double band = (bandState + gain * (input - lowState)) / (1 + gain * (gain + 1 / sharpness));
        const double low = lowState + gain * band;
        bandState = 2 * band - bandState;
        lowState = 2 * low - lowState;
        // At its centre the band is `sharpness` times as strong as the input; dividing makes
        // narrow and wide bands equally loud there.
        return {band / sharpness, low};
    }

    double bandState = 0;
    double lowState = 0;
};

/// Overtones 1 to `count`, each `brightness` times as strong as a sawtooth has it relative to the one before.
double Harmonics(double phase, double hertz, int count, double brightness)
{
    double sum = 0;
    double strength = 1;
    // With a brightness of 0.5 the strengths run 1, 0.25, 0.083. At 1500 Hz the loop ends after
    // seven overtones, as the eighth would reach 12000 Hz.
    for (int n = 1; n <= count && hertz * n < 12000; ++n, strength *= brightness)
        sum += std::sin(phase * n) * strength / n;
    return sum;
}

// Shifts the phase so that the frequency swings by the fraction `depth`: 0.006 at 440 Hz is about
// 2.6 Hz either way. Dividing by the rate makes that swing independent of how fast it is.
double WithVibrato(const Moment& now, double depth)
{
    constexpr double rate = 5.2;
    return now.phase + now.hertz * depth / rate * now.Attack(0.35) * std::sin(Turn * rate * now.time);
}

Samples Marimba(const Tone& tone)
{
    return Synthesise(tone, 1.1, [](const Moment& now) {
        // Higher notes ring for less time: 0.2 s at 440 Hz and 0.1 s at 1760 Hz, with the limits
        // reached near 260 and 2750 Hz.
        const double ring = std::clamp(0.2 * std::sqrt(440 / now.hertz), 0.08, 0.26);
        return now.Sine() * now.Decay(ring) + 0.3 * now.Sine(4) * now.Decay(ring / 5) +
               0.08 * now.Sine(9.9) * now.Decay(0.012);
    });
}

Samples Bell(const Tone& tone)
{
    return Synthesise(tone, 1.8, [](const Moment& now) {
        return 0.7 * now.Sine() * now.Decay(0.35) + 0.2 * now.Sine(2.76) * now.Decay(0.14) +
               0.1 * now.Sine(5.4) * now.Decay(0.05);
    });
}

Samples Piano(const Tone& tone)
{
    return Synthesise(tone, tone.seconds + 0.5, [&](const Moment& now) {
        // The sine bends its own phase, by 1.5 at the strike and settling towards 0.3, so the tone
        // starts bright and mellows.
        const double body = std::sin(now.phase + (0.3 + 1.2 * now.Decay(0.2)) * now.Sine());
        const double tine = 0.08 * now.Sine(7) * now.Decay(0.03);
        return 0.7 * (body + tine) * now.Attack(0.004) * now.Decay(0.9) * now.Release(tone.seconds, 0.09);
    });
}

Samples Pluck(const Tone& tone)
{
    // However long the tone, at most 1.4 s is rendered.
    return Synthesise(tone, std::min(tone.seconds, 1.0) + 0.4, [&](const Moment& now) {
        return 0.6 * Harmonics(now.phase, now.hertz, 9, 0.2 + 0.7 * now.Decay(0.09)) * now.Attack(0.002) *
               now.Decay(0.3) * now.Release(tone.seconds, 0.08);
    });
}

Samples Bass(const Tone& tone)
{
    return Synthesise(tone, tone.seconds + 0.2, [&](const Moment& now) {
        return Harmonics(now.phase, now.hertz, 5, 0.45 + 0.4 * now.Decay(0.08)) * now.Attack(0.006) * now.Decay(0.45) *
               now.Release(tone.seconds * 0.85, 0.04);
    });
}

Samples Flute(const Tone& tone)
{
    // Declared outside the formula because its state must last from one sample to the next.
    Filter breath;
    return Synthesise(tone, tone.seconds + 0.25, [&](const Moment& now) {
        const double voice = Harmonics(WithVibrato(now, 0.006), now.hertz, 3, 0.35);
        return (0.6 * voice + 0.1 * breath.Band(now.noise, 2 * now.hertz, 3)) * now.Attack(0.04) *
               now.Release(tone.seconds * 0.9, 0.05);
    });
}

Samples Brass(const Tone& tone)
{
    return Synthesise(tone, tone.seconds + 0.25, [&](const Moment& now) {
        const double swell = now.Attack(0.035) * (0.8 + 0.2 * now.Decay(0.12)) * now.Release(tone.seconds * 0.9, 0.05);
        // The swell sets both loudness and brightness, so louder moments also have stronger
        // overtones.
        return 0.5 * Harmonics(WithVibrato(now, 0.004), now.hertz, 10, 0.3 + 0.6 * swell) * swell;
    });
}

Samples Pad(const Tone& tone)
{
    return Synthesise(tone, tone.seconds + 1.2, [&](const Moment& now) {
        // Two voices, 0.3% below and above the pitch, beat slowly against each other: about 2.6
        // times a second at 440 Hz. The added 1 keeps them from starting in step.
        const double chorus =
            Harmonics(now.phase * 0.997, now.hertz, 4, 0.55) + Harmonics(now.phase * 1.003 + 1, now.hertz, 4, 0.55);
        return 0.2 * chorus * now.Attack(0.35) * now.Release(tone.seconds, 0.25);
    });
}

Samples Pop(const Tone& tone)
{
    return Synthesise(tone, tone.seconds + 0.1, [&](const Moment& now) {
        return (now.Sine() + 0.12 * now.Sine(2)) * now.Attack(0.003) * now.Decay(tone.seconds / 2.5);
    });
}

/// A buzzing voice through a mouth that opens and closes again.
Samples Meow(const Tone& tone)
{
    Filter throat, mouth;
    return Synthesise(tone, tone.seconds, [&](const Moment& now) {
        const double progress = now.time / tone.seconds;
        const double open = std::sin(std::numbers::pi * std::pow(progress, 0.7));
        // Adds a phase whose slope bends the pitch up by 14% halfway through and back again by the
        // end.
        const double arch = 0.14 * now.hertz * tone.seconds * 2 * (1 - std::cos(std::numbers::pi * progress));
        const double voice = Harmonics(now.phase + arch, now.hertz, 12, 0.95);
        return (throat.Band(voice, 600 + 700 * open, 3) + mouth.Band(voice, 2900 - 1700 * progress, 4)) * open;
    });
}

Samples Kick(const Tone& tone)
{
    return Synthesise(tone, 0.35, [](const Moment& now) {
        // The pitch drops from about 148 Hz to 52 Hz within a few hundredths of a second; the
        // tone's own pitch and length are ignored.
        return std::sin(Turn * (52 * now.time + 2.4 * (1 - now.Decay(0.025)))) * now.Decay(0.07);
    });
}

Samples Snare(const Tone& tone)
{
    Filter wires;
    return Synthesise(tone, 0.3, [&](const Moment& now) {
        return 1.3 * wires.Band(now.noise, 2600, 0.8) * now.Decay(0.045) +
               0.35 * std::sin(Turn * 190 * now.time) * now.Decay(0.03);
    });
}

Samples Shaker(const Tone& tone)
{
    Filter shell;
    return Synthesise(tone, 0.15, [&](const Moment& now) {
        return 1.5 * shell.Band(now.noise, 7000, 1.5) * now.Attack(0.012) * now.Decay(0.022);
    });
}

Samples Wood(const Tone& tone)
{
    return Synthesise(tone, 0.15, [](const Moment& now) {
        return now.Sine() * now.Decay(0.02) + 0.4 * now.Sine(2.57) * now.Decay(0.009) +
               0.2 * now.noise * now.Decay(0.002);
    });
}

Samples Whoosh(const Tone& tone)
{
    Filter air;
    return Synthesise(tone, tone.seconds, [&](const Moment& now) {
        const double swell = std::sin(std::numbers::pi * std::pow(now.time / tone.seconds, 0.6));
        // A band at a lower frequency is narrower and lets less noise through; the square root
        // makes up for it, doubling the level at 3000 Hz.
        return air.Band(now.noise, now.hertz, 2.5) * swell * swell * std::sqrt(12000 / now.hertz);
    });
}

Samples Boom(const Tone& tone)
{
    Filter blast;
    return Synthesise(tone, tone.seconds + 0.2, [&](const Moment& now) {
        // The cutoff falls from 33 times the pitch towards 3 times, so a bright burst turns into a
        // rumble.
        const double rumble = 4 * blast.Low(now.noise, now.hertz * (3 + 30 * now.Decay(0.06)));
        return std::tanh(rumble + now.Sine()) * now.Decay(tone.seconds / 3.5);
    });
}

/// A shower of tiny cracks, as of a wafer breaking.
Samples Crunch(const Tone& tone)
{
    Filter crumbs;
    double crack = 1;
    return Synthesise(tone, tone.seconds + 0.05, [&](const Moment& now) {
        // About three samples in a thousand pass the threshold, some 130 cracks a second, and each
        // dies away within a few milliseconds.
        crack = now.noise > 0.994 ? 1 : crack * 0.992;
        return 3 * crumbs.Band(now.noise * crack, now.hertz, 0.9) * now.Decay(tone.seconds / 2.5);
    });
}

} // namespace

Instrument FindInstrument(std::string_view name)
{
    static constexpr std::pair<std::string_view, Instrument> instruments[] = {
        {"marimba", Marimba}, {"bell", Bell},     {"piano", Piano}, {"pluck", Pluck},   {"bass", Bass},
        {"flute", Flute},     {"brass", Brass},   {"pad", Pad},     {"pop", Pop},       {"meow", Meow},
        {"kick", Kick},       {"snare", Snare},   {"wood", Wood},   {"shaker", Shaker}, {"whoosh", Whoosh},
        {"boom", Boom},       {"crunch", Crunch},
    };
    for (const auto& [known, instrument] : instruments)
        if (known == name)
            return instrument;
    return nullptr;
}

void AddReverb(Samples& samples, float amount)
{
    // Two seconds of silence give the echoes room to die away.
    samples.resize(samples.size() + 2 * SampleRate);

    // Lengths without a common factor keep the echoes from ringing at one pitch.
    Samples echoes(samples.size());
    for (std::size_t length : {1123, 1277, 1361, 1493, 1619, 1733})
    {
        Samples line(length);
        float damped = 0;
        for (std::size_t i = 0; i < samples.size(); ++i)
        {
            float& delayed = line[i % length];
            echoes[i] += delayed / 6;
            damped = std::lerp(delayed, damped, 0.35f);
            // The slot is read above before it is overwritten here, which makes the delay exactly
            // `length` samples. The factor must stay below 1 or the echoes would grow; the
            // smoothing in `damped` makes treble fade sooner than bass.
            delayed = samples[i] + 0.8f * damped;
        }
    }
    for (std::size_t length : {557, 347, 223})
    {
        // These delays run one after another on the same echoes. Each smears them in time and
        // leaves the strength of every frequency as it was.
        Samples line(length);
        for (std::size_t i = 0; i < echoes.size(); ++i)
        {
            const float delayed = line[i % length];
            line[i % length] = echoes[i] + 0.5f * delayed;
            echoes[i] = delayed - 0.5f * line[i % length];
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += amount * echoes[i];
}

} // namespace fizzmere::bake

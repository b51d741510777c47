/*
 * Parses a text score into timed notes and renders them as a WAV file. The constructor reads line
 * by line: a line is a setting, a part of a phrase, or an instrument with its words, which Play
 * expands into notes at absolute times. Each instrument line starts at time zero, so the lines
 * sound together and the longest sets the length. Tempo, step and phrases affect only the lines
 * below them, while reverb, level and looping apply to the whole mix.
 */
#include "Score.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fizzmere::bake {
namespace {

constexpr int MaxPhraseDepth = 16;
constexpr double MaxSeconds = 300;

/// A decimal or a fraction such as 1/3.
double ParseNumber(std::string_view text)
{
    if (const auto slash = text.find('/'); slash != text.npos)
        return ParseNumber(text.substr(0, slash)) / ParseNumber(text.substr(slash + 1));
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    // Parsing stops at the first character that doesn't belong, so the end is checked too;
    // otherwise "3x" would pass as 3.
    if (error != std::errc() || end != text.end())
        throw std::runtime_error(fmt::format("\"{}\" is not a number", text));
    return number;
}

double ParsePitch(std::string_view text)
{
    if (text == "x")
        return 72;
    // A letter's position in this string is its semitone above C, with the gaps standing for the
    // black keys. A4 is 9 + 12 * 5 = 69, and Bb3 is 11 - 1 + 12 * 4 = 58.
    const auto semitone = text.size() < 2 ? text.npos : std::string_view("C D EF G A B").find(text[0]);
    if (semitone == text.npos)
        throw std::runtime_error(fmt::format("\"{}\" is not a note", text));
    const int accidental = text[1] == '#' ? 1 : text[1] == 'b' ? -1 : 0;
    return int(semitone) + accidental + 12 * (ParseNumber(text.substr(accidental ? 2 : 1)) + 1);
}

/// Removes a suffix such as ":2" from the word, wherever it stands among the others.
double TakeSuffix(std::string& word, char mark, double fallback)
{
    const auto start = word.find(mark);
    if (start == word.npos)
        return fallback;
    const auto length = word.find_first_of(":@*^", start + 1) - start;
    const double value = ParseNumber(word.substr(start, length).substr(1));
    word.erase(start, length);
    return value;
}

std::size_t ToSamples(double seconds)
{
    // Rounds, because a sum of note lengths may land just below a whole sample.
    return std::size_t(std::llround(seconds * SampleRate));
}

void AppendLittleEndian(std::string& bytes, std::size_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += char(value >> 8 * i);
}

} // namespace

Score::Score(std::string_view text)
{
    std::istringstream lines{std::string(text)};
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number)
    {
        std::istringstream stream(line);
        Words words(std::istream_iterator<std::string>(stream), {});
        // A comment starts only at a word that begins with '#', so the sharp in "C#4" is left
        // alone.
        words.erase(std::ranges::find_if(words, [](const std::string& word) { return word[0] == '#'; }), words.end());
        std::erase(words, "|");
        try
        {
            if (!words.empty())
                ReadLine(std::move(words));
        }
        catch (const std::runtime_error& error)
        {
            throw std::runtime_error(fmt::format("line {}: {}", number, error.what()));
        }
    }
    if (notes.empty())
        throw std::runtime_error("the score has no notes");
}

void Score::ReadLine(Words words)
{
    std::string head = words[0];
    words.erase(words.begin());

    const std::map<std::string, double*> settings{
        {"tempo", &tempo}, {"step", &step}, {"reverb", &reverb}, {"level", &level}};
    if (settings.contains(head) && words.size() == 1)
        *settings.at(head) = ParseNumber(words[0]);
    else if (head == "loop" && words.empty())
        loops = true;
    else if (head[0] == '$')
        phrases[head].insert(phrases[head].end(), words.begin(), words.end());
    else
    {
        // Both suffixes must come off before the lookup, which needs the bare name; they apply to
        // the whole line.
        const double volume = TakeSuffix(head, '@', 1);
        const double transposition = TakeSuffix(head, '^', 0);
        Voice voice{FindInstrument(head), volume};
        if (!voice.instrument)
            throw std::runtime_error(fmt::format("\"{}\" is not an instrument", head));
        for (const std::string& word : words)
            Play(word, voice, transposition, 0);
        // Counts the notes' written lengths and rests, not how long the instruments ring on.
        seconds = std::max(seconds, voice.time);
    }
}

void Score::Play(std::string word, Voice& voice, double transposition, int depth)
{
    const double repeats = TakeSuffix(word, '*', 1);
    // Transpositions add up through nested phrases: a line at ^12 playing a phrase at ^-5 sounds 7
    // semitones higher.
    transposition += TakeSuffix(word, '^', 0);

    if (word.starts_with('$'))
    {
        if (!phrases.contains(word) || depth == MaxPhraseDepth)
            throw std::runtime_error(fmt::format("the phrase {} is unknown or contains itself", word));
        for (int i = 0; i < repeats; ++i)
            for (const std::string& inner : phrases.at(word))
                Play(inner, voice, transposition, depth + 1);
        return;
    }

    // Length in steps, times beats per step, times seconds per beat: ":2" with a step of 0.5 at
    // tempo 120 lasts 0.5 s.
    const double length = TakeSuffix(word, ':', 1) * step * 60 / tempo;
    const double volume = TakeSuffix(word, '@', 1) * voice.volume;
    // Written as a negation so that a length that is not a number fails as well.
    if (!(length > 0 && voice.time + length * repeats <= MaxSeconds))
        throw std::runtime_error(fmt::format("notes must take some time, and at most {} s together", MaxSeconds));

    for (int i = 0; i < repeats; ++i, voice.time += length)
    {
        // A rest yields no notes, but the loop still moves the time on.
        std::istringstream chord(word == "." ? "" : word);
        for (std::string note; std::getline(chord, note, '+');)
        {
            const auto slide = note.find('>');
            const double pitch = ParsePitch(note.substr(0, slide));
            const double endPitch = slide == note.npos ? pitch : ParsePitch(note.substr(slide + 1));
            notes.push_back(
                {voice.instrument, {pitch + transposition, endPitch + transposition, length}, voice.time, volume});
        }
    }
}

Samples Score::Mix() const
{
    Samples mix(ToSamples(seconds));
    // Each distinct tone is rendered once per instrument and reused. Volume is applied while
    // mixing, so it need not be part of the key.
    std::map<Instrument, std::map<Tone, Samples>> played;
    for (const Note& note : notes)
    {
        Samples& samples = played[note.instrument][note.tone];
        if (samples.empty())
            samples = note.instrument(note.tone);
        const std::size_t start = ToSamples(note.start);
        mix.resize(std::max(mix.size(), start + samples.size()));
        for (std::size_t i = 0; i < samples.size(); ++i)
            mix[start + i] += float(note.volume) * samples[i];
    }
    // Comes before the loop is folded, so that the echoes wrap round too.
    if (reverb > 0)
        AddReverb(mix, float(reverb));

    // What rings past the end of a loop is heard over its beginning, so there is no seam.
    const std::size_t length = std::max<std::size_t>(ToSamples(seconds), 1);
    if (loops)
    {
        // A tail longer than the loop wraps more than once: with a length of 100, sample 250 is
        // added to sample 50.
        for (std::size_t i = length; i < mix.size(); ++i)
            mix[i % length] += mix[i];
        mix.resize(length);
    }

    // The tiny floor avoids dividing by zero when the mix is silent.
    float peak = 1e-6f;
    for (float sample : mix)
        peak = std::max(peak, std::abs(sample));
    // Drops the inaudible end of the tail, but never cuts into the written length.
    while (mix.size() > length && std::abs(mix.back()) < peak / 500)
        mix.pop_back();
    // The loudest sample ends up at `level`, so note volumes matter only relative to each other.
    // The clamp keeps samples within what 16 bits can hold.
    for (float& sample : mix)
        sample *= float(std::clamp(level, 0.0, 1.0)) / peak;
    return mix;
}

std::string Score::ToWav() const
{
    const Samples mix = Mix();
    std::string wav = "RIFF";
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    AppendLittleEndian(wav, 36 + 2 * mix.size(), 4);
    wav += "WAVEfmt ";
    // Chunk size, PCM, one channel, samples and bytes a second, bytes and bits a sample.
    for (auto [value, size] : {std::pair(16, 4), {1, 2}, {1, 2}, {SampleRate, 4}, {2 * SampleRate, 4}, {2, 2}, {16, 2}})
        AppendLittleEndian(wav, value, size);
    wav += "data";
    AppendLittleEndian(wav, 2 * mix.size(), 4);
    for (float sample : mix)
        AppendLittleEndian(wav, std::uint16_t(std::lround(sample * 32767)), 2);
    return wav;
}

} // namespace fizzmere::bake

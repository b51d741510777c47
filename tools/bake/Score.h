#pragma once

#include "Instruments.h"

#include <map>
#include <string>

namespace fizzmere::bake {

/// A sound or a piece of music written as text; docs/assets.md describes the notation.
class Score
{
public:
    explicit Score(std::string_view text);

    /// A 16-bit mono WAV file.
    std::string ToWav() const;

private:
    struct Note
    {
        Instrument instrument;
        Tone tone;
        double start;
        double volume;
    };

    /// Where one line of the score has got to.
    struct Voice
    {
        Instrument instrument;
        double volume = 1;
        double time = 0;
    };

    using Words = std::vector<std::string>;

    void ReadLine(Words words);
    void Play(std::string word, Voice& voice, double transposition, int depth);
    Samples Mix() const;

    double tempo = 120;
    double step = 1;
    double reverb = 0;
    double level = 0.7;
    bool loops = false;
    std::map<std::string, Words> phrases;
    std::vector<Note> notes;
    double seconds = 0;
};

} // namespace fizzmere::bake

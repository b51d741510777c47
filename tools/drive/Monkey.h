#pragma once

#include "core/math/Vector.h"

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace fizzmere::drive {

class Driver;

/// A restless player: taps, drags, back keys, resizes, clock jumps and trips to the background, at random but
/// repeatably for one seed. It never confirms a quit, and throws when the game stops answering: input switched off,
/// or no button left on the screen, for over half a minute of play.
class Monkey
{
public:
    static constexpr double StuckSeconds = 30;

    Monkey(Driver& driver, std::uint64_t seed);

    /// Prints which views it saw at the end, so that a run shows how far it got.
    void Run(int actions);

private:
    void Act();
    void TapAButton();
    void TapAnywhere();
    void Tap(Vector2 point);
    void Drag();
    void Resize();
    void JumpTheClock();
    void VisitTheBackground();
    void Pause();
    void RunFrames(int count);
    void CheckAnswering();

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(chance); }
    Vector2 AnyPoint();

    Driver& driver;
    std::mt19937_64 chance;
    int framesWithInputOff = 0;
    int framesWithoutButtons = 0;
    std::set<std::string> viewsSeen;
};

} // namespace fizzmere::drive

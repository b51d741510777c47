#pragma once

namespace fizzmere::platform {

/// Tells a host how many updates are due, so that the game runs at one speed on every display.
class FramePacer
{
public:
    /// After a longer stall the game slows down rather than rushing to catch up.
    static constexpr int MaxFramesAtOnce = 6;

    explicit FramePacer(double now) : nextFrameTime(now) {}

    int TakeDueFrames(double now);
    double SecondsToNextFrame(double now) const;

private:
    double nextFrameTime;
};

} // namespace fizzmere::platform

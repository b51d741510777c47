#include "platform/host/FramePacer.h"

#include "engine/Engine.h"

#include <algorithm>

namespace fizzmere::platform {

namespace {

constexpr double FrameSeconds = 1.0 / Engine::FramesPerSecond;

/// A first frame may come this much early, and further ones only this much late. On a 60 Hz display, whose timing
/// wobbles around ours, that keeps to one update for each picture.
constexpr double Slack = FrameSeconds / 4;

} // namespace

int FramePacer::TakeDueFrames(double now)
{
    if (SecondsToNextFrame(now) > 0)
        return 0;

    const double behind = std::max(0.0, now - nextFrameTime - Slack) / FrameSeconds;
    if (behind >= MaxFramesAtOnce)
    {
        nextFrameTime = now + FrameSeconds;
        return MaxFramesAtOnce;
    }
    const int due = 1 + static_cast<int>(behind);
    nextFrameTime += due * FrameSeconds;
    return due;
}

double FramePacer::SecondsToNextFrame(double now) const
{
    return std::max(0.0, nextFrameTime - Slack - now);
}

} // namespace fizzmere::platform

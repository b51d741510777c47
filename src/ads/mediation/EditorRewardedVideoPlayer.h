#pragma once

#include "core/object/Event.h"
#include "core/time/DateTime.h"

// The development ads' stand-in for a video: three seconds on the game's clock.

namespace fizzmere::runtime {
class IVelmoraDateTime;
}

namespace fizzmere::ads::mediation {

/// Plays a simulated video of three seconds on the given clock.
class EditorRewardedVideoPlayer final : public Object
{
public:
    explicit EditorRewardedVideoPlayer(Ref<runtime::IVelmoraDateTime> dateTime);

    Event<> VideoEnded;

    /// Between 0 and 3; raises VideoEnded, each time, once the time is over.
    float GetRemainingSeconds();

private:
    Ref<runtime::IVelmoraDateTime> dateTime;
    float defaultAdDuration = 3;
    /// When the video ends.
    DateTime videoStartTime;
};

} // namespace fizzmere::ads::mediation

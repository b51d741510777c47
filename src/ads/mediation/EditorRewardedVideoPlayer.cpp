/*
 * Measures a simulated video by comparing the clock with an end time fixed at construction; there
 * is no timer, so VideoEnded is raised only when someone asks for the remaining time.
 */
#include "ads/mediation/EditorRewardedVideoPlayer.h"

#include "runtime/tools/VelmoraDateTime.h"

#include <algorithm>

namespace fizzmere::ads::mediation {

EditorRewardedVideoPlayer::EditorRewardedVideoPlayer(Ref<runtime::IVelmoraDateTime> dateTime)
    : dateTime(std::move(dateTime)), videoStartTime(this->dateTime->UtcNow().AddSeconds(defaultAdDuration))
{}

float EditorRewardedVideoPlayer::GetRemainingSeconds()
{
    const DateTime now = dateTime->UtcNow();
    if (now > videoStartTime)
    {
        VideoEnded.Raise();
        return 0;
    }
    const auto left = static_cast<float>((videoStartTime - now).TotalSeconds());
    // Caps the value if the clock is set back.
    return left < 0 ? 0 : std::min(left, defaultAdDuration);
}

} // namespace fizzmere::ads::mediation

#pragma once

#include "player_state/settings/SettingsPart.h"

namespace fizzmere::player_state {

/// What friends may know of the player beside their progress.
class PublicUserSettings : public SettingsPart<PublicUserSettings>
{
public:
    void MergeFromOther(const PublicUserSettings& newest, const PublicUserSettings*) override
    {
        totalSecondsPlayed = newest.totalSecondsPlayed;
        sessionsPlayed = newest.sessionsPlayed;
        userIsVip = newest.userIsVip;
    }

    float totalSecondsPlayed = 0;
    int sessionsPlayed = 0;
    bool userIsVip = false;
};

} // namespace fizzmere::player_state

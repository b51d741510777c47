#pragma once

#include "player_state/settings/SettingsPart.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::meta {

/// A few figures about the player that follow them from device to device.
class GameStatsManager : public Object
{
public:
    struct PersistableState : player_state::SettingsPart<PersistableState>
    {
        /// The local figures stay.
        void MergeFromOther(const PersistableState&, const PersistableState*) override {}

        /// Free gifts received so far; the next gift follows from it.
        int numFreebieUsed = 0;
    };

    explicit GameStatsManager(Ref<player_state::IUserSettings> settings);

    PersistableState& GetState() const { return *state; }

    static void RegisterTypes(TypeModule& module);

private:
    Ref<player_state::IUserSettings> settings;
    Ref<PersistableState> state;
};

} // namespace fizzmere::meta

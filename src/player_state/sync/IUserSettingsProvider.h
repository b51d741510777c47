#pragma once

#include "core/json/JsonTree.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

// How the synchronization of the player's settings reaches the player: notices and the choice between two progresses.

namespace fizzmere::player_state {

/// The player's answer when they have logged in as another user than the one whose progress is on the device.
enum class LoginPickResult
{
    Cancel,
    Continue,
};

/// How the synchronization reaches the player.
class IUserSettingsProvider : public virtual Object
{
public:
    /// Marks the notice as due; it is shown later.
    virtual void ShowIncompatibilityInfo(const std::optional<std::string>& minVersion) = 0;

    /// Ends when the player has accepted.
    virtual Routine ShowApplicationQuitView() = 0;
    virtual Routine ChooseUserSettingsForUserSwitch(Ref<JsonMap> localPrivate, Ref<JsonMap> remotePrivate,
                                                    Ref<EnumeratorResult<LoginPickResult>> pick) = 0;
};

} // namespace fizzmere::player_state

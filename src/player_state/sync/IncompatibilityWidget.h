#pragma once

#include "engine/scene/Component.h"
#include "player_state/sync/CompatibilityHandler.h"

namespace fizzmere::player_state {

/// The map's reminder that progress is not synchronized until the game is updated; see
/// UserSettings/IncompatibilityWidget.
class IncompatibilityWidget : public Component
{
public:
    void Initialize(CompatibilityStatus compatibilityStatus, std::string versionName);
    void Clicked();

private:
    CompatibilityStatus status;
    std::string currentVersion;
};

} // namespace fizzmere::player_state

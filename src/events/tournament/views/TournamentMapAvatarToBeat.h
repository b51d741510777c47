#pragma once

#include "engine/scene/Component.h"
#include "events/tournament/TournamentCloudManager.h"

#include <optional>

namespace fizzmere::map {
class UserImageWidget;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::events {

/// The portrait and points of the next player to beat, or the player's own when nobody is ahead.
class TournamentMapAvatarToBeat : public Component
{
public:
    void UpdateUI(const std::optional<TournamentCloudManager::Score>& score);

    static void Describe(TypeBuilder<TournamentMapAvatarToBeat>& type);

private:
    void OnDestroyed() override;

    Weak<map::UserImageWidget> userImageWidget;
    Weak<ui::UILabel> playerScore;
};

} // namespace fizzmere::events

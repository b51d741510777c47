#pragma once

#include "accounts/user/CloudUser.h"
#include "engine/scene/Component.h"
#include "events/leaderboards/LeaderboardManager.h"

namespace fizzmere::level {
class PortraitsDatabase;
}

namespace fizzmere::map {
class UserImageWidget;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

/// One score of the highscore panel: its rank and first name, the points, a portrait, and marks for the first place
/// and for the player. A player the game does not know gets a name and a portrait that stay the same for their device.
class HighscoreCell : public Component
{
public:
    static constexpr int MaxNameLength = 15;

    static void Describe(TypeBuilder<HighscoreCell>& type);

    /// The rank counts from 1.
    void Initialize(events::CloudScore score, int rank);

    /// Shows the portrait; call it once the cell is in its panel.
    void AppearInPanel();

    /// The name up to its first blank, cut to at most this many UTF-16 units without splitting a character.
    static std::string GetFirstName(std::string_view name, int maxLength);

    /// The placeholder name of a device, from the game's pool of generated names.
    static std::string GetRandomName(std::string_view deviceId);

    const events::CloudScore& Score() const { return cloudScore; }
    bool IsPlayer() const;
    std::string Name() const;

protected:
    void OnDestroyed() override;

private:
    void UpdateStats(int rank);

    Weak<ui::UILabel> scoreLabel;
    Weak<ui::UILabel> nameLabel;
    Weak<ui::UILabel> rankLabel;
    Weak<map::UserImageWidget> userImageWidget;
    Weak<SceneObject> numberOneRoot;
    Weak<SceneObject> meRoot;
    Ref<level::PortraitsDatabase> portraits;

    events::CloudScore cloudScore;
    std::optional<accounts::CloudUser> cloudUser;
};

} // namespace fizzmere::popups

#pragma once

#include "engine/scene/Component.h"
#include "level/data/Level.h"

#include <vector>

// A row of a level's goals, with their pieces, as popups show it before the level.

namespace fizzmere::board {
class EntityPrefabDatabase;
class World;
} // namespace fizzmere::board

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::board_view {

class CollectGoalPreviewIcon : public Component
{
public:
    /// The piece appears at the world's next update.
    void Initialize(board::World& world, const level::Level::CollectGoal& goal, level::LevelDifficulty difficulty);

    static void Describe(TypeBuilder<CollectGoalPreviewIcon>& type);

    Weak<ui::UILabel> amountLabel;
    Weak<SceneObject> iconArea;
};

/// A centred row of a level's goals, for popups. It draws the pieces in a small world of its own.
class CollectGoalPreview : public Component
{
public:
    /// Replaces what it showed before.
    void Initialize(const level::Level& level, level::LevelDifficulty difficulty);
    /// Lets go of the icons and their pieces, so that a closed popup keeps nothing of its last level.
    void Release();

    const std::vector<Weak<CollectGoalPreviewIcon>>& Icons() const { return icons; }

    static void Describe(TypeBuilder<CollectGoalPreview>& type);

private:
    void CreateEntityFromCollectGoal(const level::Level::CollectGoal& goal, level::LevelDifficulty difficulty);
    void AlignIcons() const;

    Ref<board::EntityPrefabDatabase> database;
    Ref<CollectGoalPreviewIcon> iconPrefab;
    float margin = 0;

    Ref<board::World> world;
    std::vector<Weak<CollectGoalPreviewIcon>> icons;
};

} // namespace fizzmere::board_view

/*
 * Lays out a level's goals as a centred row, with pieces drawn by a render system in a private
 * world. Initialize first clears the old row, then creates the world, because every icon puts an
 * entity of its own into it. The icons are aligned once they all exist, and a single update then
 * makes the pieces appear.
 */
#include "board_view/goals/CollectGoalPreview.h"

#include "board/ecs/EntityPrefab.h"
#include "board/ecs/World.h"
#include "board/rules/components/Colorable.h"
#include "board/rules/components/Identifiable.h"
#include "board_view/goals/GoalPiece.h"
#include "board_view/systems/RenderSystem.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board_view {

using namespace board;

void CollectGoalPreviewIcon::Describe(TypeBuilder<CollectGoalPreviewIcon>& type)
{
    type.Name("CollectGoalPreviewIcon")
        .Base<Component>()
        .Field("amountLabel", &CollectGoalPreviewIcon::amountLabel)
        .Field("iconArea", &CollectGoalPreviewIcon::iconArea);
}

void CollectGoalPreviewIcon::Initialize(World& world, const level::Level::CollectGoal& goal,
                                        level::LevelDifficulty difficulty)
{
    amountLabel->SetText(std::to_string(goal.GetGoal(difficulty)));

    const Ref<Entity> entity = world.CreateEntity();
    if (goal.type.GetEntity()->Has<Colorable>())
        entity->AddComponent<Colorable>();
    // Has to be set before ShowAt, which takes the prefab to draw from this id.
    entity->AddComponent<Identifiable>().id = goal.type.id;
    entity->DeserializeComponentsFromJson(goal.type.data);
    GoalPiece::ShowAt(*entity, iconArea);
}

void CollectGoalPreview::Describe(TypeBuilder<CollectGoalPreview>& type)
{
    type.Name("CollectGoalPreview")
        .Base<Component>()
        .Field("database", &CollectGoalPreview::database)
        .Field("iconPrefab", &CollectGoalPreview::iconPrefab)
        .Field("margin", &CollectGoalPreview::margin);
}

void CollectGoalPreview::Initialize(const level::Level& level, level::LevelDifficulty difficulty)
{
    Release();
    world = New<World>();
    world->CreateSystem<RenderSystem>(database, false);
    for (const level::Level::CollectGoal& goal : level.collectGoals)
        CreateEntityFromCollectGoal(goal, difficulty);
    AlignIcons();
    // Takes no time, but gives the render system its one run here, after all entities have been
    // added.
    world->Update(0);
}

void CollectGoalPreview::CreateEntityFromCollectGoal(const level::Level::CollectGoal& goal,
                                                     level::LevelDifficulty difficulty)
{
    const Weak<CollectGoalPreviewIcon> icon = icons.emplace_back(Instantiate(iconPrefab, Owner()));
    icon->Owner()->SetLayerRecursively(Owner()->Layer());
    icon->Owner()->SetLocalScale(Vector3(1));
    icon->Initialize(*world, goal, difficulty);
}

void CollectGoalPreview::Release()
{
    // The list is emptied before the icons are destroyed, so Icons() does not hand out dying ones.
    // A second call finds nothing to destroy.
    for (const Weak<CollectGoalPreviewIcon>& icon : std::exchange(icons, {}))
        icon->Owner()->DestroyNow();
    world = nullptr;
}

void CollectGoalPreview::AlignIcons() const
{
    float width = 0;
    // The margin is counted for the last icon too, which leaves half a margin at either end of the
    // row.
    for (const Weak<CollectGoalPreviewIcon>& icon : icons)
        width += ui::GetElementSize(*icon).x + margin;

    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        // Each icon sits in the middle of an equal share of the width, whatever its own size. Two
        // icons of 100 with a margin of 20 give a width of 240 and shares of 0.25 and 0.75, so
        // they land at -60 and 60. Without icons the loop does not run, and nothing is divided by
        // zero.
        const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(icons.size());
        icons[i]->Owner()->SetLocalPosition({width * (share - 0.5f), 0, 0});
    }
}

} // namespace fizzmere::board_view

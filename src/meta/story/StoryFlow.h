#pragma once

#include "level/data/LevelProxy.h"
#include "level/flows/Flow.h"

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::meta {

/// A new player's first level, played inside the story: the intro scene, the level on a board that grows out of it,
/// and the outro in which the map appears. The level is always stored with a result when the story ends.
class StoryFlow : public level::Flow
{
public:
    explicit StoryFlow(level::LevelProxy storyLevel) : storyLevel(std::move(storyLevel)) {}

    /// Shows the object, and hides each of its children.
    static void ShowViewAndHideAllChildren(const SceneObject& view);

private:
    Routine Logic() override;

    level::LevelProxy storyLevel;
};

} // namespace fizzmere::meta

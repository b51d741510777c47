#pragma once

#include "core/object/Ref.h"

#include <functional>

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::level {
class GameView;
}

namespace fizzmere::map {
class MainMapButtonsView;
class MainMapView;
} // namespace fizzmere::map

namespace fizzmere::meta {

/// What the story flow hands the intro: the map and the level behind it, and whom to tell when it is over.
struct StoryIntroViewParameters : Object
{
    /// With true when the player skipped the story by logging in to an account that has played on.
    std::function<void(bool didSkip)> done;
    Weak<level::GameView> gameView;
    Weak<map::MainMapView> mainMapView;
    Ref<board::LevelSession> session;
};

struct StoryOutroViewParameters : Object
{
    std::function<void()> done;
    Weak<map::MainMapView> mainMapView;
    Weak<map::MainMapButtonsView> mainMapButtonsView;
};

} // namespace fizzmere::meta

/*
 * Registers the game screen's components and the two structs nested in them.
 */
#include "level/game_screen/RegisterGameScreenTypes.h"

#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "level/game_screen/GameView.h"
#include "level/game_screen/GameViewIntro.h"
#include "level/game_screen/GameViewUI.h"
#include "level/game_screen/ScoreBar.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::level {

void RegisterGameScreenTypes(TypeModule& module)
{
    // Added without a name here: ScoreBar, for one, gives its name and fields in its own Describe.
    module.Add<GameView, GameViewIntro, GameViewUI, ScoreBar>();

    using LayoutAreas = GameViewUI::LayoutAreas;
    module.Add<LayoutAreas>("GameViewUI.LayoutAreas")
        .Field("boosterArea", &LayoutAreas::boosterArea)
        .Field("boardArea", &LayoutAreas::boardArea)
        .Field("collectGoalArea", &LayoutAreas::collectGoalArea)
        .Field("visibleObjects", &LayoutAreas::visibleObjects)
        .Field("scoreBar", &LayoutAreas::scoreBar);
    // The star's enabled flag is left out, being state that SetEnabled keeps at run time.
    module.Add<ScoreBar::Star>("ScoreBar.Star")
        .Field("pivot", &ScoreBar::Star::pivot)
        .Field("star", &ScoreBar::Star::star)
        .Field("sprite", &ScoreBar::Star::sprite);
}

} // namespace fizzmere::level

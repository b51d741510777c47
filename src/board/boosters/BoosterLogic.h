#pragma once

#include "board/rules/Point.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"
#include "player_state/inventory/InventoryItem.h"

#include <functional>
#include <vector>

// The base of what each booster does on the board, and the banner that names it while it plays.

namespace fizzmere::board_view {
class SoundReference;
}

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::board {

class Entity;
class Hittable;
class LevelSession;
class LevelSimulation;

/// Carries the name of the booster that is playing.
class BoosterResolveBanner : public Component
{
public:
    static void Describe(TypeBuilder<BoosterResolveBanner>& type);

    Weak<ui::UILabel> bannerLabel;
};

/// What one kind of booster does. It sits on the root of a template, which the BoosterRunner copies for each use.
class BoosterLogic : public Component
{
public:
    struct Context
    {
        player_state::InventoryItem boosterId;
        Ref<LevelSimulation> simulation;
        Weak<SceneObject> boardRoot;
        Ref<LevelSession> session;

        /// What the player picked, if the logic asked for a target.
        Point target;
    };

    static void Describe(TypeBuilder<BoosterLogic>& type);

    virtual bool RequiresSelection() const { return false; }
    virtual bool SelectionPredicate(const Entity&) const { return true; }
    virtual Routine Logic(Context context) = 0;

    /// Writes the booster's title on the banner, if there is one.
    void SetLabel(const player_state::InventoryItem& boosterId) const;

protected:
    /// In the cells that are accepted, in the world's order. Of what lies below the pieces, only each cell's first.
    static std::vector<Ref<Hittable>> FindHittables(const LevelSimulation& simulation,
                                                    const std::function<bool(Point)>& acceptsCell);

    /// Shows a text across the board, and waits while it is read.
    Routine Announce(std::string message);

    /// The label of the banner, if there is one.
    Weak<ui::UILabel> BannerLabel() const;

    Weak<board_view::SoundReference> popSound;
    Weak<board_view::SoundReference> boardSound;
    Weak<ui::UIInstantiator> bannerInstantiator;
};

} // namespace fizzmere::board

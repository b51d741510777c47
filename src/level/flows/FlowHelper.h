#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "level/data/LevelProxy.h"
#include "level/flows/LevelFlowBase.h"
#include "level/flows/PostLevelAction.h"

#include <functional>
#include <vector>

// The steps that every flow which plays a level shares: the start view, the attempts and what follows them.

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::level {

/// How a flow wants its level played.
struct LevelPlayOptions
{
    std::vector<SelectedBooster> pregameBoosters;
    bool showResultView = true;
    /// Without it, an attempt that is lost after a move costs no life and cannot be retried.
    bool showFailedView = true;
    /// Optional. For a won level only, as soon as it is won and before its result shows: the moment to store it.
    std::function<void(board::LevelSession&)> onComplete;
    /// Optional. See GameViewParameters.
    std::function<Routine()> onGameViewUIReady;
};

struct LevelPlayed
{
    /// As the last attempt left it.
    Ref<board::LevelSession> session;
    /// What the player asked for next; invalid for nothing.
    LevelProxy nextLevel;
};

/// The two phases that all level flows share.
namespace FlowHelper {

/// A popup that closes in any other way than by its play button does not want to play.
Routine WaitForLevelStartView(LevelProxy level, Ref<EnumeratorResult<LevelStartResult>> result);

/// From the loading screen to the end of the last attempt. The game screen stays up, for the flow to switch away from.
Routine WaitForLevelPlayed(LevelProxy level, LevelPlayOptions options, Ref<EnumeratorResult<LevelPlayed>> result);

/// A level from a feature's map, without the game's result view: the start view, the level, and then `afterLevel`
/// with its last attempt, which switches to a map; this waits until that switch is done. Nothing follows the start
/// view when the player does not want to play.
Routine PlayFeatureMapLevel(LevelProxy level, std::function<void(const board::LevelSession& session)> afterLevel);

LevelProxy GetNextLevelToPlay(const LevelProxy& played, PostLevelAction action);

/// Whether the level belongs to the main map's database, and not to a feature's.
bool IsMainLevel(const LevelProxy& level);

} // namespace FlowHelper

} // namespace fizzmere::level

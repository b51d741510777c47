#pragma once

#include "core/object/Event.h"

namespace fizzmere::board {
class BoosterLogic;
class LevelSession;
} // namespace fizzmere::board

/// The rule that picks a free booster: the listed ones in turn for a new player, if so configured, then by chance.
namespace fizzmere::board::FreebieLogic {

/// With the chosen logic template, which is null when there was none to choose, and whether it was bought.
Event<const Ref<BoosterLogic>&, bool>& FreebieActivated();

/// Picks and announces the next freebie, and counts it in `numFreebieUsed`, which the caller saves.
void ResolveFreeGift(bool wasBought, const LevelSession& session, int& numFreebieUsed);

} // namespace fizzmere::board::FreebieLogic

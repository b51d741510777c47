/*
 * Adds the booster types to the module in three groups: the manager's types and definition, the
 * views, and the logic classes. Some classes register several types through their own
 * RegisterTypes, and the others are added one by one.
 */
#include "board/boosters/RegisterBoosterTypes.h"

#include "board/boosters/BoosterBar.h"
#include "board/boosters/BoosterLogicClearRandom.h"
#include "board/boosters/BoosterLogicClearSingle.h"
#include "board/boosters/BoosterManagerBase.h"
#include "board/boosters/BoosterViews.h"
#include "board/boosters/FZBoosterMetaData.h"
#include "board/boosters/StartingBoosters.h"
#include "board/boosters/SweepBoosters.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::board {

void RegisterBoosterTypes(TypeModule& module)
{
    BoosterManagerBase::RegisterTypes(module);
    module.Add<FZBoosterMetaData>();

    module.Add<BoosterBar>();
    module.Add<BoosterResolveBanner>();
    module.Add<BoosterView>();
    module.Add<BoosterDialog>();
    module.Add<NonBuyableBoosterInfoView>();
    module.Add<BoosterUnlockedView>();
    module.Add<BoosterLockedView>();

    module.Add<BoosterLogic>();
    module.Add<AnimatedBoosterLogic>();
    module.Add<SweepBoosterLogic>();
    // The three sweeps differ only in the shape their constructors pass on and add no fields, so a
    // name and a base are enough here; the described fields come from SweepBoosterLogic.
    module.Add<BoosterLogicClearHorizontal>("BoosterLogicClearHorizontal").Base<SweepBoosterLogic>();
    module.Add<BoosterLogicClearVertical>("BoosterLogicClearVertical").Base<SweepBoosterLogic>();
    module.Add<BoosterLogicClear3Rows>("BoosterLogicClear3Rows").Base<SweepBoosterLogic>();
    BoosterLogicClearSingle::RegisterTypes(module);
    module.Add<BoosterLogicClearRandom>();
    // Has no fields of its own either.
    module.Add<BoosterLogicExtraMoves>("BoosterLogicExtraMoves").Base<BoosterLogic>();
    PregameBoosterLogic::RegisterTypes(module);
}

} // namespace fizzmere::board

#pragma once

#include "core/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "purchases/core/Purchase.h"

namespace fizzmere::popups {

/// Buys a shop item and, if that succeeds, flies its price from the coin counter to `button`. An item that the
/// catalogue lacks is not bought.
Routine BuyFromPopup(std::string shopItemIdentifier, purchases::Context context, Weak<SceneObject> button,
                     Ref<EnumeratorResult<bool>> bought);

} // namespace fizzmere::popups

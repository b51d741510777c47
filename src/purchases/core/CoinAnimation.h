#pragma once

#include "core/math/Vector.h"
#include "core/object/Ref.h"
#include "core/routine/Routine.h"

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::purchases {

/// The feedback for coins that have just been spent. Input is disabled while the coins fly.
namespace CoinAnimation {

/// The purchase sound, then coins from the counter to `target`, if that still exists.
Routine Play(int amountOfCoins, Weak<SceneObject> target);
Routine AnimateCoins(int amount, Vector3 destination);

} // namespace CoinAnimation

} // namespace fizzmere::purchases

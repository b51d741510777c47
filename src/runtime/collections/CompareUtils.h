#pragma once

#include "core/Any.h"

namespace fizzmere::runtime::CompareUtils {

/// Structural equality over described members. Types must be the same, letter case is ignored, and an absent value
/// equals nothing, not even another one. The values must hold no cycle.
bool AreObjectsEqual(const Any& first, const Any& second);

} // namespace fizzmere::runtime::CompareUtils

#pragma once

#include "engine/resources/AssetValue.h"

namespace fizzmere {

/// The type's own ShortForm, or the engine's for vectors, rotations, colours, rectangles and curves; else null.
const ShortForm* FindShortForm(const Type& type);

} // namespace fizzmere

#pragma once

#include "engine/resources/AssetValue.h"

// The short ways in which asset files may write vectors, colours, curves and other values.

namespace fizzmere {

/// The type's own ShortForm, or the engine's for vectors, rotations, colours, rectangles and curves; else null.
const ShortForm* FindShortForm(const Type& type);

} // namespace fizzmere

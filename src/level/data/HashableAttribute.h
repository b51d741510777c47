#pragma once

#include "core/Any.h"

namespace fizzmere::level {

/// On a field: it is part of a level's content hash. The authoring tools compute the hash; the game only reads it.
struct HashableAttribute
{
    Any defaultValue;
};

} // namespace fizzmere::level

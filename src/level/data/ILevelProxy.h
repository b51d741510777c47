#pragma once

#include "core/object/Object.h"

namespace fizzmere::level {

/// A handle on one entry of a map's levels.
class ILevelProxy : public virtual Object
{
public:
    /// The place within the collection that holds the entry.
    virtual int Index() const = 0;

    // TODO(level-database): add the level's neighbours, number, asset and progress.
};

} // namespace fizzmere::level

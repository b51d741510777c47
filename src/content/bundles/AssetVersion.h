#pragma once

#include "engine/scene/Component.h"

#include <string>

// The marks that content tools leave on a streamed map's templates.

namespace fizzmere::content {

struct AssetGuidReference
{
    std::string assetGuid;
};

/// The mark that content tools leave on a streamed map's templates. The game does not read it.
struct AssetVersion : Component
{
    int version = 0;
    AssetGuidReference originAsset;
};

} // namespace fizzmere::content

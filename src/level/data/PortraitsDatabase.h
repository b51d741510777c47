#pragma once

#include "engine/render/Texture.h"

#include <cstdlib>
#include <vector>

namespace fizzmere::level {

/// The faces of players who have no picture of their own.
class PortraitsDatabase : public Object
{
public:
    /// The same one for the same hash. Null when there are none.
    Ref<Texture> GetRandomPortrait(int hash) const
    {
        return portraitTextures.empty() ? nullptr : At(portraitTextures, std::abs(hash % std::ssize(portraitTextures)));
    }

    std::vector<Ref<Texture>> portraitTextures;
};

} // namespace fizzmere::level

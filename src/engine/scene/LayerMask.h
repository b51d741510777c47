#pragma once

#include <cstdint>

namespace fizzmere {

/// A set of the 32 layers that scene objects lie on, one bit each.
using LayerMask = std::uint32_t;

constexpr LayerMask AllLayers = ~LayerMask();

/// The empty set for a number that is no layer.
constexpr LayerMask MaskOfLayer(int layer)
{
    return layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0;
}

constexpr bool HasLayer(LayerMask mask, int layer)
{
    return (mask & MaskOfLayer(layer)) != 0;
}

} // namespace fizzmere

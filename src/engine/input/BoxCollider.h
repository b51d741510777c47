#pragma once

#include "engine/input/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

#include <optional>
#include <vector>

// The boxes that taps and rays hit, and the search for the one that was hit.

namespace fizzmere {

class BoxCollider;

struct RayHit
{
    Weak<BoxCollider> collider;
    Vector3 point;
    float distance = 0;
};

/// A box in its object's space that rays hit while it is enabled and its object is active.
class BoxCollider : public Component
{
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    /// How far along the ray it enters the box. A box whose width or height is scaled to nothing is never hit.
    std::optional<float> Intersect(const Ray& ray) const;

    static void Describe(TypeBuilder<BoxCollider>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// The nearest collider on one of the layers. Among equally near ones the last in the hierarchy wins, as it is drawn
/// on top.
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = AllLayers);

/// All of them, nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers = AllLayers);

} // namespace fizzmere

/*
 * Keeps a list of the enabled colliders and tests a ray against those on the wanted layers, one by
 * one. OnEnabled and OnDisabled maintain the list, ForEachHit filters it by layer and distance,
 * and both searches rank the hits with IsInFront. Raycast therefore finds the hit that RaycastAll
 * puts first, and a tie within one object goes to the collider enabled first.
 */
#include "engine/input/BoxCollider.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace fizzmere {
namespace {

std::vector<BoxCollider*> enabledColliders;

int DepthInHierarchy(const SceneObject& object)
{
    return object.Parent() ? DepthInHierarchy(*object.Parent()) + 1 : 0;
}

// An object comes later than its ancestors. Otherwise the deeper of the two climbs, or b when they
// are level, until both share a parent and their sibling indices decide. Two roots share the null
// parent, so the climb never goes past a root.
bool ComesLaterInHierarchy(const SceneObject& a, const SceneObject& b)
{
    if (b.IsChildOf(a) || a.IsChildOf(b))
        return !b.IsChildOf(a);
    if (a.Parent() == b.Parent())
        return a.SiblingIndex() > b.SiblingIndex();
    return DepthInHierarchy(a) > DepthInHierarchy(b) ? ComesLaterInHierarchy(*a.Parent(), b)
                                                     : ComesLaterInHierarchy(a, *b.Parent());
}

bool IsInFront(const RayHit& a, const RayHit& b)
{
    if (a.distance != b.distance)
        return a.distance < b.distance;
    return ComesLaterInHierarchy(*a.collider->Owner(), *b.collider->Owner());
}

template <class Visit>
void ForEachHit(const Ray& ray, float maxDistance, LayerMask layers, Visit visit)
{
    for (BoxCollider* collider : enabledColliders)
        if (HasLayer(layers, collider->Owner()->Layer()))
            if (const auto distance = collider->Intersect(ray); distance && *distance <= maxDistance)
                visit(RayHit{collider, ray.PointAt(*distance), *distance});
}

} // namespace

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type)
{
    type.Name("BoxCollider").Base<Component>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

void BoxCollider::OnEnabled()
{
    enabledColliders.push_back(this);
}

void BoxCollider::OnDisabled()
{
    std::erase(enabledColliders, this);
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const
{
    const Matrix& toWorld = Owner()->LocalToWorld();
    const Vector3 toCenter = Vector3(toWorld * Vector4(center, 1)) - ray.origin;

    // The box is the common part of three slabs. Flat things often have a z scale of 0, so z comes from x and y.
    const Vector3 right(toWorld[0]);
    const Vector3 up(toWorld[1]);
    const Vector3 across = glm::cross(right, up);
    // Written as a negation so that a NaN length is turned away too.
    if (!(glm::length(across) > 0))
        return std::nullopt;
    const Vector3 forward = glm::normalize(across);
    // Each normal stands at right angles to the other two edges rather than along its own, so the
    // slabs also fit a box that its parents' scales have sheared.
    const std::array normals = {glm::normalize(glm::cross(up, forward)), glm::normalize(glm::cross(forward, right)),
                                forward};

    // Starting at 0 makes a ray that begins inside the box hit at distance 0, and rules out boxes
    // behind the origin, whose leave is negative.
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        const float halfThickness = std::abs(glm::dot(Vector3(toWorld[axis]), normals[axis]) * size[axis]) / 2;
        const float offset = glm::dot(toCenter, normals[axis]);
        const float speed = glm::dot(ray.direction, normals[axis]);
        // A ray parallel to the slab never crosses its faces, and dividing by 0 could give NaN. It
        // either runs inside the slab all the way or misses the box.
        if (speed == 0)
        {
            if (!(std::abs(offset) <= halfThickness))
                return std::nullopt;
            continue;
        }
        // An offset of 10, a half thickness of 1 and a speed of 1 give 9 to 11. A negative speed
        // swaps the two, hence the minmax; its braced form returns copies, not references to
        // temporaries.
        const auto [first, second] = std::minmax({(offset - halfThickness) / speed, (offset + halfThickness) / speed});
        enter = std::max(enter, first);
        leave = std::min(leave, second);
    }
    // Equality counts as a hit, because a flat box is entered and left at the same distance.
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers)
{
    std::optional<RayHit> nearest;
    ForEachHit(ray, maxDistance, layers, [&](const RayHit& hit) {
        if (!nearest || IsInFront(hit, *nearest))
            nearest = hit;
    });
    return nearest;
}

std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers)
{
    std::vector<RayHit> hits;
    ForEachHit(ray, maxDistance, layers, [&](const RayHit& hit) { hits.push_back(hit); });
    std::ranges::stable_sort(hits, IsInFront);
    return hits;
}

} // namespace fizzmere

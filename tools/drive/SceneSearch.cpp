/*
 * Finds active scene objects by name or component class and works out where on the screen to tap
 * them. The search and the outline both walk down from the scene's roots, and an inactive object
 * hides everything below it. A tap point comes from projecting each found object through its
 * topmost camera and keeping the one whose camera lies highest.
 */
#include "tools/drive/SceneSearch.h"

#include "core/Error.h"
#include "core/types/Type.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

bool AnswersTo(const SceneObject& object, std::string_view name)
{
    // Base classes count too, so the name of a base finds objects that carry a derived component.
    for (const Ref<Component>& component : object.ComponentList())
        for (const Type* type = FindTypeOf(*component); type; type = type->Base())
            if (type->Name() == name)
                return true;
    return object.Name() == name;
}

// Each matched step is cut off the path for the children only. With "A/B" and A > X > B, A matches
// and passes on "B", X passes "B" on unchanged, and B is added. The search goes on below a find,
// so parents come before their nested matches.
void Collect(const std::vector<Ref<SceneObject>>& objects, std::string_view path, std::vector<Weak<SceneObject>>& found)
{
    const std::size_t slash = path.find('/');
    for (const Ref<SceneObject>& object : objects)
    {
        if (!object->IsActiveSelf() || object->IsDoomed())
            continue;
        const bool matches = AnswersTo(*object, path.substr(0, slash));
        if (matches && slash == std::string_view::npos)
            found.emplace_back(object);
        Collect(object->ChildList(), matches && slash != std::string_view::npos ? path.substr(slash + 1) : path, found);
    }
}

void Outline(const std::vector<Ref<SceneObject>>& objects, int depth, std::string& text)
{
    for (const Ref<SceneObject>& object : objects)
    {
        if (!object->IsActiveSelf())
            continue;
        text += std::string(2 * depth, ' ') + object->Name();
        // The qualified call runs Object's own ToString, even where a component class overrides
        // it.
        for (const Ref<Component>& component : object->ComponentList())
            text += fmt::format(" [{}]", component->Object::ToString());
        text += '\n';
        Outline(object->ChildList(), depth + 1, text);
    }
}

} // namespace

std::vector<Weak<SceneObject>> FindActive(std::string_view name)
{
    std::vector<Weak<SceneObject>> found;
    Collect(Scene::Roots(), name, found);
    return found;
}

std::optional<Vector2> ScreenPointOf(const SceneObject& object, std::optional<float>* cameraDepth)
{
    const Weak<BoxCollider> collider = object.GetComponentInChildren<BoxCollider>();
    // The collider's centre is relative to its owner, which may be a child of the object.
    const Vector3 world = collider ? collider->Owner()->TransformPoint(collider->center) : object.Position();
    std::optional<float> topDepth;
    Vector2 point;
    for (const Weak<Camera>& camera : Camera::All())
    {
        // A camera with a target texture does not draw to the screen. The mask holds one bit per
        // layer: layer 5 needs the bit 0x20.
        const bool shows = !camera->targetTexture && (camera->cullingMask >> object.Layer() & 1);
        if (!shows || (topDepth && camera->depth <= *topDepth))
            continue;
        topDepth = camera->depth;
        point = Vector2(camera->WorldToScreenPoint(world));
    }
    if (cameraDepth)
        *cameraDepth = topDepth;
    return topDepth ? std::optional(point) : std::nullopt;
}

Vector2 TapPointOf(std::string_view name)
{
    std::optional<float> topDepth;
    Vector2 point;
    for (const Weak<SceneObject>& object : FindActive(name))
    {
        std::optional<float> depth;
        const std::optional<Vector2> seen = ScreenPointOf(*object, &depth);
        // The depth is set whenever a point is. On equal depths the object found first stays.
        if (seen && (!topDepth || *depth > *topDepth))
        {
            topDepth = depth;
            point = *seen;
        }
    }
    if (!topDepth)
        throw Error(fmt::format("No {} is on the screen", name));
    return point;
}

std::string SceneOutline()
{
    std::string text;
    Outline(Scene::Roots(), 0, text);
    return text;
}

} // namespace fizzmere::drive

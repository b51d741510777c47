/*
 * Poses an object tree from a clip's curves at one moment. Sample wraps the time, splits each
 * target into a path and a property, and hands the curve's value to SetProperty. That tries the
 * whole-name properties first, then a transform axis, then a member of a component, and throws if
 * none of them fits.
 */
#include "engine/animation/Clip.h"

#include "core/Error.h"
#include "core/types/Type.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

namespace fizzmere {
namespace {

struct TransformPart
{
    std::string_view name;
    Vector3 (SceneObject::*get)() const;
    void (SceneObject::*set)(Vector3);
};

constexpr TransformPart TransformParts[] = {
    {"position", &SceneObject::LocalPosition, &SceneObject::SetLocalPosition},
    {"rotation", &SceneObject::LocalEulerAngles, &SceneObject::SetLocalEulerAngles},
    {"scale", &SceneObject::LocalScale, &SceneObject::SetLocalScale},
};

/// Around the last separator. Without one, everything is the second half.
std::pair<std::string_view, std::string_view> SplitAtLast(std::string_view text, char separator)
{
    const std::size_t at = text.rfind(separator);
    if (at == std::string_view::npos)
        return {{}, text};
    return {text.substr(0, at), text.substr(at + 1)};
}

// False means that the name is not a transform axis, and nothing has been changed.
bool TrySetTransform(SceneObject& object, std::string_view part, std::string_view axis, float value)
{
    const auto found = std::ranges::find(TransformParts, part, &TransformPart::name);
    if (found == std::end(TransformParts) || (axis != "x" && axis != "y" && axis != "z"))
        return false;

    // Reads the whole vector and replaces one axis, so the other two keep their values. For
    // "position.y" the index is 'y' - 'x' = 1.
    Vector3 vector = (object.*found->get)();
    vector[axis[0] - 'x'] = value;
    (object.*found->set)(vector);
    return true;
}

bool TrySetMember(const SceneObject& object, std::string_view className, std::string_view memberName, float value)
{
    // The first component whose type has this very name and such a member takes the value; later
    // ones of the same type are left alone.
    for (const Ref<Component>& component : object.ComponentList())
    {
        const Type& type = TypeOf(*component);
        if (const Member* member = type.Name() == className ? type.FindMember(memberName) : nullptr)
        {
            member->Set(ValueRef::Of(*component), value);
            return true;
        }
    }
    return false;
}

void SetProperty(SceneObject& object, std::string_view property, float value)
{
    // "position.x" gives "position" and "x", while "active" has no dot and gives an empty group.
    const auto [group, name] = SplitAtLast(property, '.');
    if (property == "active")
        object.SetActive(value >= 0.5f);
    else if (property == "scale")
        object.SetLocalScale({value, value, object.LocalScale().z});
    else if (!TrySetTransform(object, group, name, value) && !TrySetMember(object, group, name, value))
        throw Error(ErrorKind::Argument, fmt::format("A clip cannot set '{}' on '{}'", property, object.Path()));
}

} // namespace

float Clip::Length() const
{
    float length = 0;
    for (const auto& [target, curve] : curves)
        length = std::max(length, curve.Duration());
    for (const ClipEvent& event : events)
        length = std::max(length, event.time);
    return length;
}

void Clip::Sample(SceneObject& root, float time) const
{
    // With a length of 2, time 3 becomes 2 when clamped, and 1 when looping or going back and
    // forth.
    time = WrapTime(time, Length(), wrap);
    for (const auto& [target, curve] : curves)
    {
        // A target without a colon leaves the path empty and is all property.
        const auto [path, property] = SplitAtLast(target, ':');
        if (const Weak<SceneObject> object = root.Find(path))
            SetProperty(*object, property, curve.Evaluate(time));
    }
}

} // namespace fizzmere

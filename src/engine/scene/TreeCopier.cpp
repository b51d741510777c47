#include "engine/scene/TreeCopier.h"

#include "core/types/Type.h"

#include <algorithm>

namespace fizzmere {

namespace {

bool IsCopied(const Member& member)
{
    if (member.IsStatic())
        return false;
    return member.IsField() ? !member.FindOwnAttribute<Transient>() : member.FindOwnAttribute<Stored>() != nullptr;
}

/// Each member in the order of Type::Members, the inherited ones first, without making the list: a copy visits
/// every member of every component and of every value inside them.
template <class Visit>
void ForEachMember(const Type& type, const Visit& visit)
{
    // An interface's base is none of Base()'s, but its list has the base's members all the same.
    if (type.Kind() == TypeKind::Interface)
    {
        for (const Member* member : type.Members())
            visit(*member);
        return;
    }
    if (const Type* base = type.Base())
        ForEachMember(*base, visit);
    for (const Member& member : type.OwnMembers())
        visit(member);
}

} // namespace

Ref<SceneObject> TreeCopier::Copy(const SceneObject& original)
{
    // The lists keep their room from one copy to the next, on the main thread that owns the scene; a copy made
    // inside another takes empty ones.
    static TreeCopier spare;
    TreeCopier copier = std::exchange(spare, {});
    copier.counterparts.clear();
    copier.components.clear();
    Ref<SceneObject> root = copier.CopyStructure(original);
    std::ranges::sort(copier.counterparts, {}, &std::pair<const Object*, Object*>::first);
    for (const auto& [from, to] : copier.components)
        copier.CopyMembers(*from, *to);
    spare = std::move(copier);
    return root;
}

Ref<SceneObject> TreeCopier::CopyStructure(const SceneObject& original)
{
    Ref<SceneObject> copy = SceneObject::CreateTemplate(original.name);
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    counterparts.emplace_back(&original, copy.Get());
    copy->components.reserve(original.components.size());
    copy->children.reserve(original.children.size());

    for (const Ref<Component>& component : original.components)
    {
        Component* const added = copy->AddComponent(TypeOf(*component)).Get();
        counterparts.emplace_back(component.Identity(), added);
        components.emplace_back(component.Get(), added);
    }
    for (const Ref<SceneObject>& child : original.children)
        CopyStructure(*child)->SetParent(copy, Keep::Local);
    return copy;
}

void TreeCopier::CopyMembers(const Component& original, Component& copy)
{
    const ValueRef whole = ValueRef::Of(original);
    const ValueRef copyWhole = ValueRef::Of(copy);
    // The members of one class come together, and share the part of the two instances that is of that class: it is
    // found once for them all rather than for each, up the line of base classes.
    const Type* partType = nullptr;
    ValueRef from;
    ValueRef to;
    ForEachMember(whole.GetType(), [&](const Member& member) {
        if (!IsCopied(member))
            return;
        if (&member.DeclaringType() != partType)
        {
            partType = &member.DeclaringType();
            from = {*partType, whole.AddressAs(*partType)};
            to = {*partType, copyWhole.AddressAs(*partType)};
        }
        if (member.IsField())
        {
            const ValueRef field = member.Locate(to);
            field.CopyFrom(member.Locate(from));
            Remap(field);
            return;
        }
        // A truth value, number, text or enumeration refers to nothing in the tree, and needs no place to be remapped
        // in: every component has the enabled flag.
        if (const TypeKind kind = member.GetType().Kind(); kind == TypeKind::Scalar || kind == TypeKind::Enumeration)
        {
            member.Set(to, member.Get(from));
            return;
        }
        const Variable value(member.GetType());
        value.Place().Set(member.Get(from));
        Remap(value.Place());
        member.Set(to, value.Place().Get());
    });
    copy.CopyStateFrom(original);
}

void TreeCopier::Remap(ValueRef value)
{
    switch (value.GetType().Kind())
    {
    case TypeKind::Reference:
    case TypeKind::Any:
        if (const Object* const target = value.Get().AsObject())
            if (const auto found =
                    std::ranges::lower_bound(counterparts, target, {}, &std::pair<const Object*, Object*>::first);
                found != counterparts.end() && found->first == target)
                value.Set(found->second);
        break;
    case TypeKind::Optional:
    case TypeKind::List:
        for (std::size_t i = 0; i < value.Count(); ++i)
            Remap(value.At(i));
        break;
    case TypeKind::Dictionary: value.ForEachEntry([this](ValueRef, ValueRef entry) { Remap(entry); }); break;
    case TypeKind::Value:
        ForEachMember(value.GetType(), [&](const Member& member) {
            if (member.IsField() && !member.IsStatic())
                Remap(member.Locate(value));
        });
        break;
    default: break;
    }
}

} // namespace fizzmere

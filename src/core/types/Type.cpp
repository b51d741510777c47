#include "core/types/Type.h"

#include "core/Error.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere {

namespace {

template <class Item>
const Item* FindNamed(const std::vector<Item>& items, std::string_view name)
{
    const auto found = std::ranges::find(items, name, &Item::Name);
    return found == items.end() ? nullptr : &*found;
}

template <class Item>
std::vector<const Item*> Extended(std::vector<const Item*> inherited, const std::vector<Item>& own)
{
    for (const Item& item : own)
        inherited.push_back(&item);
    return inherited;
}

} // namespace

const Type& detail::MakeType(const TypeShape& shape)
{
    // Never destroyed, because static values may need their types while the process exits.
    return *new Type(shape);
}

Type::Type(const detail::TypeShape& shape)
    : shape(shape), kind(shape.kind), name(shape.diagnosticName), fullName(shape.diagnosticName)
{}

const Type& Type::Element() const
{
    if (!shape.element)
        throw Error(ErrorKind::InvalidOperation, fullName + " has no element type");
    return shape.element();
}

const Type& Type::Key() const
{
    if (!shape.key)
        throw Error(ErrorKind::InvalidOperation, fullName + " is no dictionary");
    return shape.key();
}

const Type* Type::Base() const
{
    return kind == TypeKind::Interface ? nullptr : base.type;
}

std::vector<const Type*> Type::Interfaces() const
{
    std::vector<const Type*> all = base.type ? base.type->Interfaces() : std::vector<const Type*>();
    const auto add = [&](const Type* type) {
        if (std::ranges::find(all, type) == all.end())
            all.push_back(type);
    };
    for (const Ancestor& own : interfaces)
    {
        add(own.type);
        std::ranges::for_each(own.type->Interfaces(), add);
    }
    return all;
}

bool Type::IsAssignableTo(const Type& other) const
{
    const auto reaches = [&](const Ancestor& ancestor) {
        return ancestor.type && ancestor.type->IsAssignableTo(other);
    };
    return this == &other || reaches(base) || std::ranges::any_of(interfaces, reaches);
}

bool Type::IsSubclassOf(const Type& other) const
{
    return Base() && (Base() == &other || Base()->IsSubclassOf(other));
}

void* Type::Upcast(void* instance, const Type& ancestor) const
{
    if (this == &ancestor)
        return instance;
    if (base.type)
        if (void* part = base.type->Upcast(base.upcast(instance), ancestor))
            return part;
    for (const Ancestor& own : interfaces)
        if (void* part = own.type->Upcast(own.upcast(instance), ancestor))
            return part;
    return nullptr;
}

Any Type::Create() const
{
    for (const Callable& constructor : constructors)
        if (constructor.Parameters().empty())
            return constructor.Invoke({});
    if (shape.allocate)
        return Variable(*this).Place().Get();
    throw Error(ErrorKind::InvalidOperation, fullName + " has no constructor without parameters");
}

std::vector<const Member*> Type::Members() const
{
    return Extended(base.type ? base.type->Members() : std::vector<const Member*>(), members);
}

std::vector<const Callable*> Type::Methods() const
{
    return Extended(base.type ? base.type->Methods() : std::vector<const Callable*>(), methods);
}

const Member* Type::FindMember(std::string_view memberName) const
{
    const Member* own = FindNamed(members, memberName);
    return own || !base.type ? own : base.type->FindMember(memberName);
}

const Callable* Type::FindMethod(std::string_view methodName) const
{
    const Callable* own = FindNamed(methods, methodName);
    return own || !base.type ? own : base.type->FindMethod(methodName);
}

std::vector<const Any*> Type::Attributes() const
{
    std::vector<const Any*> all;
    for (const Type* type = this; type; type = type->Base())
        for (const Attribute& attribute : type->OwnAttributes())
            if (type == this || attribute.inherited)
                all.push_back(&attribute.value);
    return all;
}

const Any* Type::FindAttribute(const Type& attributeType) const
{
    for (const Any* attribute : Attributes())
        if (attribute->GetType() == &attributeType)
            return attribute;
    return nullptr;
}

const Enumerator* Type::FindEnumerator(std::string_view enumeratorName) const
{
    const auto found = std::ranges::find(enumerators, enumeratorName, &Enumerator::name);
    return found == enumerators.end() ? nullptr : &*found;
}

const Enumerator* Type::FindEnumerator(std::int64_t value) const
{
    const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
    return found == enumerators.end() ? nullptr : &*found;
}

std::string Type::EnumText(std::int64_t value) const
{
    if (const Enumerator* exact = FindEnumerator(value))
        return exact->name;

    std::string names;
    std::int64_t unnamed = value;
    for (const Enumerator& flag : enumerators)
    {
        if (!isFlags || flag.value == 0 || (unnamed & flag.value) != flag.value)
            continue;
        names += (names.empty() ? "" : ", ") + flag.name;
        unnamed &= ~flag.value;
    }
    return names.empty() || unnamed != 0 ? fmt::to_string(value) : names;
}

Any Type::FromInteger(std::int64_t number) const
{
    RequireInteger();
    return shape.fromInteger(number);
}

std::int64_t Type::ToInteger(const Any& value) const
{
    RequireInteger();
    return shape.toInteger(ValueRef::Inside(value).AddressAs(*this));
}

void Type::RequireInteger() const
{
    if (!shape.toInteger)
        ThrowInvalidCast(fullName, "an integer");
}

} // namespace fizzmere

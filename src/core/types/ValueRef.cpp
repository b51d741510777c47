/*
 * Reads and changes values whose type is known only at run time, given a descriptor and an
 * address. Operations come from the type's shape through Require, which reports the ones the type
 * lacks. GetType rejects an empty reference, so methods call it before they touch the type
 * directly. Element references point into the container and do not keep it alive.
 */
#include "core/types/ValueRef.h"

#include "core/Error.h"
#include "core/types/Type.h"

#include <fmt/format.h>

namespace fizzmere {

namespace {

// The member pointer selects the operation and the text completes the message: "clear" gives
// "Cannot clear a" followed by the type's full name.
template <class Operation>
Operation Require(const Type& type, Operation detail::TypeShape::* operation, std::string_view what)
{
    if (!(type.Shape().*operation))
        throw Error(ErrorKind::NotSupported, fmt::format("Cannot {} a {}", what, type.FullName()));
    return type.Shape().*operation;
}

} // namespace

using detail::TypeShape;

ValueRef ValueRef::Inside(const Any& value)
{
    // An object is referred to by its runtime class, not by the type recorded in the Any. An empty
    // Any gives an empty reference.
    if (const Object* object = value.AsObject())
        return OfObject(*object);
    return value.IsNone() ? ValueRef() : ValueRef(*value.GetType(), const_cast<void*>(value.Data()));
}

ValueRef ValueRef::OfObject(const Object& object)
{
    // The cast to void* yields the start of the complete object, which matches the runtime class
    // from TypeOf. The Object part may lie at another offset.
    return {TypeOf(object), const_cast<void*>(dynamic_cast<const void*>(&object))};
}

const Type& ValueRef::GetType() const
{
    if (!type)
        ThrowEmptyReference("a value");
    return *type;
}

void* ValueRef::AddressAs(const Type& base) const
{
    // Upcast moves the address to the base part; null means that base is not a base of this type.
    void* part = GetType().Upcast(address, base);
    if (!part)
        ThrowInvalidCast(type->FullName(), base.FullName());
    return part;
}

Any ValueRef::Get() const
{
    // Objects have no read operation, so the result refers to the object itself and is not a copy.
    if (GetType().IsObject())
        return &As<Object>();
    return Require(*type, &TypeShape::read, "read")(address);
}

void ValueRef::Set(const Any& value) const
{
    Require(GetType(), &TypeShape::write, "assign to")(address, value);
}

void ValueRef::CopyFrom(ValueRef source) const
{
    // The source may be of a derived type; only its part of this type is copied.
    Require(GetType(), &TypeShape::copy, "copy")(address, source.AddressAs(*type));
}

std::size_t ValueRef::Count() const
{
    return Require(GetType(), &TypeShape::count, "count the elements of")(address);
}

void ValueRef::Clear() const
{
    Require(GetType(), &TypeShape::clear, "clear")(address);
}

ValueRef ValueRef::At(std::size_t index) const
{
    // The shape's at does not check the index. For an empty optional Count is 0, so At(0) throws
    // here and nothing is dereferenced.
    if (index >= Count())
        ThrowIndexOutOfRange(type->FullName(), static_cast<long long>(index), Count());
    return {type->Element(), Require(*type, &TypeShape::at, "index")(address, index)};
}

ValueRef ValueRef::Append() const
{
    // When a vector grows its elements may move, so references to earlier elements should be
    // fetched again after an append.
    void* element = Require(GetType(), &TypeShape::append, "append to")(address);
    return {type->Element(), element};
}

void ValueRef::Reserve(std::size_t more) const
{
    // Only a hint, so a type without reserve is left alone and no error is raised.
    if (const auto reserve = GetType().Shape().reserve)
        reserve(address, more);
}

ValueRef ValueRef::Insert(const Any& key) const
{
    void* element = Require(GetType(), &TypeShape::insert, "insert into")(address, key);
    return {type->Element(), element};
}

void ValueRef::ForEachEntry(const std::function<void(ValueRef, ValueRef)>& visit) const
{
    Require(GetType(), &TypeShape::forEach, "list the entries of")(address, [&](const void* key, void* value) {
        // The const is removed only to fit ValueRef; visitors must not change the key.
        visit({type->Key(), const_cast<void*>(key)}, {type->Element(), value});
    });
}

// Object classes have no allocate, so a Variable of one fails with NotSupported.
Variable::Variable(const Type& type) : type(&type), storage(Require(type, &TypeShape::allocate, "create")()) {}

} // namespace fizzmere

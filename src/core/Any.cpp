/*
 * Holds one value together with a pointer to its type, and converts, compares and prints it. The
 * type pointer decides what the value is, and the storage variant only where it lies: small values
 * inline, text as a string, objects by reference, records behind a shared pointer. The setters
 * therefore change both together, and readers test for none before using the type.
 */
#include "core/Any.h"

#include "core/text/Numbers.h"
#include "core/types/Type.h"

#include <fmt/format.h>

namespace fizzmere {

// Explicit instantiation puts these definitions into this translation unit.
template const Type& TypeOf<bool>();
template const Type& TypeOf<std::int32_t>();
template const Type& TypeOf<std::uint32_t>();
template const Type& TypeOf<std::int64_t>();
template const Type& TypeOf<float>();
template const Type& TypeOf<double>();
template const Type& TypeOf<std::string>();
template const Type& TypeOf<std::optional<std::string>>();
template const Type& TypeOf<std::vector<std::string>>();
template const Type& TypeOf<Any>();

Any::Any() = default;
Any::Any(std::nullptr_t) {}
Any::Any(const Any& other) = default;
// Clearing the source's type makes it none, whatever its storage still holds.
Any::Any(Any&& other) noexcept : type(std::exchange(other.type, nullptr)), storage(std::move(other.storage)) {}
Any::~Any() = default;

Any::Any(const Type& smallType, const void* value, std::size_t size) : type(&smallType)
{
    // Bytes is the variant's first alternative, so default storage already holds it, zeroed. The
    // size must be at most 8.
    std::memcpy(std::get<Bytes>(storage).data, value, size);
}

// The parameter is already a copy or a moved value, so assigning an Any to itself works.
Any& Any::operator=(Any other) noexcept
{
    type = other.type;
    storage = std::move(other.storage);
    return *this;
}

Object* Any::AsObject() const
{
    const auto* object = std::get_if<Ref<Object>>(&storage);
    return object ? object->Get() : nullptr;
}

std::optional<double> Any::AsNumber() const
{
    if (const auto* number = TryGet<double>())
        return *number;
    if (const auto* number = TryGet<float>())
        return *number;
    // Integers beyond 2^53 may be rounded in the double.
    if (type && type->Kind() == TypeKind::Scalar && type->Shape().toInteger && !Is<bool>())
        return static_cast<double>(type->Shape().toInteger(Data()));
    return std::nullopt;
}

const void* Any::Data() const
{
    if (const auto* bytes = std::get_if<Bytes>(&storage))
        return bytes;
    if (const auto* record = std::get_if<std::shared_ptr<const void>>(&storage))
        return record->get();
    // Null for an object, since its storage is no string. Other addresses last only as long as the
    // value held here.
    return std::get_if<std::string>(&storage);
}

std::string Any::ToString() const
{
    if (IsNone())
        return {};
    if (const Object* object = AsObject())
        return object->ToString();
    if (const auto* text = TryGet<std::string>())
        return *text;
    if (const auto* truth = TryGet<bool>())
        return BoolText(*truth);
    if (const auto* number = TryGet<double>())
        return ShortestText(*number);
    if (const auto* number = TryGet<float>())
        return ShortestText(*number);
    if (const auto* number = TryGet<std::uint64_t>())
        return fmt::to_string(*number);

    const detail::TypeShape& shape = type->Shape();
    // Must come before the integer case, or an enumeration would print as its number.
    if (type->Kind() == TypeKind::Enumeration)
        return type->EnumText(shape.toInteger(Data()));
    if (shape.toInteger)
        return fmt::to_string(shape.toInteger(Data()));
    return shape.toText ? shape.toText(Data()) : type->FullName();
}

bool Any::operator==(const Any& other) const
{
    if (type != other.type)
        return false;
    if (IsNone() || AsObject())
        return AsObject() == other.AsObject();
    const auto equals = type->Shape().equals;
    // Without an equals function, copies of one Any are equal because they share the record, while
    // two records wrapped separately differ.
    return equals ? equals(Data(), other.Data()) : Data() == other.Data();
}

void Any::SetText(std::string text)
{
    type = &TypeOf<std::string>();
    storage = std::move(text);
}

void Any::SetObject(const Object* object)
{
    if (!object)
        return;
    type = &TypeOf<Object>();
    // The cast lets const objects be held too; AsObject gives them back as non-const.
    storage = Ref<Object>(const_cast<Object*>(object));
}

void Any::SetRecord(const Type& recordType, std::shared_ptr<const void> record)
{
    type = &recordType;
    storage = std::move(record);
}

const void* Any::CheckedData(const Type& wanted) const
{
    // Types are compared by address, so each needs a single Type object. None has a null type and
    // fails here.
    if (type != &wanted)
        ThrowMismatch(wanted.FullName());
    return Data();
}

void Any::ThrowMismatch(std::string_view wanted) const
{
    // An object's type is just Object, so its own class name is asked for instead.
    if (const Object* object = AsObject())
        ThrowInvalidCast(object->Object::ToString(), wanted);
    ThrowInvalidCast(type ? type->FullName() : "none", wanted);
}

} // namespace fizzmere

#pragma once

#include "core/Any.h"

namespace fizzmere {

/// A typed address: a variable, a field, an element or a whole object, for code that walks values by their types.
/// It owns nothing, and is valid as long as a pointer to the same place would be.
class ValueRef
{
public:
    /// No place; the instance of a static member.
    ValueRef() = default;
    ValueRef(const Type& type, void* address) : type(&type), address(address) {}

    /// An object is seen as its dynamic class, which must be registered. Do not write through one made from a const.
    template <class T>
    static ValueRef Of(const T& value)
    {
        if constexpr (detail::ObjectClass<T>)
            return OfObject(value);
        else
            return {TypeOf<T>(), const_cast<T*>(&value)};
    }

    /// The object or the read-only value inside an Any; no place for none.
    static ValueRef Inside(const Any& value);

    explicit operator bool() const { return address != nullptr; }
    const Type& GetType() const;

    /// The place as a T, which must be its exact type.
    template <class T>
    T& As() const
    {
        return *static_cast<T*>(AddressAs(TypeOf<T>()));
    }

    /// The address of the part that is a `base`, which must be the type itself or one of its ancestors.
    void* AddressAs(const Type& base) const;

    Any Get() const;
    void Set(const Any& value) const;
    void CopyFrom(ValueRef source) const;

    /// Lists, dictionaries and optionals. An optional is a list of at most one element.
    std::size_t Count() const;
    void Clear() const;

    /// Lists and optionals. Append adds a default element; on an optional it replaces the value.
    ValueRef At(std::size_t index) const;
    ValueRef Append() const;

    /// Lists. Makes room for this many more elements at once, where the list can; otherwise does nothing.
    void Reserve(std::size_t more) const;

    /// Dictionaries. Insert finds the entry, or adds one with a default value.
    ValueRef Insert(const Any& key) const;
    void ForEachEntry(const std::function<void(ValueRef key, ValueRef value)>& visit) const;

private:
    static ValueRef OfObject(const Object& object);

    const Type* type = nullptr;
    void* address = nullptr;
};

/// A default-constructed variable of a type that is known only at run time.
class Variable
{
public:
    explicit Variable(const Type& type);

    ValueRef Place() const { return {*type, storage.get()}; }

private:
    const Type* type;
    std::shared_ptr<void> storage;
};

} // namespace fizzmere

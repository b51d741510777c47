#pragma once

#include "core/types/ValueRef.h"

#include <array>
#include <span>

// The described members of a type, and the attributes that mark types and members.

namespace fizzmere {

/// An attribute is any plain struct. One with `static constexpr bool inherited = false;` stays on its own class.
struct Attribute
{
    Any value;
    bool inherited = true;
};

/// Whatever can carry attributes. They are matched by their exact type.
class Attributed
{
public:
    const std::vector<Attribute>& OwnAttributes() const { return attributes; }
    const Any* FindOwnAttribute(const Type& attributeType) const;

    template <class A>
    const A* FindOwnAttribute() const
    {
        const Any* found = FindOwnAttribute(TypeOf<A>());
        return found ? found->TryGet<A>() : nullptr;
    }

private:
    friend class TypeBuilderBase;

    std::vector<Attribute> attributes;
};

namespace detail {

/// The bytes of a pointer to a member or a function, so that no class is generated for each member.
class Binding
{
public:
    Binding() = default;

    template <class Pointer>
    explicit Binding(Pointer pointer)
    {
        static_assert(sizeof(Pointer) <= sizeof(bytes) && std::is_trivially_copyable_v<Pointer>);
        std::memcpy(bytes.data(), &pointer, sizeof(pointer));
    }

    template <class Pointer>
    Pointer As() const
    {
        Pointer pointer{};
        std::memcpy(static_cast<void*>(&pointer), bytes.data(), sizeof(pointer));
        return pointer;
    }

private:
    std::array<std::byte, 16> bytes{};
};

/// Either `locate` (a field), or `get` and perhaps `set` (a property).
struct MemberAccess
{
    bool isStatic = false;
    Binding reader;
    Binding writer;
    void* (*locate)(const Binding&, void* instance) = nullptr;
    Any (*get)(const Binding&, void* instance) = nullptr;
    void (*set)(const Binding&, void* instance, const Any& value) = nullptr;
};

using Invoker = Any (*)(const Binding&, void* instance, std::span<const Any> arguments);

} // namespace detail

/// A field, or a property with a getter and perhaps a setter. An instance may be of any class derived from the
/// declaring one; a static member ignores it.
class Member : public Attributed
{
public:
    const std::string& Name() const { return name; }
    const Type& GetType() const { return *type; }
    const Type& DeclaringType() const { return *declaringType; }

    bool IsField() const { return access.locate != nullptr; }
    bool IsStatic() const { return access.isStatic; }
    bool CanSet() const { return access.locate || access.set; }

    Any Get(ValueRef instance) const;
    void Set(ValueRef instance, const Any& value) const;

    /// A field's own place, to read or fill without a copy.
    ValueRef Locate(ValueRef instance) const;

private:
    friend class TypeBuilderBase;

    void* Target(ValueRef instance) const;

    std::string name;
    const Type* type = nullptr;
    const Type* declaringType = nullptr;
    detail::MemberAccess access;
};

struct Parameter
{
    std::string name;
    const Type* type = nullptr;
};

/// A method or a constructor that can be called with values known only at run time.
class Callable : public Attributed
{
public:
    const std::string& Name() const { return name; }
    const Type& DeclaringType() const { return *declaringType; }
    const std::vector<Parameter>& Parameters() const { return parameters; }

    /// Constructors are static.
    bool IsStatic() const { return isStatic; }
    bool IsPublic() const { return isPublic; }

    /// The result, the new instance, or none. Each argument must have its parameter's exact type (see Any::Get).
    Any Invoke(ValueRef instance, std::span<const Any> arguments = {}) const;

private:
    friend class TypeBuilderBase;

    std::string name;
    const Type* declaringType = nullptr;
    std::vector<Parameter> parameters;
    bool isStatic = false;
    bool isPublic = true;
    detail::Binding binding;
    detail::Invoker invoker = nullptr;
};

} // namespace fizzmere

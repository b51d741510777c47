#pragma once

#include "core/types/Member.h"

// What the game knows of each described type.

namespace fizzmere {

struct Enumerator
{
    std::string name;
    std::int64_t value = 0;
};

/// Everything that is known of one type. There is one for each type, so compare them by address or with ==.
/// It does not change after registration, and any thread may read it.
class Type : public Attributed
{
public:
    explicit Type(const detail::TypeShape& shape);
    Type(const Type&) = delete;
    bool operator==(const Type& other) const { return this == &other; }

    TypeKind Kind() const { return kind; }
    bool IsObject() const { return shape.objectClass != nullptr; }
    bool IsRegistered() const { return module != nullptr; }
    const TypeModule* Module() const { return module; }

    /// The registered names. An unregistered type answers with the compiler's name, fit only for messages.
    const std::string& Name() const { return name; }
    const std::string& Namespace() const { return nameSpace; }
    const std::string& FullName() const { return fullName; }

    /// What an optional, a list, a dictionary or a reference holds.
    const Type& Element() const;
    const Type& Key() const;

    /// T for Ref<T> and Weak<T>, else the type itself.
    const Type& Referent() const { return kind == TypeKind::Reference ? Element() : *this; }

    /// Object for a class that names no base; null for Object itself, interfaces and plain values.
    const Type* Base() const;

    /// Inherited ones included, each once.
    std::vector<const Type*> Interfaces() const;
    bool IsAssignableTo(const Type& other) const;

    /// Through base classes only, and never of itself.
    bool IsSubclassOf(const Type& other) const;

    /// The address of an instance's `ancestor` part, or null when it has none.
    void* Upcast(void* instance, const Type& ancestor) const;

    const std::vector<Callable>& Constructors() const { return constructors; }

    /// A new instance from the constructor without parameters, public or not.
    Any Create() const;

    const std::vector<Member>& OwnMembers() const { return members; }
    const std::vector<Callable>& OwnMethods() const { return methods; }

    /// With the inherited ones, which come first.
    std::vector<const Member*> Members() const;
    std::vector<const Callable*> Methods() const;

    /// From the most derived class upward; null when there is none.
    const Member* FindMember(std::string_view memberName) const;
    const Callable* FindMethod(std::string_view methodName) const;

    /// Own attributes first, then those inherited from base classes.
    std::vector<const Any*> Attributes() const;
    const Any* FindAttribute(const Type& attributeType) const;

    template <class A>
    const A* FindAttribute() const
    {
        const Any* found = FindAttribute(TypeOf<A>());
        return found ? found->TryGet<A>() : nullptr;
    }

    const std::vector<Enumerator>& Enumerators() const { return enumerators; }
    const Enumerator* FindEnumerator(std::string_view enumeratorName) const;
    const Enumerator* FindEnumerator(std::int64_t value) const;
    bool IsFlags() const { return isFlags; }

    /// The enumerator's name, the names of the set flags joined by ", ", or else the number.
    std::string EnumText(std::int64_t value) const;

    /// Between a number and a value of this enumeration or integer type; nothing checks the range.
    Any FromInteger(std::int64_t number) const;
    std::int64_t ToInteger(const Any& value) const;

    const detail::TypeShape& Shape() const { return shape; }

private:
    friend class TypeBuilderBase;

    struct Ancestor
    {
        const Type* type = nullptr;
        void* (*upcast)(void*) = nullptr;
    };

    void RequireInteger() const;

    detail::TypeShape shape;
    TypeKind kind;
    std::string name;
    std::string nameSpace;
    std::string fullName;
    const TypeModule* module = nullptr;
    Ancestor base;
    std::vector<Ancestor> interfaces;
    std::vector<Callable> constructors;
    std::vector<Member> members;
    std::vector<Callable> methods;
    std::vector<Enumerator> enumerators;
    bool isFlags = false;
};

/// The dynamic class of an object. The first throws, naming the class, when it is not registered.
const Type& TypeOf(const Object& object);
const Type* FindTypeOf(const Object& object);

/// The name of an enumerator, for text that people or servers read.
template <class E>
    requires std::is_enum_v<E>
std::string EnumName(E value)
{
    return TypeOf<E>().EnumText(static_cast<std::int64_t>(value));
}

} // namespace fizzmere

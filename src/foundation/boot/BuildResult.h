#pragma once

#include "core/object/Ref.h"

#include <string_view>
#include <typeinfo>

namespace fizzmere::foundation {

/// How a T travels between builders: services by Ref, records and functions by value.
template <class T>
using Held = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T>;

namespace detail {

template <class T>
struct BoxedResult : Object
{
    explicit BoxedResult(T value) : value(std::move(value)) {}
    T value;
};

template <class T>
struct TypeFacts
{
    static bool IsInstance(const Object& object)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return dynamic_cast<const T*>(&object) != nullptr;
        else
            return false;
    }

    // Matching a handler is the one way in which C++ relates two types that no single place knows together.
    static void ThrowPointer() { throw static_cast<T*>(nullptr); }
    static bool CatchesPointer(void (*throwPointer)())
    {
        try
        {
            throwPointer();
        }
        catch (T*)
        {
            return true;
        }
        catch (...)
        {}
        return false;
    }
};

} // namespace detail

/// A type that builders publish or ask for. The compiler supplies everything, so it needs no description.
struct ResultType
{
    template <class T>
    static ResultType Of()
    {
        using Facts = fizzmere::foundation::detail::TypeFacts<T>;
        return {&typeid(T),        DiagnosticName<T>(), std::is_abstract_v<T>,
                Facts::IsInstance, Facts::ThrowPointer, Facts::CatchesPointer};
    }

    /// Whether `other` is this type or derives from it.
    bool IsAssignableFrom(const ResultType& other) const { return catchesPointer(other.throwPointer); }

    bool operator==(const ResultType& other) const { return *id == *other.id; }

    const std::type_info* id;
    std::string_view name;
    bool isInterface;
    bool (*isInstance)(const Object&);
    void (*throwPointer)();
    bool (*catchesPointer)(void (*)());
};

/// An object, possibly none, and the type under which builders find it.
struct BuildResult
{
    BuildResult(ResultType type, Ref<Object> object) : type(type), object(std::move(object)) {}

    /// A service, under the type of its handle.
    template <class T>
    BuildResult(const Ref<T>& service) : BuildResult(ResultType::Of<T>(), service)
    {}

    /// A record or function, under its own type.
    template <class T>
        requires(!std::is_base_of_v<Object, T> && !std::is_pointer_v<T>)
    BuildResult(T value) : BuildResult(ResultType::Of<T>(), New<detail::BoxedResult<T>>(std::move(value)))
    {}

    /// The T inside the object of a result that was found for T.
    template <class T>
    static Held<T> Unwrap(const Ref<Object>& object)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return Cast<T>(object);
        else
            return Cast<detail::BoxedResult<T>>(object)->value;
    }

    ResultType type;
    Ref<Object> object;
};

} // namespace fizzmere::foundation

#pragma once

#include "core/types/TypeOf.h"

#include <cstring>
#include <variant>

// One value of any described type, as configuration, messages and events pass them around.

namespace fizzmere {

namespace detail {

template <class T>
concept Small = std::is_arithmetic_v<T> || std::is_enum_v<T>;
template <class T>
concept Text = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
               std::is_same_v<T, const char*> || std::is_same_v<T, char*>;
template <class T>
concept ObjectPointer = std::is_pointer_v<T> && ObjectClass<std::remove_pointer_t<T>>;
template <class T>
concept Record = std::is_class_v<T> && !std::is_same_v<T, Any> && !Text<T> && !Handle<T> && !Optional<T> &&
                 !ObjectClass<T> && !std::is_same_v<T, std::nullopt_t>;

} // namespace detail

/// One checked value of any type: none, a scalar, an enumeration, text, a record, or a reference to an object.
///
/// A value keeps its exact type, so the int 0, an enumeration's 0 and none all differ. An empty handle or optional
/// is none. Records are immutable copies, wrapped explicitly: `Any(reward)`. An object is kept alive.
class Any
{
public:
    Any();
    Any(std::nullptr_t);
    Any(const Any& other);
    Any(Any&& other) noexcept;
    Any& operator=(Any other) noexcept;
    ~Any();

    template <detail::Small T>
    Any(T value) : Any(TypeOf<T>(), &value, sizeof(value))
    {}

    template <detail::Text T>
    Any(T text) : Any()
    {
        SetText(std::string(std::move(text)));
    }

    template <class T>
        requires detail::Handle<T> || detail::ObjectPointer<T>
    Any(const T& object) : Any()
    {
        if constexpr (std::is_pointer_v<T>)
            SetObject(object);
        else
            SetObject(object.Get());
    }

    template <class T>
    Any(const std::optional<T>& value) : Any(value ? Any(*value) : Any())
    {}

    template <detail::Record T>
    explicit Any(T record) : Any()
    {
        SetRecord(TypeOf<T>(), std::shared_ptr<const void>(new T(std::move(record))));
    }

    bool IsNone() const { return type == nullptr; }

    /// Null for none. For any object this is the type of Object itself; TypeOf(object) gives its class.
    const Type* GetType() const { return type; }

    /// Whether it holds exactly a T or, for Ref<U> and Weak<U>, an object that is a U.
    template <class T>
    bool Is() const
    {
        if constexpr (detail::Handle<T>)
            return dynamic_cast<detail::HandleTarget<T>*>(AsObject()) != nullptr;
        else
            return type == &TypeOf<T>();
    }

    /// The value as a T, or an error. None gives an empty Ref, Weak or optional.
    template <class T>
    T Get() const
    {
        if constexpr (std::is_same_v<T, Any>)
            return *this;
        else if constexpr (detail::Optional<T>)
            return IsNone() ? T() : T(Get<typename T::value_type>());
        else if constexpr (detail::Handle<T>)
        {
            auto* target = dynamic_cast<detail::HandleTarget<T>*>(AsObject());
            if (!target && !IsNone())
                ThrowMismatch(DiagnosticName<T>());
            return target;
        }
        else
            return *static_cast<const T*>(CheckedData(TypeOf<T>()));
    }

    template <class T>
    T GetOr(T fallback) const
    {
        return Is<T>() ? Get<T>() : std::move(fallback);
    }

    /// The held value without a copy, or null when it is no T. For an object class, the object.
    template <class T>
    auto* TryGet() const
    {
        if constexpr (detail::ObjectClass<T>)
            return dynamic_cast<T*>(AsObject());
        else
            return Is<T>() ? static_cast<const T*>(Data()) : nullptr;
    }

    /// Null unless it holds an object.
    Object* AsObject() const;

    /// Any kind of number, converted. Truth values and enumerations are not numbers.
    std::optional<double> AsNumber() const;

    /// The address of a held value that is no object, for the type registry.
    const void* Data() const;

    /// Empty for none, "True" and "False", shortest numbers, enumeration names, or the value's own ToString().
    std::string ToString() const;

    /// Equal types and equal values. Objects, containers and records without == compare by identity.
    bool operator==(const Any& other) const;

private:
    struct alignas(8) Bytes
    {
        std::byte data[8];
    };

    Any(const Type& smallType, const void* value, std::size_t size);
    void SetText(std::string text);
    void SetObject(const Object* object);
    void SetRecord(const Type& recordType, std::shared_ptr<const void> record);
    const void* CheckedData(const Type& wanted) const;
    [[noreturn]] void ThrowMismatch(std::string_view wanted) const;

    const Type* type = nullptr;
    std::variant<Bytes, std::string, Ref<Object>, std::shared_ptr<const void>> storage;
};

} // namespace fizzmere

#include "core/types/TypeShapes.h"

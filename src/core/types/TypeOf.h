#pragma once

#include "core/object/Ref.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace fizzmere {

class Any;
class Type;
class TypeModule;

/// The one descriptor of T. It exists for every type; names, members and attributes come with registration.
/// Defined in core/Any.h.
template <class T>
const Type& TypeOf();

enum class TypeKind
{
    Class,
    Interface,
    Abstract,
    StaticHolder,
    Value,
    /// Truth values, numbers and text.
    Scalar,
    Enumeration,
    Optional,
    /// std::vector or std::deque. A list of truth values must be a deque.
    List,
    Dictionary,
    /// Ref<T> or Weak<T>.
    Reference,
    Any,
};

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool IsInstanceOf = false;
template <template <class...> class Template, class... Args>
inline constexpr bool IsInstanceOf<Template<Args...>, Template> = true;

template <class T>
concept ObjectClass = std::is_base_of_v<Object, T>;
template <class T>
concept Handle = IsInstanceOf<T, Ref> || IsInstanceOf<T, Weak>;
template <class T>
concept Optional = IsInstanceOf<T, std::optional>;
template <class T>
concept List = IsInstanceOf<T, std::vector> || IsInstanceOf<T, std::deque>;
template <class T>
concept Dictionary = requires { typename T::mapped_type; };

template <class T>
using HandleTarget = std::remove_pointer_t<decltype(std::declval<T>().Get())>;

/// What the compiler knows of a type, with its operations on untyped addresses. Null where one does not apply.
struct TypeShape
{
    TypeKind kind = TypeKind::Value;
    std::string_view diagnosticName;
    const std::type_info* objectClass = nullptr;
    const Type& (*element)() = nullptr;
    const Type& (*key)() = nullptr;

    std::shared_ptr<void> (*allocate)() = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;
    Any (*read)(const void* value) = nullptr;
    void (*write)(void* value, const Any& from) = nullptr;
    bool (*equals)(const void* left, const void* right) = nullptr;
    std::string (*toText)(const void* value) = nullptr;

    std::int64_t (*toInteger)(const void* value) = nullptr;
    Any (*fromInteger)(std::int64_t number) = nullptr;

    std::size_t (*count)(const void* container) = nullptr;
    void (*clear)(void* container) = nullptr;
    void* (*at)(void* container, std::size_t index) = nullptr;
    void* (*append)(void* container) = nullptr;
    void (*reserve)(void* list, std::size_t more) = nullptr;
    void* (*insert)(void* dictionary, const Any& key) = nullptr;
    void (*forEach)(void* dictionary, const std::function<void(const void* key, void* value)>& visit) = nullptr;
};

const Type& MakeType(const TypeShape& shape);

} // namespace detail

} // namespace fizzmere

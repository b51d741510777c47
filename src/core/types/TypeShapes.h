/*
 * Works out at compile time which operations a type supports and collects them in a TypeShape of
 * plain functions on untyped addresses. ShapeOf picks the kind and delegates to
 * AddValueOperations, which hands optionals, lists and dictionaries on to AddContainerOperations.
 * An operation the type cannot support stays null, and ValueRef turns that into an error or skips
 * it. TypeOf builds the descriptor from the shape on first use and returns the same one from then
 * on.
 */
#pragma once

// The second half of core/Any.h: Any needs TypeOf, whose operations in turn read and write an Any.

namespace fizzmere {

namespace detail {

// Nothing is checked: the address must be that of an object of type T. Const is cast off so that
// one helper serves both reading and writing; readers ask for Typed<const T>.
template <class T>
T& Typed(const void* address)
{
    return *static_cast<T*>(const_cast<void*>(address));
}

template <class T>
constexpr void AddContainerOperations(TypeShape& shape)
{
    if constexpr (Optional<T>)
    {
        shape.kind = TypeKind::Optional;
        // The address of TypeOf is stored and not its result. The element's descriptor is thus
        // made only when asked for, which lets a type contain a list of itself.
        shape.element = &TypeOf<typename T::value_type>;
        // An optional acts as a container of zero or one elements. The index passed to at is
        // ignored, so callers must check the count first, as ValueRef::At does.
        shape.count = [](const void* value) -> std::size_t { return Typed<T>(value).has_value(); };
        shape.clear = [](void* value) { Typed<T>(value).reset(); };
        shape.at = [](void* value, std::size_t) -> void* { return &*Typed<T>(value); };
        // Appending to an optional that has a value replaces it with a new default one.
        if constexpr (std::is_default_constructible_v<typename T::value_type>)
            shape.append = [](void* value) -> void* { return &Typed<T>(value).emplace(); };
    }
    else
    {
        shape.count = [](const void* container) -> std::size_t { return Typed<T>(container).size(); };
        shape.clear = [](void* container) { Typed<T>(container).clear(); };
    }

    if constexpr (List<T>)
    {
        shape.kind = TypeKind::List;
        shape.element = &TypeOf<typename T::value_type>;
        // Needs a real element to point to. std::vector<bool> yields a temporary proxy instead,
        // which is why lists of truth values have to be deques.
        shape.at = [](void* list, std::size_t index) -> void* { return &Typed<T>(list)[index]; };
        if constexpr (std::is_default_constructible_v<typename T::value_type>)
            shape.append = [](void* list) -> void* { return &Typed<T>(list).emplace_back(); };
        // True for std::vector but not for std::deque, whose reserve stays null.
        if constexpr (requires(T& list) { list.reserve(list.size()); })
            shape.reserve = [](void* list, std::size_t more) {
                auto& items = Typed<T>(list);
                // The vector expects a total: with 3 elements and more = 5 it reserves room for 8.
                items.reserve(items.size() + more);
            };
    }
    else if constexpr (Dictionary<T>)
    {
        using Value = typename T::mapped_type;
        shape.kind = TypeKind::Dictionary;
        shape.key = &TypeOf<typename T::key_type>;
        shape.element = &TypeOf<Value>;
        // For a key that is present this returns the existing value; otherwise it inserts a
        // default one first.
        shape.insert = [](void* map, const Any& key) -> void* {
            return &Typed<T>(map)[key.Get<typename T::key_type>()];
        };
        shape.forEach = [](void* map, const std::function<void(const void*, void*)>& visit) {
            // The value may be changed through the pointer, since the map itself is not const. The
            // key must not be, as the map's order or hashing depends on it.
            for (const auto& entry : Typed<T>(map))
                visit(&entry.first, const_cast<Value*>(&entry.second));
        };
    }
}

template <class T>
constexpr void AddValueOperations(TypeShape& shape)
{
    // The shared_ptr<void> remembers how to delete a T. The parentheses in new T() make numbers
    // start at zero.
    if constexpr (std::is_default_constructible_v<T>)
        shape.allocate = [] { return std::shared_ptr<void>(new T()); };

    // Types that cannot be copied, such as those holding a unique_ptr, get none of these three.
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>)
    {
        shape.copy = [](void* to, const void* from) { Typed<T>(to) = Typed<const T>(from); };
        shape.read = [](const void* value) { return Any(Typed<const T>(value)); };
        shape.write = [](void* value, const Any& from) { Typed<T>(value) = from.Get<T>(); };
    }

    if constexpr (Optional<T> || List<T> || Dictionary<T>)
        AddContainerOperations<T>(shape);
    else if constexpr (Handle<T>)
    {
        // Handles keep the copy, read and write set above but get no equals or toText.
        shape.kind = TypeKind::Reference;
        shape.element = &TypeOf<std::remove_const_t<HandleTarget<T>>>;
    }
    else
    {
        if constexpr (requires(const T& value) { value == value; })
            shape.equals = [](const void* a, const void* b) -> bool { return Typed<const T>(a) == Typed<const T>(b); };
        if constexpr (requires(const T& value) { value.ToString(); })
            shape.toText = [](const void* value) -> std::string { return Typed<const T>(value).ToString(); };
    }
}

// The order matters: the later checks overwrite the kind set earlier, so an int starts as Value
// and ends as Scalar. Object classes get no value operations, because they are handled by address
// and reference and not copied.
template <class T>
constexpr TypeShape ShapeOf()
{
    TypeShape shape{.diagnosticName = DiagnosticName<T>()};
    if constexpr (ObjectClass<T>)
    {
        // Only a starting point; a description can change the kind to Interface or StaticHolder.
        shape.kind = std::is_abstract_v<T> ? TypeKind::Abstract : TypeKind::Class;
        shape.objectClass = &typeid(T);
    }
    else
        AddValueOperations<T>(shape);

    if constexpr (std::is_same_v<T, Any>)
        shape.kind = TypeKind::Any;
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
        shape.kind = TypeKind::Scalar;
    if constexpr (std::is_enum_v<T>)
        shape.kind = TypeKind::Enumeration;
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
    {
        shape.toInteger = [](const void* value) { return static_cast<std::int64_t>(Typed<T>(value)); };
        // A plain conversion without a range check: 300 read as std::uint8_t gives 44.
        shape.fromInteger = [](std::int64_t number) { return Any(static_cast<T>(number)); };
    }
    return shape;
}

} // namespace detail

template <class T>
const Type& TypeOf()
{
    // Otherwise int and const int would have two descriptors, and comparing types by address would
    // fail.
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>);
    // Initialised once, on the first call, even when several threads arrive together.
    static const Type& type = detail::MakeType(detail::ShapeOf<T>());
    return type;
}

// Compiled once, in Any.cpp.
extern template const Type& TypeOf<bool>();
extern template const Type& TypeOf<std::int32_t>();
extern template const Type& TypeOf<std::uint32_t>();
extern template const Type& TypeOf<std::int64_t>();
extern template const Type& TypeOf<float>();
extern template const Type& TypeOf<double>();
extern template const Type& TypeOf<std::string>();
extern template const Type& TypeOf<std::optional<std::string>>();
extern template const Type& TypeOf<std::vector<std::string>>();
extern template const Type& TypeOf<Any>();

} // namespace fizzmere

#pragma once

#include <tsl/ordered_map.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A hash map that keeps insertion order, for the lists whose order is behaviour.

namespace fizzmere {

namespace detail {

template <class Key>
struct KeyHash : std::hash<Key>
{};

/// Lets a map with text keys be searched by a view, without a copy.
template <>
struct KeyHash<std::string> : std::hash<std::string_view>
{
    using is_transparent = void;
};

} // namespace detail

/// A hash map that iterates in insertion order. Inserting and erasing invalidate references to its entries, and
/// iteration is read-only: change a value through operator[], at() or iterator.value().
template <class Key, class Value, class Hash = detail::KeyHash<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, std::equal_to<>, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

} // namespace fizzmere

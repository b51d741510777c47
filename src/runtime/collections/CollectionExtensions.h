#pragma once

#include "core/Checked.h"
#include "core/Error.h"
#include "runtime/random/EngineRandom.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>
#include <vector>

/// Small operations on lists and maps. Those that take a source of chance default to the engine's generator.
namespace fizzmere::runtime::CollectionExtensions {

namespace detail {

void LogMissingSwapElements();

template <class List>
int Size(const List& list)
{
    return static_cast<int>(std::size(list));
}

} // namespace detail

template <class List>
decltype(auto) First(List& list)
{
    return At(list, 0);
}

template <class List>
decltype(auto) Last(List& list)
{
    if (std::empty(list))
        throw Error("Trying to call Last on an empty collection.");
    return list[std::size(list) - 1];
}

template <class Sequence>
int Count(Sequence&& sequence)
{
    return static_cast<int>(std::ranges::distance(sequence));
}

/// start, start + 1, ..., start + count - 1.
std::vector<int> Range(int start, int count);

template <class List, class Predicate>
auto Filter(const List& list, Predicate predicate)
{
    std::vector<std::ranges::range_value_t<List>> kept;
    std::ranges::copy_if(list, std::back_inserter(kept), predicate);
    return kept;
}

template <class List, class Convert>
auto Map(const List& list, Convert convert)
{
    std::vector<std::decay_t<std::invoke_result_t<Convert&, const std::ranges::range_value_t<List>&>>> converted;
    std::ranges::transform(list, std::back_inserter(converted), convert);
    return converted;
}

template <class List>
void Swap(List& list, int index0, int index1)
{
    using std::swap;
    swap(At(list, index0), At(list, index1));
}

/// Exchanges the first occurrences of two elements. Logs an error when one is missing.
template <class T>
void SwapElements(std::vector<T>& list, const T& element0, const T& element1)
{
    const auto first = std::ranges::find(list, element0);
    const auto second = std::ranges::find(list, element1);
    if (first == list.end() || second == list.end())
        detail::LogMissingSwapElements();
    else
        std::iter_swap(first, second);
}

/// Shuffles from the front with exactly n - 1 draws. Seeded results depend on that order.
template <class List, class Source = IRandom>
void Shuffle(List& list, Source& random = EngineRandom::Default())
{
    for (int i = 0; i < detail::Size(list) - 1; ++i)
        Swap(list, i, random.Range(i, detail::Size(list)));
}

/// A shuffle that leaves no element in its place.
template <class List, class Source = IRandom>
void ShuffleNoSameIndices(List& list, Source& random = EngineRandom::Default())
{
    for (int i = 0; i < detail::Size(list) - 1; ++i)
        Swap(list, i, random.Range(i + 1, detail::Size(list)));
}

/// An empty value, and no draw, for an empty list.
template <class List>
std::ranges::range_value_t<List> GetRandom(const List& list, IRandom& random = EngineRandom::Default())
{
    if (std::empty(list))
        return {};
    return At(list, random.Range(0, detail::Size(list)));
}

/// Brings `current` in line with `newList`. Old elements that have a counterpart stay as they are, new ones follow.
template <class T, class Matches>
void AddNewAndPruneOld(std::vector<T>& current, const std::vector<T>& newList, Matches matches)
{
    std::vector<bool> isMatched(current.size());
    for (const T& item : newList)
    {
        const auto found = std::ranges::find_if(current, [&](const T& old) { return matches(old, item); });
        if (found != current.end())
        {
            isMatched[found - current.begin()] = true;
            continue;
        }
        current.push_back(item);
        isMatched.push_back(true);
    }

    for (std::size_t i = current.size(); i-- > 0;)
    {
        if (!isMatched[i])
            current.erase(current.begin() + i);
    }
}

/// Moves the item's first occurrence one place towards the front, if it can.
template <class T>
void MoveUp(std::vector<T>& list, const std::type_identity_t<T>& item)
{
    const auto found = std::ranges::find(list, item);
    if (found != list.end() && found != list.begin())
        std::iter_swap(found, found - 1);
}

/// Moves the item's first occurrence one place towards the back, if it can.
template <class T>
void MoveDown(std::vector<T>& list, const std::type_identity_t<T>& item)
{
    const auto found = std::ranges::find(list, item);
    if (list.end() - found > 1)
        std::iter_swap(found, found + 1);
}

} // namespace fizzmere::runtime::CollectionExtensions

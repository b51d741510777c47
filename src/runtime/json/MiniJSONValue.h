#pragma once

#include "runtime/json/JsonSerializer.h"

namespace fizzmere::runtime {

/// A member that keeps a piece of JSON undecoded. Only a map or a list can be written again.
struct MiniJSONValue
{
    Any incomingValue;

    /// A list decoded element by element, or a map as the only element. Nothing for any other value.
    template <class T>
    std::optional<std::vector<T>> GetValuesAsIEnumerable() const
    {
        if (const auto list = AsJsonList(incomingValue))
            return JsonSerializer::ArrayListToGenericList<T>(list);
        if (!AsJsonMap(incomingValue))
            return std::nullopt;

        auto only = JsonSerializer::HashtableToObject<T>(incomingValue);
        if (!only)
            return std::nullopt;
        if constexpr (std::is_same_v<decltype(only), T>)
            return std::vector<T>{std::move(only)};
        else
            return std::vector<T>{std::move(*only)};
    }
};

} // namespace fizzmere::runtime

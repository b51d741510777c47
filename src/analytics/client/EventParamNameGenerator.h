#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
class Type;
}

namespace fizzmere::analytics {

/// Hands out the encoded names of an event's parameters: "i_param1", "i_param2", "f_param1" and so on.
class EventParamNameGenerator
{
public:
    /// Nothing for a type that no parameter can have.
    std::optional<std::string> GetParamName(const Type& valueType);
    void Reset() { used = {}; }

private:
    std::array<int, 5> used{};
};

/// The keys that every event record has.
const std::vector<std::string>& GetValidDefaultEventParamNames();

/// All encoded names that the collector accepts.
const std::vector<std::string>& GetValidEventParamNames();

} // namespace fizzmere::analytics

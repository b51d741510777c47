/*
 * Names event parameters by value type, as a prefix and a number from 1, and lists the names that
 * count as valid. Both work from one table of families.
 */
#include "analytics/client/EventParamNameGenerator.h"

#include "core/Any.h"
#include "core/time/DateTime.h"

#include <fmt/format.h>

namespace fizzmere::analytics {
namespace {

struct NameFamily
{
    const Type& (*valueType)();
    std::string_view prefix;
    int validCount;
};

// The position here is also the index into the generator's `used` counters, so a sixth family
// needs a sixth counter.
constexpr std::array<NameFamily, 5> families{{
    {TypeOf<int>, "i_param", 100},
    {TypeOf<double>, "f_param", 50},
    {TypeOf<bool>, "b_param", 50},
    {TypeOf<DateTime>, "ts_param", 50},
    {TypeOf<std::string>, "s_param", 100},
}};

} // namespace

std::optional<std::string> EventParamNameGenerator::GetParamName(const Type& valueType)
{
    for (std::size_t i = 0; i < families.size(); ++i)
    {
        // Each type counts on its own: int, bool, int gives i_param1, b_param1, i_param2.
        if (&families[i].valueType() == &valueType)
            return fmt::format("{}{}", families[i].prefix, ++used[i]);
    }
    return std::nullopt;
}

const std::vector<std::string>& GetValidDefaultEventParamNames()
{
    static const std::vector<std::string> names{"eventName", "eventTimestamp", "globalStateId", "eventSchemaHash"};
    return names;
}

const std::vector<std::string>& GetValidEventParamNames()
{
    // Built once, at the first call: 100 + 50 + 50 + 50 + 100 gives 350 names.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const NameFamily& family : families)
            for (int number = 1; number <= family.validCount; ++number)
                all.push_back(fmt::format("{}{}", family.prefix, number));
        return all;
    }();
    return names;
}

} // namespace fizzmere::analytics

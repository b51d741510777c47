/*
 * Splits a version text at its dots into three numbers for comparison, and keeps the raw text
 * beside them.
 */
#include "device/device_utils/VersionName.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"

#include <fmt/format.h>

namespace fizzmere::device {

VersionName::VersionName(std::string text) : version(std::move(text))
{
    const std::vector<std::string> pieces = Split(version, '.');
    for (std::size_t i = 0; i < std::min(pieces.size(), numbers.size()); ++i)
        numbers[i] = TryParse<int>(pieces[i]).value_or(0);
}

std::string VersionName::ToString() const
{
    // Built from the numbers, so "1.4" comes back as "1.4.0", while GetRaw still gives "1.4".
    return fmt::format("{}.{}.{}", MajorVersion(), MinorVersion(), PatchVersion());
}

} // namespace fizzmere::device

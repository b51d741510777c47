/*
 * Reads a version out of the text by which a platform describes its operating system. The platform
 * selects a pattern, whose first group captures digits and dots, and these are split into three
 * numbers. Without a pattern, a match or three readable integers, the answer is the default
 * version.
 */
#include "runtime/system_info/OperatingSystemVersion.h"

#include "core/text/Numbers.h"
#include "core/text/Pattern.h"
#include "core/text/Text.h"

#include <fmt/format.h>

namespace fizzmere::runtime {
namespace {

constexpr Version defaultVersion{0, 0, 1};

std::optional<Pattern> PatternFor(Platform::Type platform)
{
    switch (platform)
    {
    case Platform::Type::IOS: return Pattern(R"(.*OS ([0-9\.]+))");
    // Needs a space and a slash somewhere after the number: "Android OS 8.1.0 / API-27" gives
    // 8.1.0, while "Android OS 8.1.0" alone doesn't match.
    case Platform::Type::Android: return Pattern(R"(.*OS ([0-9\.]+).* \/.*)");
    case Platform::Type::OSX: return Pattern(R"(.*OS X ([0-9\.]+))");
    case Platform::Type::Windows: return Pattern(R"(^Windows ([0-9\.]+))");
    case Platform::Type::Editor: break;
    }
    return std::nullopt;
}

} // namespace

std::string Version::ToString() const
{
    return fmt::format("{}.{}.{}", major, minor, build);
}

Version ParseOperatingSystemVersion(Platform::Type platform, std::string_view description)
{
    const std::optional<Pattern> pattern = PatternFor(platform);
    const std::optional<PatternMatch> match = pattern ? pattern->Find(description) : std::nullopt;
    if (!match)
        return defaultVersion;

    std::vector<std::string> parts = Split(match->groups[1], '.');
    // Pads and cuts alike: 13 becomes 13.0.0, and 10.0.19045.1 becomes 10.0.19045.
    parts.resize(3, "0");
    const auto major = TryParse<int>(parts[0]);
    const auto minor = TryParse<int>(parts[1]);
    const auto build = TryParse<int>(parts[2]);
    return major && minor && build ? Version{*major, *minor, *build} : defaultVersion;
}

} // namespace fizzmere::runtime

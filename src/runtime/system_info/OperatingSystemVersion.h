#pragma once

#include <compare>
#include <string>
#include <string_view>

// The platform that the game runs on, and the version of its operating system.

namespace fizzmere::runtime {

struct Version
{
    int major = 0;
    int minor = 0;
    int build = 0;

    auto operator<=>(const Version&) const = default;
    std::string ToString() const;
};

struct Platform
{
    enum class Type
    {
        OSX,
        Windows,
        Android,
        IOS,
        Editor,
    };

    static Type GetPlatform() { return Type::Android; }
};

/// The version in a platform's description of its operating system, or 0.0.1 when it holds none.
Version ParseOperatingSystemVersion(Platform::Type platform, std::string_view description);

} // namespace fizzmere::runtime

#pragma once

#include <array>
#include <string>

namespace fizzmere::device {

/// "major.minor.patch". A part that is missing or is no integer counts as 0; further parts are ignored.
class VersionName
{
public:
    explicit VersionName(std::string version);

    int MajorVersion() const { return numbers[0]; }
    int MinorVersion() const { return numbers[1]; }
    int PatchVersion() const { return numbers[2]; }

    bool Equals(const VersionName& other) const { return numbers == other.numbers; }
    bool IsGreaterThan(const VersionName& other) const { return numbers > other.numbers; }
    bool IsGreaterThanOrEquals(const VersionName& other) const { return numbers >= other.numbers; }

    const std::string& GetRaw() const { return version; }
    std::string ToString() const;

private:
    std::string version;
    std::array<int, 3> numbers{};
};

} // namespace fizzmere::device

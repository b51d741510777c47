#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fizzmere::content {

/// Names a downloadable asset, and through its tags one variant of it.
struct AssetIdentifier
{
    bool IsValid() const;

    /// The key in the URL databases. The order of the tags makes no difference, and two equal ones cancel out.
    std::int32_t GetHashCode() const;

    /// The id and the sorted tags, joined by "-", with "_" for whatever does not belong in a word.
    std::string GetFilenameId() const;

    std::string id;
    std::vector<std::string> tags;
};

} // namespace fizzmere::content

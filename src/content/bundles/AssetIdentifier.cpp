/*
 * Checks an asset's id and tags, and derives from them a hash key and a name fit for a file.
 */
#include "content/bundles/AssetIdentifier.h"

#include "core/text/Pattern.h"
#include "core/text/Text.h"
#include "core/text/Unicode.h"

#include <algorithm>

namespace fizzmere::content {

namespace {

std::string GetFilenameFriendlyName(const std::string& name)
{
    // Keeps letters, decimal digits, marks and connectors such as "_". A "-" inside a piece
    // becomes "_", so those in the joined name only separate pieces.
    static const Pattern notOfAWord(R"([^\p{L}\p{Nd}\p{M}\p{Pc}])");
    return notOfAWord.Replace(name, "_");
}

} // namespace

bool AssetIdentifier::IsValid() const
{
    return !id.empty() && std::ranges::count(tags, "") == 0;
}

std::int32_t AssetIdentifier::GetHashCode() const
{
    std::int32_t hash = DeterministicStringHash(id);
    for (const std::string& tag : tags)
        hash ^= DeterministicStringHash(tag);
    return hash;
}

std::string AssetIdentifier::GetFilenameId() const
{
    std::vector<std::string> pieces = tags;
    std::ranges::sort(pieces, {}, ToUtf16);
    // Added after the sort, so the id stays first whatever the tags are.
    pieces.insert(pieces.begin(), id);
    return Join(pieces, "-", GetFilenameFriendlyName);
}

} // namespace fizzmere::content

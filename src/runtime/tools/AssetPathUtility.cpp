/*
 * Derives resource names and identifiers from asset paths by text work alone, without touching the
 * disk. A path that lacks the part a function looks for throws an argument error that quotes it.
 */
#include "runtime/tools/AssetPathUtility.h"

#include "core/Error.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::runtime::AssetPathUtility {

std::string AssetPathToResourcePath(std::string_view assetPath)
{
    constexpr std::string_view Marker = "Resources/";
    const std::size_t marker = assetPath.find(Marker);
    if (marker == std::string_view::npos)
        throw Error(ErrorKind::Argument, fmt::format("The asset {} is in no Resources folder.", assetPath));

    const std::string_view resource = assetPath.substr(marker + Marker.size());
    // Without a dot, rfind gives npos and substr then keeps the whole text, so a resource with no
    // extension is returned unchanged.
    return std::string(resource.substr(0, resource.rfind('.')));
}

std::string AssetPathToUniqueIdentifier(std::string_view assetPath)
{
    const std::size_t dot = assetPath.rfind('.');
    if (dot == std::string_view::npos)
        throw Error(ErrorKind::Argument, fmt::format("The asset {} has no extension.", assetPath));

    std::string identifier(assetPath.substr(0, dot));
    std::ranges::replace_if(identifier, [](char c) { return c == '/' || c == '\\' || c == ':'; }, '_');
    return identifier;
}

} // namespace fizzmere::runtime::AssetPathUtility

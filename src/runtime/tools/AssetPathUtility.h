#pragma once

#include <string>
#include <string_view>

namespace fizzmere::runtime::AssetPathUtility {

/// "Assets/Art/Resources/Maps/Map1.asset" gives "Maps/Map1". Throws for a path outside any "Resources/".
std::string AssetPathToResourcePath(std::string_view assetPath);

/// "Assets/Art/Map1.png" gives "Assets_Art_Map1". Throws for a path without an extension.
std::string AssetPathToUniqueIdentifier(std::string_view assetPath);

} // namespace fizzmere::runtime::AssetPathUtility

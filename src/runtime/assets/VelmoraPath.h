#pragma once

#include <string>
#include <string_view>

/// Path arithmetic for asset paths, whose separator is always "/".
namespace fizzmere::runtime::VelmoraPath {

std::string NormalizeDirectorySeparators(std::string_view path);

std::string GetFullPath(std::string_view path);
std::string GetFileNameWithoutExtension(std::string_view path);

} // namespace fizzmere::runtime::VelmoraPath

/*
 * Works on paths as text; the files they name need not exist.
 */
#include "runtime/assets/VelmoraPath.h"

#include "core/text/Text.h"

#include <filesystem>

namespace fizzmere::runtime::VelmoraPath {

std::string NormalizeDirectorySeparators(std::string_view path)
{
    return ReplaceAll(path, "\\", "/");
}

std::string GetFullPath(std::string_view path)
{
    return NormalizeDirectorySeparators(std::filesystem::absolute(path).lexically_normal().native());
}

std::string GetFileNameWithoutExtension(std::string_view path)
{
    // Drops just the last extension: "ui/icon.small.png" gives "icon.small".
    return std::filesystem::path(path).stem();
}

} // namespace fizzmere::runtime::VelmoraPath

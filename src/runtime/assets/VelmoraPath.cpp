#include "runtime/assets/VelmoraPath.h"

#include "core/crypto/Bytes.h"
#include "core/text/Text.h"
#include "engine/storage/Files.h"

#include <filesystem>

namespace fizzmere::runtime::VelmoraPath {

namespace {

using Path = std::filesystem::path;

std::string Normalized(const Path& path)
{
    return NormalizeDirectorySeparators(path.native());
}

} // namespace

std::string NormalizeDirectorySeparators(std::string_view path)
{
    return ReplaceAll(path, "\\", "/");
}

std::string Combine(std::string_view first, std::string_view second)
{
    return Normalized(second.empty() ? Path(first) : Path(first) / second);
}

std::string Combine(std::span<const std::string> parts)
{
    return NormalizeDirectorySeparators(Join(parts, "/"));
}

std::string GetDirectoryName(std::string_view path)
{
    return Normalized(Path(path).parent_path());
}

std::string GetFullPath(std::string_view path)
{
    return Normalized(std::filesystem::absolute(path).lexically_normal());
}

std::string GetPathRoot(std::string_view path)
{
    return Normalized(Path(path).root_path());
}

std::string GetFileName(std::string_view path)
{
    return Path(path).filename();
}

std::string GetFileNameWithoutExtension(std::string_view path)
{
    return Path(path).stem();
}

std::string GetExtension(std::string_view path)
{
    return Path(path).extension();
}

bool HasExtension(std::string_view path)
{
    return GetExtension(path).size() > 1;
}

bool IsPathRooted(std::string_view path)
{
    return path.starts_with(DirectorySeparatorChar);
}

std::string GetInvalidPathChars()
{
    return {'\0'};
}

std::string GetInvalidFileNameChars()
{
    return {'\0', DirectorySeparatorChar};
}

std::string GetRandomFileName()
{
    return ToHex(SecureRandomBytes(8));
}

std::string GetTempPath()
{
    return Normalized(std::filesystem::temp_directory_path() / "");
}

std::string GetTempFileName()
{
    std::string path = GetTempPath() + GetRandomFileName() + ".tmp";
    Files::Write(path, "");
    return path;
}

} // namespace fizzmere::runtime::VelmoraPath

#pragma once

#include <span>
#include <string>
#include <string_view>

/// Path arithmetic for asset paths, whose separator is always "/".
namespace fizzmere::runtime::VelmoraPath {

inline constexpr char DirectorySeparatorChar = '/';
inline constexpr char AltDirectorySeparatorChar = '/';
inline constexpr char VolumeSeparatorChar = '/';
inline constexpr char PathSeparator = ':';

std::string NormalizeDirectorySeparators(std::string_view path);

/// A rooted second path replaces the first.
std::string Combine(std::string_view first, std::string_view second);

/// A plain join, whatever the parts are.
std::string Combine(std::span<const std::string> parts);

std::string GetDirectoryName(std::string_view path);
std::string GetFullPath(std::string_view path);
std::string GetPathRoot(std::string_view path);
std::string GetFileName(std::string_view path);
std::string GetFileNameWithoutExtension(std::string_view path);

/// With its dot.
std::string GetExtension(std::string_view path);
bool HasExtension(std::string_view path);
bool IsPathRooted(std::string_view path);

std::string GetInvalidPathChars();
std::string GetInvalidFileNameChars();
std::string GetRandomFileName();
std::string GetTempPath();

/// Makes a new, empty file in the temporary folder.
std::string GetTempFileName();

} // namespace fizzmere::runtime::VelmoraPath

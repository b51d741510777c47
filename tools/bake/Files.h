#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fizzmere::bake {

using Path = std::filesystem::path;

/// Identifies everything that went into a result.
using Fingerprint = std::uint64_t;

Fingerprint FingerprintOf(std::string_view bytes, Fingerprint previous = 0);

std::string ReadFile(const Path& file);

/// Replaces the file in one step, making its folders first.
void WriteFile(const Path& file, std::string_view bytes);

/// What a folder holds, by name, without hidden entries.
std::vector<Path> Entries(const Path& folder);

} // namespace fizzmere::bake

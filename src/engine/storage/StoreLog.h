#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fizzmere::StoreLog {

/// The log beside the store's file, which holds its last writes until they are merged into the file.
std::filesystem::path Of(const std::filesystem::path& file);

/// The index of that log, which the store keeps while the file is open.
std::filesystem::path IndexOf(const std::filesystem::path& file);

/// Why writes that the log held can no longer be read, if they cannot: a damaged log, or one cut short, where the
/// index that the store left behind still counts the writes that are gone. Reading the file then keeps the writes
/// before the damage. A write cut off by a kill is not damage: it never counted. Never throws.
std::optional<std::string> LostWrites(const std::filesystem::path& file);

} // namespace fizzmere::StoreLog

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Packing and unpacking data with gzip, as the backup of the player's settings is sent.

namespace fizzmere {

std::string Gzip(std::string_view bytes);

/// Gives nothing for damaged or cut data, and for data that unpacks to more than the limit.
std::optional<std::string> Gunzip(std::string_view packed, std::size_t sizeLimit = 256 << 20);

} // namespace fizzmere

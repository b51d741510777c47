#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Sealing the records that the device stores, so that nobody can read them or change them unnoticed.

namespace fizzmere {

inline constexpr std::size_t sealKeySize = 32;

/// Encrypts and authenticates with AES-256-GCM. The result is a fresh nonce, the cipher text and the tag.
std::string Seal(std::string_view key, std::string_view plain);

/// Gives nothing when the key is another or the data was changed.
std::optional<std::string> Unseal(std::string_view key, std::string_view sealed);

} // namespace fizzmere

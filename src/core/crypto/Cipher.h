#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fizzmere {

inline constexpr std::size_t sealKeySize = 32;

/// Encrypts and authenticates with AES-256-GCM. The result is a fresh nonce, the cipher text and the tag.
std::string Seal(std::string_view key, std::string_view plain);

/// Gives nothing when the key is another or the data was changed.
std::optional<std::string> Unseal(std::string_view key, std::string_view sealed);

// AES in CBC mode with PKCS#7 padding and a key of 16, 24 or 32 bytes, for stored formats that are defined in it.
// It does not detect changes. Decrypting gives nothing when the padding is wrong.
std::string EncryptAesCbc(std::string_view key, std::string_view initializationVector, std::string_view plain);
std::optional<std::string> DecryptAesCbc(std::string_view key, std::string_view initializationVector,
                                         std::string_view encrypted);

} // namespace fizzmere

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Binary data travels in std::string. These write it as text and read it back.
namespace fizzmere {

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view digits);

std::string ToBase64(std::string_view bytes);

/// Skips white space; gives nothing for any other stray character and for wrong padding.
std::optional<std::string> FromBase64(std::string_view text);

// The form used in addresses and tokens: "-" and "_" for "+" and "/", and no need for padding.
std::string ToBase64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);

/// From the system's secure source, for keys and identifiers. Game play uses the engine's Random.
std::string SecureRandomBytes(std::size_t count);

/// Takes the same time wherever two signatures differ.
bool SecretsEqual(std::string_view a, std::string_view b);

namespace detail {

inline const unsigned char* Raw(std::string_view bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

inline unsigned char* RawBuffer(std::string& bytes, std::size_t offset = 0)
{
    return reinterpret_cast<unsigned char*>(bytes.data() + offset);
}

} // namespace detail

} // namespace fizzmere

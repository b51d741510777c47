#pragma once

#include <string>
#include <string_view>

// Each gives the digest's bytes; ToHex and ToBase64 of core/crypto/Bytes.h turn them into text.
namespace fizzmere {

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view message);

} // namespace fizzmere

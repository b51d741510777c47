#pragma once

#include <string>
#include <string_view>

// The digests by which requests and uploads are signed and data is fingerprinted.

// Each gives the digest's bytes; ToHex and ToBase64 of core/crypto/Bytes.h turn them into text.
namespace fizzmere {

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view message);

/// Does the library's work of a first use: it reads its configuration, fills its tables of algorithms and seeds its
/// random generator, which the first hash and random bytes would otherwise wait for. Safe on any thread, so that a
/// worker can do it while the main thread does other work; it uses no thread-local of the game's own, whose first use
/// waits while another thread loads a library.
void PrepareCryptography();

} // namespace fizzmere

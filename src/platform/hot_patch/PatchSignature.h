#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether a hot-fix bundle comes from the game's maker. Besides its patches, a bundle (a zip file) holds:
//   "patch.manifest": {"assetBundleName": NAME, "files": [{"name": FILE, "sha256": HEX}, ...]}, the bundle's object
//                     name and every other file of the bundle with the SHA-256 of its bytes, in the bundle's order;
//   "patch.manifest.sig": the Base64 Ed25519 signature of the manifest's exact bytes.
// Nothing here reaches the network, and any thread may check.
namespace fizzmere::platform::PatchSignature {

inline constexpr std::string_view ManifestName = "patch.manifest";
inline constexpr std::string_view SignatureName = "patch.manifest.sig";
inline constexpr std::size_t PublicKeySize = 32;
inline constexpr std::size_t SignatureSize = 64;

/// Whether `signature` is the Ed25519 signature of `message` by the owner of the raw 32-byte `publicKey`. A key or a
/// signature of the wrong size never verifies.
bool Verify(std::string_view publicKey, std::string_view message, std::string_view signature);

/// Nothing when the bundle is signed by the owner of `publicKey` for the object `assetBundleName` and every other
/// file is listed with its digest; else what is wrong with it.
std::optional<std::string> CheckBundle(std::string_view zip, std::string_view publicKey,
                                       std::string_view assetBundleName);

} // namespace fizzmere::platform::PatchSignature

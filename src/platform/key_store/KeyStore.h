#pragma once

#include <string>

namespace fizzmere::platform::KeyStore {

/// The stand-in for the phone's secure key store: a random key for Seal, made on first use, in a folder that only the
/// user can read.
std::string StorageKey();

} // namespace fizzmere::platform::KeyStore

/*
 * Save seals a text and puts a mark in front of it; Load uses that mark to tell sealed text from
 * plain text.
 */
#include "runtime/prefs/EncryptedString.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Cipher.h"
#include "engine/EngineLog.h"
#include "platform/key_store/KeyStore.h"

namespace fizzmere::runtime {

constexpr std::string_view sealedMark = "sealed:";

void EncryptedString::Save(const std::string& data)
{
    storage->Save(std::string(sealedMark) + ToBase64(Seal(platform::KeyStore::StorageKey(), data)));
}

std::string EncryptedString::Load()
{
    const std::string stored = storage->Load();
    if (stored.starts_with(sealedMark))
    {
        const std::string sealed = FromBase64(stored.substr(sealedMark.size())).value_or("");
        if (std::optional<std::string> opened = Unseal(platform::KeyStore::StorageKey(), sealed))
            return *std::move(opened);
        // The stored text is left in place, so Exists keeps giving the storage's answer while Load
        // gives an empty text.
        EngineLog::Warning("A sealed saved text cannot be opened, because it or the storage key is damaged or lost. "
                           "It reads as absent.");
        return "";
    }

    // Plain text is sealed on its first read. Empty text is skipped, so that reading an absent
    // record does not create one.
    if (!stored.empty())
        Save(stored);
    return stored;
}

} // namespace fizzmere::runtime

#pragma once

#include "runtime/prefs/LocalStorage.h"

namespace fizzmere::runtime {

/// For credentials: keeps its text in another stored text, encrypted under the key store's key.
/// Text that was stored plain is still read, and is encrypted on that occasion.
class EncryptedString : public ILocalStorageString
{
public:
    explicit EncryptedString(Ref<ILocalStorageString> storage) : storage(std::move(storage)) {}

    void Save(const std::string& data) override;

    /// Empty when the key has been lost.
    std::string Load() override;
    bool Exists() override { return storage->Exists(); }
    void Delete() override { storage->Delete(); }
    std::string Name() const override { return storage->Name(); }

private:
    Ref<ILocalStorageString> storage;
};

} // namespace fizzmere::runtime

#include "platform/key_store/KeyStore.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Cipher.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"

namespace fizzmere::platform::KeyStore {

std::string StorageKey()
{
    using std::filesystem::perms;
    const Files::Path file = Folders::Data() / "key-store" / "storage.key";
    if (Files::Exists(file) && Files::Size(file) == sealKeySize)
        return Files::ReadBytes(file);

    // The folder is closed first, so that the key is never open to others.
    Files::CreateFolder(file.parent_path());
    permissions(file.parent_path(), perms::owner_all);
    const std::string key = SecureRandomBytes(sealKeySize);
    Files::Write(file, key);
    permissions(file, perms::owner_read | perms::owner_write);
    return key;
}

} // namespace fizzmere::platform::KeyStore

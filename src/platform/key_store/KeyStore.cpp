/*
 * Returns the key kept in the data folder, or makes a random one and keeps it there for later
 * calls. What was sealed with one key does not open with another, so the file must last as long as
 * the sealed data.
 */
#include "platform/key_store/KeyStore.h"

#include "core/crypto/Bytes.h"
#include "core/crypto/Cipher.h"
#include "engine/EngineLog.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"

#include <fmt/format.h>

namespace fizzmere::platform::KeyStore {

std::string StorageKey()
{
    using std::filesystem::perms;
    const Files::Path file = Folders::Data() / "key-store" / "storage.key";
    if (Files::Exists(file))
    {
        // Only the length is checked. A file of any other size is set aside, which frees the name
        // for the new key.
        if (Files::Size(file) == sealKeySize)
            return Files::ReadBytes(file);
        EngineLog::Warning(fmt::format("The storage key in '{}' is damaged, so what it sealed cannot be opened. It is "
                                       "kept as '{}', and a new key is made.",
                                       file.string(), Files::SetAside(file).string()));
    }

    // The folder is closed first, so that the key is never open to others.
    Files::CreateFolder(file.parent_path());
    permissions(file.parent_path(), perms::owner_all);
    const std::string key = SecureRandomBytes(sealKeySize);
    Files::Write(file, key);
    permissions(file, perms::owner_read | perms::owner_write);
    return key;
}

} // namespace fizzmere::platform::KeyStore

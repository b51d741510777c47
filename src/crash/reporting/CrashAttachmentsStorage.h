#pragma once

#include "core/crypto/Guid.h"
#include "runtime/prefs/LocalStorage.h"

#include <filesystem>
#include <string>
#include <vector>

// Keeps the texts that go with crash reports in files until they are uploaded.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::crash::reporting {

/// The content of an attachment file: the attachment set's JSON text.
struct CrashAttachmentData
{
    std::string Data;
};

struct CrashAttachment
{
    std::string Id;
    CrashAttachmentData Data;
};

/// The attachment files, one "<id>.json" each, in the data folder's "CrashAttachments".
class LocalStorageObjectFactory : public virtual Object
{
public:
    /// A text in one file. Loading a missing file gives the empty text; one that cannot be read throws StorageError.
    class LocalStorageFile : public runtime::ILocalStorageString
    {
    public:
        explicit LocalStorageFile(std::filesystem::path filePath) : filePath(std::move(filePath)) {}

        void Save(const std::string& data) override;
        std::string Load() override;
        bool Exists() override;
        void Delete() override;
        /// The folder and the file, as "CrashAttachments/<id>.json".
        std::string Name() const override;

    private:
        std::filesystem::path filePath;
    };

    LocalStorageObjectFactory();

    static void RegisterTypes(TypeModule& module);

    /// Makes the folder if it is missing.
    void Initialize();
    Ref<runtime::ILocalStorageObject<CrashAttachmentData>> CreateFor(const std::string& id);

    /// The ids of the ".json" files, in the order of their names.
    std::vector<std::string> GetIds();

    const std::filesystem::path& Folder() const { return persistentDataPath; }

private:
    std::filesystem::path persistentDataPath;
};

class ICrashAttachmentsStorage : public virtual Object
{
public:
    /// Replaces a file of the same id.
    virtual void Store(const std::string& data, Guid id) = 0;
    virtual void Delete(const CrashAttachment& crashAttachment) = 0;

    /// Every stored attachment, as the folder held them when this was called. A file that cannot be read is left out,
    /// with a warning, and stays where it is; one whose content does not decode reads as empty.
    virtual std::vector<CrashAttachment> GetAll() = 0;
};

class CrashAttachmentsStorage : public ICrashAttachmentsStorage
{
public:
    explicit CrashAttachmentsStorage(Ref<LocalStorageObjectFactory> localStorageObjectFactory)
        : localStorageObjectFactory(std::move(localStorageObjectFactory))
    {}

    void Store(const std::string& data, Guid id) override;
    void Delete(const CrashAttachment& crashAttachment) override;
    std::vector<CrashAttachment> GetAll() override;

private:
    Ref<LocalStorageObjectFactory> localStorageObjectFactory;
};

} // namespace fizzmere::crash::reporting

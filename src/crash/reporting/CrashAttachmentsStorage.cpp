#include "crash/reporting/CrashAttachmentsStorage.h"

#include "core/types/TypeRegistry.h"
#include "crash/reporting/LogCategory.h"
#include "engine/storage/Files.h"
#include "engine/storage/Folders.h"
#include "engine/storage/StorageError.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

#include <fmt/format.h>

namespace fizzmere::crash::reporting {

using runtime::Log;

void LocalStorageObjectFactory::LocalStorageFile::Save(const std::string& data)
{
    Files::Write(filePath, data);
}

std::string LocalStorageObjectFactory::LocalStorageFile::Load()
{
    return Files::Exists(filePath) ? Files::ReadText(filePath) : std::string();
}

bool LocalStorageObjectFactory::LocalStorageFile::Exists()
{
    return Files::Exists(filePath);
}

void LocalStorageObjectFactory::LocalStorageFile::Delete()
{
    Files::Delete(filePath);
}

std::string LocalStorageObjectFactory::LocalStorageFile::Name() const
{
    return (filePath.parent_path().filename() / filePath.filename()).generic_string();
}

LocalStorageObjectFactory::LocalStorageObjectFactory() : persistentDataPath(Folders::Persistent() / "CrashAttachments")
{}

void LocalStorageObjectFactory::RegisterTypes(TypeModule& module)
{
    module.Add<CrashAttachmentData>("VelmoraModules.Embrace.CrashAttachments.CrashAttachmentData")
        .Json("Data", &CrashAttachmentData::Data);
}

void LocalStorageObjectFactory::Initialize()
{
    if (!Files::FolderExists(persistentDataPath))
        Files::CreateFolder(persistentDataPath);
}

Ref<runtime::ILocalStorageObject<CrashAttachmentData>> LocalStorageObjectFactory::CreateFor(const std::string& id)
{
    return New<runtime::LocalStorageJSONObject<CrashAttachmentData>>(
        New<LocalStorageFile>(persistentDataPath / (id + ".json")));
}

std::vector<std::string> LocalStorageObjectFactory::GetIds()
{
    std::vector<std::string> ids;
    if (!Files::FolderExists(persistentDataPath))
        return ids;
    constexpr std::string_view extension = ".json";
    for (const auto& file : Files::List(persistentDataPath, "*.json"))
    {
        std::string id = file.filename().string();
        id.resize(id.size() - extension.size());
        if (!id.empty())
            ids.push_back(std::move(id));
    }
    return ids;
}

void CrashAttachmentsStorage::Store(const std::string& data, Guid id)
{
    localStorageObjectFactory->CreateFor(id.ToString())->Save(CrashAttachmentData{data});
}

void CrashAttachmentsStorage::Delete(const CrashAttachment& crashAttachment)
{
    localStorageObjectFactory->CreateFor(crashAttachment.Id)->Delete();
}

std::vector<CrashAttachment> CrashAttachmentsStorage::GetAll()
{
    std::vector<CrashAttachment> attachments;
    for (auto& id : localStorageObjectFactory->GetIds())
    {
        try
        {
            CrashAttachmentData data = localStorageObjectFactory->CreateFor(id)->Load();
            attachments.push_back({std::move(id), std::move(data)});
        }
        catch (const StorageError& error)
        {
            Log::Warning(LogCategory, [&] {
                return fmt::format("The crash attachment {}.json cannot be read, so it stays for a later start: {}", id,
                                   error.Message());
            });
        }
        catch (const std::exception&)
        {
            // A value of the wrong kind does not decode either.
            attachments.push_back({std::move(id), {}});
        }
    }
    return attachments;
}

} // namespace fizzmere::crash::reporting

#include "cloud/request/CloudUrl.h"

#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::cloud {

PersistableCloudUrlCache::PersistableCloudUrlCache()
    : storage(runtime::SignedRecord<PersistableCloudUrl>("GameWebService", "ChangedCloudUrl")), record(storage->Load())
{}

void PersistableCloudUrlCache::SetCloudUrl(std::string url)
{
    if (url == record.cloudUrl)
        return;
    record.cloudUrl = std::move(url);
    storage->Save(record);
}

} // namespace fizzmere::cloud

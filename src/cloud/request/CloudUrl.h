#pragma once

#include "runtime/prefs/LocalStorage.h"

#include <string>

// The backend address that a developer may set in place of the build's own.

namespace fizzmere::cloud {

struct PersistableCloudUrl
{
    std::string cloudUrl;
};

/// A developer's replacement for the service's address. It takes effect at the next start.
class PersistableCloudUrlCache
{
public:
    PersistableCloudUrlCache();

    /// Empty when the build's own address is used.
    const std::string& GetCloudUrl() const { return record.cloudUrl; }
    void SetCloudUrl(std::string url);

private:
    Ref<runtime::ILocalStorageObject<PersistableCloudUrl>> storage;
    PersistableCloudUrl record;
};

} // namespace fizzmere::cloud

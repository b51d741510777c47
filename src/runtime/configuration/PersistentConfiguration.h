#pragma once

#include "runtime/prefs/LocalStorage.h"

// The last configuration from the backend, kept on the device for the next start.

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::runtime {

class ISystemInfo;

struct LastStoredBundleVersion
{
    int bundleVersion = 0;
};

/// The last document that came from the backend. It counts only for the version of the app that stored it.
class IPersistentConfiguration : public virtual Object
{
public:
    /// Empty when the record is missing or damaged.
    virtual Ref<JsonMap> Get() = 0;
    virtual void Save(const Ref<JsonMap>& document) = 0;

    /// Whether this version of the app has stored a document. It does not look at the document itself.
    virtual bool Exists() = 0;
    virtual void Reset() = 0;
};

class PersistentConfiguration : public IPersistentConfiguration
{
public:
    explicit PersistentConfiguration(Ref<ISystemInfo> systemInfo);

    Ref<JsonMap> Get() override;
    void Save(const Ref<JsonMap>& document) override;
    bool Exists() override;
    void Reset() override;

private:
    int VersionCode() const;

    Ref<ILocalStorageString> storedRawConfiguration;
    Ref<ILocalStorageObject<LastStoredBundleVersion>> storedBundleVersion;
    Ref<ISystemInfo> systemInfo;
};

} // namespace fizzmere::runtime

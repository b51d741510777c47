#pragma once

#include "core/object/Event.h"
#include "runtime/prefs/LocalStorage.h"

#include <optional>

// The id that the backend gave this installation, kept on the device.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {

struct PersistedInstallId
{
    std::optional<std::string> value;
};

/// The id that the backend gave this installation.
class IInstallId : public virtual Object
{
public:
    /// Raised by every Set, also of the same id, but not by Delete.
    Event<> ValueSet;

    virtual std::optional<std::string> Get() const = 0;
    virtual void Set(std::string id) = 0;

    /// An empty id does not count.
    virtual bool IsSet() const = 0;
    virtual void Delete() = 0;
};

class InstallId : public IInstallId
{
public:
    explicit InstallId(Ref<ILocalStorageObject<PersistedInstallId>> localStorage);

    std::optional<std::string> Get() const override { return persistedInstallId.value; }
    void Set(std::string id) override;
    bool IsSet() const override;
    void Delete() override;

private:
    Ref<ILocalStorageObject<PersistedInstallId>> localStorage;
    PersistedInstallId persistedInstallId;
};

foundation::SystemBuilder InstallIdSystemBuilder();

} // namespace fizzmere::runtime

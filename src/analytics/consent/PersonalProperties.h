#pragma once

#include "core/object/Event.h"

#include <optional>
#include <string>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {
class ISystemInfo;
}

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::analytics {

class ITrackingStatus;

/// The values that identify the player. Each is read from its source when asked; none when the source has none.
class IPersonalProperties : public virtual Object
{
public:
    Event<> AnyValueUpdated;

    virtual std::optional<std::string> ProfileName() const = 0;
    virtual std::optional<std::string> ProfileCountry() const = 0;
    virtual std::optional<std::string> ExternalId() const = 0;
    virtual std::optional<std::string> Email() const = 0;
    virtual std::optional<std::string> FirstName() const = 0;
    virtual std::optional<std::string> LastName() const = 0;
    virtual std::optional<std::string> DisplayName() const = 0;
    virtual std::optional<std::string> AccountType() const = 0;
    virtual std::optional<std::string> AdvertisingId() const = 0;
    virtual std::optional<std::string> AdvertisingIdType() const = 0;
    virtual std::optional<std::string> DeviceId() const = 0;
    virtual std::optional<std::string> IdentifierForVendor() const = 0;
    virtual std::optional<std::string> AppSetId() const = 0;
    virtual std::optional<std::string> AndroidId() const = 0;
};

/// Over the account, the device and the tracking status; a login, a logout, a profile sync or a new tracking answer
/// raises AnyValueUpdated.
class PersonalProperties : public IPersonalProperties
{
public:
    PersonalProperties(Ref<accounts::IAccount> account, Ref<runtime::ISystemInfo> systemInfo,
                       Ref<ITrackingStatus> trackingStatus);

    std::optional<std::string> ExternalId() const override;
    std::optional<std::string> Email() const override;
    std::optional<std::string> ProfileName() const override;
    std::optional<std::string> FirstName() const override;
    std::optional<std::string> LastName() const override;
    std::optional<std::string> DisplayName() const override;
    std::optional<std::string> ProfileCountry() const override;
    std::optional<std::string> AccountType() const override;
    std::optional<std::string> AdvertisingId() const override;
    std::optional<std::string> AdvertisingIdType() const override;
    std::optional<std::string> DeviceId() const override;
    std::optional<std::string> IdentifierForVendor() const override;
    std::optional<std::string> AppSetId() const override;
    std::optional<std::string> AndroidId() const override;

private:
    void OnAnyValueUpdated() { AnyValueUpdated.Raise(); }

    Ref<accounts::IAccount> account;
    Ref<runtime::ISystemInfo> systemInfo;
    Ref<ITrackingStatus> trackingStatus;
};

/// Publishes the IPersonalProperties.
foundation::SystemBuilder PersonalPropertiesProviderSystemBuilder();

} // namespace fizzmere::analytics

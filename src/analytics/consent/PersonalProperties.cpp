#include "analytics/consent/PersonalProperties.h"

#include "accounts/account/IAccount.h"
#include "analytics/consent/AppTracking.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::analytics {

namespace {

std::optional<std::string> Present(std::string value)
{
    return value;
}

/// None while no external account is logged in.
std::optional<std::string> ExternalUserValue(const accounts::IAccount& account,
                                             std::string accounts::ExternalUser::* field)
{
    const auto user = account.GetExternalUser();
    return user ? std::optional((*user).*field) : std::nullopt;
}

} // namespace

PersonalProperties::PersonalProperties(Ref<accounts::IAccount> account, Ref<runtime::ISystemInfo> systemInfo,
                                       Ref<ITrackingStatus> trackingStatus)
    : account(std::move(account)), systemInfo(std::move(systemInfo)), trackingStatus(std::move(trackingStatus))
{
    this->account->LoggedIn.Subscribe(this, &PersonalProperties::OnAnyValueUpdated);
    this->account->LoggedOut.Subscribe(this, &PersonalProperties::OnAnyValueUpdated);
    this->account->ProfileSynced.Subscribe(this, &PersonalProperties::OnAnyValueUpdated);
    this->trackingStatus->OnStatusChanged.Subscribe([self = Weak(this)](TrackingAuthorizationStatus) {
        if (self)
            self->OnAnyValueUpdated();
    });
}

std::optional<std::string> PersonalProperties::ExternalId() const
{
    return ExternalUserValue(*account, &accounts::ExternalUser::id);
}

std::optional<std::string> PersonalProperties::Email() const
{
    return ExternalUserValue(*account, &accounts::ExternalUser::email);
}

std::optional<std::string> PersonalProperties::FirstName() const
{
    return ExternalUserValue(*account, &accounts::ExternalUser::firstName);
}

std::optional<std::string> PersonalProperties::LastName() const
{
    return ExternalUserValue(*account, &accounts::ExternalUser::lastName);
}

std::optional<std::string> PersonalProperties::DisplayName() const
{
    return ExternalUserValue(*account, &accounts::ExternalUser::displayName);
}

std::optional<std::string> PersonalProperties::AccountType() const
{
    return ExternalUserValue(*account, &accounts::ExternalUser::accountType);
}

std::optional<std::string> PersonalProperties::ProfileName() const
{
    return Present(account->GetProfile().name);
}

std::optional<std::string> PersonalProperties::ProfileCountry() const
{
    return Present(account->GetProfile().country);
}

std::optional<std::string> PersonalProperties::AdvertisingId() const
{
    return Present(systemInfo->GetAdvertisingId());
}

std::optional<std::string> PersonalProperties::AdvertisingIdType() const
{
    return Present(systemInfo->GetAdvertisingIdType());
}

std::optional<std::string> PersonalProperties::DeviceId() const
{
    return Present(systemInfo->GetDeviceId());
}

std::optional<std::string> PersonalProperties::IdentifierForVendor() const
{
    return systemInfo->GetIfv();
}

std::optional<std::string> PersonalProperties::AppSetId() const
{
    return Present(systemInfo->GetAppSetId());
}

std::optional<std::string> PersonalProperties::AndroidId() const
{
    return Present(systemInfo->GetAndroidId());
}

foundation::SystemBuilder PersonalPropertiesProviderSystemBuilder()
{
    return [](Ref<accounts::IAccount> account, Ref<runtime::ISystemInfo> systemInfo,
              Ref<ITrackingStatus> trackingStatus) {
        return foundation::Publish<IPersonalProperties>(New<PersonalProperties>(account, systemInfo, trackingStatus));
    };
}

} // namespace fizzmere::analytics

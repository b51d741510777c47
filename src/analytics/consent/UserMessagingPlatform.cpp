#include "analytics/consent/UserMessagingPlatform.h"

#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Numbers.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/logging/Log.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

using platform::ConsentRequirement;
using platform::IConsentService;

PurposesConsent PurposesConsent::AcceptAll()
{
    PurposesConsent purposes;
    purposes.granted.set();
    return purposes;
}

PurposesConsent PurposesConsent::FromBinaryString(std::string_view digits)
{
    PurposesConsent purposes;
    for (std::size_t i = 0; i < std::min(digits.size(), purposes.granted.size()); ++i)
        purposes.granted[i] = digits[i] == '1';
    return purposes;
}

void UserMessagingPlatform::Initialize()
{
    service->UpdateConsentInformation([](const std::optional<UserConsentError>& error) {
        constexpr runtime::Category category{"UserMessagingPlatform"};
        if (error)
            runtime::Log::Error(category, [&] {
                return fmt::format("Initialize: Error updating user consent: {}: {}", error->code, error->message);
            });
        else
            runtime::Log::Info(category, "User consent updated");
    });
}

Routine UserMessagingPlatform::ShowConsentForm(Ref<EnumeratorResult<UserConsentResult>> result)
{
    result->value = {};
    co_yield Await(&IConsentService::LoadForm, result);
    if (!result->value.error)
        co_yield Await(&IConsentService::ShowForm, result);

    if (result->value.error)
        OnUserConsentFailed.Raise(*result->value.error);
    else
        OnUserConsent.Raise(result->value.userConsent.emplace(GetUserConsent()));
}

UserConsent UserMessagingPlatform::GetUserConsent() const
{
    const Ref<JsonMap> stored = ParseJsonMap(service->GetConsent());
    if (!stored)
        return {};
    const bool gdprApplies = stored->GetInt("IABTCF_gdprApplies") != 0;
    return {
        .publisherCountryCode = stored->GetString("IABTCF_PublisherCC"),
        .purposesConsent = gdprApplies ? PurposesConsent::FromBinaryString(stored->GetString("IABTCF_PurposeConsents"))
                                       : PurposesConsent::AcceptAll(),
        .tcString = stored->GetString("IABTCF_TCString"),
        .userConsentRecordId = stored->GetString("IABTCF_UserConsentRecordId"),
    };
}

bool UserMessagingPlatform::IsUserConsentRequired() const
{
    return service->Status() == ConsentRequirement::Required || !IsInitialized();
}

bool UserMessagingPlatform::HasUserConsentBefore() const
{
    return service->Status() == ConsentRequirement::Obtained;
}

bool UserMessagingPlatform::IsInitialized() const
{
    return service->Status() != ConsentRequirement::NotDetermined;
}

Routine UserMessagingPlatform::Await(ServiceCall call, Ref<EnumeratorResult<UserConsentResult>> result)
{
    const auto answered = New<EnumeratorResult<bool>>();
    (*service.*call)([result, answered](const std::optional<UserConsentError>& error) {
        result->value.error = error;
        answered->value = true;
    });
    while (!answered->value)
        co_yield NextFrame;
}

foundation::SystemBuilder UserMessagingPlatformSystemComposer()
{
    return [] {
        const auto messaging = New<UserMessagingPlatform>(New<platform::ConsentServiceStandIn>());
        messaging->Initialize();
        return foundation::Publish<IUserMessagingPlatform>(messaging);
    };
}

} // namespace fizzmere::analytics

#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "platform/consent/ConsentService.h"

#include <bitset>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::analytics {

/// What the player allows, for the eleven standard purposes of personal data. Nothing by default.
class PurposesConsent
{
public:
    static PurposesConsent AcceptAll();

    /// A "1" for each granted purpose, the first purpose first.
    static PurposesConsent FromBinaryString(std::string_view digits);

    /// Purposes count from 1.
    bool IsGranted(int purpose) const { return granted.test(purpose - 1); }
    bool AllPurposesConsented() const { return granted.all(); }

private:
    std::bitset<11> granted;
};

struct UserConsent
{
    std::string publisherCountryCode;
    PurposesConsent purposesConsent;
    std::string tcString;
    std::string userConsentRecordId;
};

using UserConsentError = platform::ConsentError;

struct UserConsentResult
{
    bool Succeeded() const { return userConsent.has_value(); }

    std::optional<UserConsent> userConsent;
    std::optional<UserConsentError> error;
};

/// The consent form about personal data. It keeps nothing itself; every answer comes from the consent service.
class IUserMessagingPlatform : public virtual Object
{
public:
    Event<const UserConsent&> OnUserConsent;
    Event<const UserConsentError&> OnUserConsentFailed;

    /// Starts to refresh the consent information, and does not wait.
    virtual void Initialize() = 0;

    virtual Routine ShowConsentForm(Ref<EnumeratorResult<UserConsentResult>> result) = 0;
    virtual UserConsent GetUserConsent() const = 0;

    /// Also while that is not known yet.
    virtual bool IsUserConsentRequired() const = 0;
    virtual bool HasUserConsentBefore() const = 0;
    virtual bool IsInitialized() const = 0;
};

class UserMessagingPlatform : public IUserMessagingPlatform
{
public:
    explicit UserMessagingPlatform(Ref<platform::IConsentService> service) : service(std::move(service)) {}

    void Initialize() override;
    Routine ShowConsentForm(Ref<EnumeratorResult<UserConsentResult>> result) override;
    UserConsent GetUserConsent() const override;
    bool IsUserConsentRequired() const override;
    bool HasUserConsentBefore() const override;
    bool IsInitialized() const override;

private:
    using ServiceCall = void (platform::IConsentService::*)(platform::IConsentService::Callback);

    Routine Await(ServiceCall call, Ref<EnumeratorResult<UserConsentResult>> result);

    Ref<platform::IConsentService> service;
};

foundation::SystemBuilder UserMessagingPlatformSystemComposer();

} // namespace fizzmere::analytics

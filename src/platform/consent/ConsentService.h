#pragma once

#include "core/object/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The service that asks the player about their personal data, and the stand-in that answers for it here.

namespace fizzmere::platform {

struct ConsentError
{
    int code = 0;
    std::string message;
};

enum class ConsentRequirement
{
    NotDetermined,
    NotRequired,
    Required,
    Obtained,
};

/// The outside service that asks the player about personal data and keeps the answer. It calls back on the main thread.
class IConsentService : public virtual Object
{
public:
    using Callback = std::function<void(const std::optional<ConsentError>&)>;

    virtual ConsentRequirement Status() const = 0;
    virtual void UpdateConsentInformation(Callback done) = 0;
    virtual void LoadForm(Callback done) = 0;

    /// Calls back once the player has dismissed the loaded form.
    virtual void ShowForm(Callback done) = 0;

    /// The stored answer as a JSON object of "IABTCF_" keys; empty when there is none.
    virtual std::string GetConsent() const = 0;
};

/// Behaves as in a country that needs no form, unless a test says otherwise. Every call is answered a frame later.
class ConsentServiceStandIn : public IConsentService
{
public:
    ConsentServiceStandIn();

    ConsentRequirement Status() const override { return status; }
    void UpdateConsentInformation(Callback done) override;
    void LoadForm(Callback done) override;
    void ShowForm(Callback done) override;
    std::string GetConsent() const override;

    bool needsForm = false;
    std::string playersAnswer;
    std::optional<ConsentError> updateError;
    std::optional<ConsentError> showError;

private:
    void AnswerPending();

    ConsentRequirement status = ConsentRequirement::NotDetermined;
    std::vector<std::function<void()>> pending;
};

} // namespace fizzmere::platform

/*
 * Queues an answer for each request and runs the queue in one input step per frame, so no callback
 * runs inside the call that asked. Each answer reads the test fields when it runs, not when it was
 * asked for.
 */
#include "platform/consent/ConsentService.h"

#include "engine/Engine.h"
#include "engine/storage/KeyValueStore.h"

namespace fizzmere::platform {

namespace {

constexpr std::string_view AnswerKey = "ConsentService.Answer";

} // namespace

ConsentServiceStandIn::ConsentServiceStandIn()
{
    Engine::AddFrameStep(FramePhase::Input, [self = Weak(this)] {
        if (self)
            self->AnswerPending();
    });
}

void ConsentServiceStandIn::UpdateConsentInformation(Callback done)
{
    pending.push_back([this, done] {
        using enum ConsentRequirement;
        // An error leaves the status as it was. With a form needed, a stored answer gives Obtained
        // and an empty one Required.
        if (!updateError)
            status = !needsForm ? NotRequired : GetConsent().empty() ? Required : Obtained;
        done(updateError);
    });
}

void ConsentServiceStandIn::LoadForm(Callback done)
{
    pending.push_back(
        [this, done] { done(needsForm ? std::nullopt : std::optional<ConsentError>({3, "No form is available"})); });
}

void ConsentServiceStandIn::ShowForm(Callback done)
{
    pending.push_back([this, done] {
        if (!showError)
        {
            KeyValueStore::SetString(AnswerKey, playersAnswer);
            status = ConsentRequirement::Obtained;
        }
        done(showError);
    });
}

std::string ConsentServiceStandIn::GetConsent() const
{
    return KeyValueStore::GetString(AnswerKey);
}

void ConsentServiceStandIn::AnswerPending()
{
    // The queue is emptied before the walk, so a request made by a callback waits for the next
    // frame.
    for (const std::function<void()>& answer : std::exchange(pending, {}))
        answer();
}

} // namespace fizzmere::platform

#pragma once

#include "ads/rules/AdContracts.h"

// Keeps the return from a full-screen ad from counting as a return to the game, where the platform needs that.

namespace fizzmere::ads {

/// Through the phone's activity, which clears what was pushed at its next resume.
class AndroidSessionHandler final : public ISessionHandler
{
public:
    void PushIgnoreNextOnResumeEventIfNoNewIntent() override;
    void PopIgnoreNextOnResumeEventIfNoNewIntent() override;
};

class NullSessionHandler final : public ISessionHandler
{
public:
    void PushIgnoreNextOnResumeEventIfNoNewIntent() override {}
    void PopIgnoreNextOnResumeEventIfNoNewIntent() override {}
};

namespace SessionHandlerFactory {
Ref<ISessionHandler> Create();
}

} // namespace fizzmere::ads

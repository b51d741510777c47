#pragma once

#include "core/time/DateTime.h"
#include "meta/lives/LivesConfig.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::meta {

/// Remembers when the player last sent lives to their friends, and holds the next offer back.
class SendLivesAtStartManager : public Object
{
public:
    explicit SendLivesAtStartManager(Ref<runtime::IConfigGetter<LivesConfig>> livesConfig);

    bool CanShowSendLivesAtStart() const;

    /// Negative once the wait is over.
    TimeSpan GetTimeToNextSendLives() const;

    /// Records a sending.
    void ResetTimer();

private:
    Ref<runtime::IConfigGetter<LivesConfig>> livesConfig;
    DateTime lastSending;
};

} // namespace fizzmere::meta

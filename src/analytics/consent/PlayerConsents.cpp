#include "analytics/consent/PlayerConsents.h"

#include "foundation/boot/SystemBuilder.h"

#include <algorithm>

namespace fizzmere::analytics {

void PlayerConsents::AddConsent(Ref<IPlayerConsent> consent)
{
    const auto lower = std::ranges::find_if(
        consents, [&](const auto& other) { return other->GetPriority() < consent->GetPriority(); });
    consents.insert(lower, std::move(consent));
}

Routine PlayerConsents::Show()
{
    for (const Ref<IPlayerConsent>& consent : std::vector(consents))
        if (consent->ShouldShow())
            co_yield consent->Show();
}

foundation::SystemBuilder PlayerConsentSystemBuilder()
{
    return [] {
        const auto consents = New<PlayerConsents>();
        return foundation::Publish<IPlayerConsentRegistry, IPlayerConsentsPresenter>(consents, consents);
    };
}

} // namespace fizzmere::analytics

/*
 * Fills the challenge's introduction with its rewards and button title on load, then keeps the
 * remaining time current from Update. The two are tied by lastUpdated, which ViewLoad clears and
 * Update uses to limit itself to one refresh a second.
 */
#include "meta/one_life_challenge/OneLifeChallengeStartInfoView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Time.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/Buttons.h"
#include "ui/text/UILabel.h"

namespace fizzmere::meta {

namespace {

Ref<events::OneLifeChallengeManager> Manager()
{
    return liveops::FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>();
}

} // namespace

void OneLifeChallengeStartInfoView::Describe(TypeBuilder<OneLifeChallengeStartInfoView>& type)
{
    type.Name("OneLifeChallengeStartInfoView")
        .Base<UIView>()
        .Field("rewardGrid", &OneLifeChallengeStartInfoView::rewardGrid)
        .Field("timeLeftLabel", &OneLifeChallengeStartInfoView::timeLeftLabel)
        .Field("buttonInstantiator", &OneLifeChallengeStartInfoView::buttonInstantiator)
        .Method("Dismiss", &OneLifeChallengeStartInfoView::Dismiss)
        .Method("Continue", &OneLifeChallengeStartInfoView::Continue);
}

void OneLifeChallengeStartInfoView::ViewLoad(const ui::ViewParameters&)
{
    // A missing parameter counts as false and gives "Begin!".
    const bool continuing = Parameter(0).GetOr(false);
    buttonInstantiator->SetTitle(L::Get(continuing ? "Continue!" : "Begin!"));
    const auto manager = Manager();
    rewardGrid->Reset();
    rewardGrid->Initialize(player_state::ItemAmount::GetMergedItems(manager ? manager->Config().rewards
                                                                            : std::vector<player_state::ItemAmount>{}),
                           true);
    // With no time recorded, the first Update writes the label at once instead of waiting a
    // second.
    lastUpdated.reset();
}

void OneLifeChallengeStartInfoView::Update()
{
    const double now = Time::RealTime();
    // After a refresh at 10.0 a call at 10.6 returns here, and one at 11.0 refreshes again.
    if (lastUpdated && now - *lastUpdated < 1)
        return;
    // Recorded even if there is no manager, so the next attempt also waits a second.
    lastUpdated = now;
    if (const auto manager = Manager())
        timeLeftLabel->SetText(manager->GetTimeLeftAsText());
}

} // namespace fizzmere::meta

/*
 * Drives what the bank, offer and tutorial views show. Each extension is handed the manager by
 * Initialize and fills its labels from it; the bank's own extension also picks texts and animation
 * by state, and plays the emptying before it closes the view. Widgets and skeleton are optional:
 * each is tested before use, so a view that lacks one shows less but still works.
 */
#include "purchases/piggy_bank/PiggyBankViewExtensions.h"

#include "board_view/animation/SpineExtensions.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/AnimationTracks.h"
#include "engine/skeleton/SkeletalAnimation.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/FiberHelper.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/CoinsAnimator.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/UIProgressBar.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"

#include <algorithm>

namespace fizzmere::purchases::piggy_bank {

using board_view::SpineExtensions::AddAnimationInQueue;
using board_view::SpineExtensions::HasAnimation;
using board_view::SpineExtensions::PlayAnimation;

void PiggyBankViewExtension::Initialize(Ref<PiggyBankManager> bank)
{
    // The bank is held weakly, so an open view does not keep it alive. The parent view is looked
    // up on the same object, so this component has to sit beside the PiggyBankView it serves.
    manager = bank;
    parentView = Owner()->GetComponent<PiggyBankView>();
}

void PiggyBankViewExtension::UpdateLabels()
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    // With the bank gone, the labels keep the texts they had.
    if (!bank)
        return;
    if (nextFreeOpenText)
        nextFreeOpenText->SetText(
            Format(L::Get("Next free open at level {0}"), bank->GetNextFreeOpenLevelHumanNumber()));
    if (collectToOpenText)
        collectToOpenText->SetText(
            Format(L::Get("Or collect {0} coins to buy open."), bank->CoinsRequiredForPaidOpening()));
    if (progressBar)
        progressBar->SetProgress(bank->Progress());
}

// Plays on track 0 and replaces what runs there. If the skeleton is missing, not valid or lacks
// the animation, the call does nothing and whatever was playing goes on.
void PiggyBankViewExtension::Play(std::string_view animation, bool loop)
{
    if (piggySkeletonAnimation && piggySkeletonAnimation->IsValid() && HasAnimation(*piggySkeletonAnimation, animation))
        PlayAnimation(*piggySkeletonAnimation, 0, animation, loop);
}

void PiggyBankViewExtension::ShowState(PiggyBankState state)
{
    UpdateLabels();
    // Both texts are hidden first and each state then shows the ones it needs, so nothing is left
    // over from the state shown before.
    if (nextFreeOpenText)
        nextFreeOpenText->Owner()->SetActive(false);
    if (collectToOpenText)
        collectToOpenText->Owner()->SetActive(false);
    switch (state)
    {
    case PiggyBankState::Locked:
        if (nextFreeOpenText)
            nextFreeOpenText->Owner()->SetActive(true);
        if (collectToOpenText)
            collectToOpenText->Owner()->SetActive(true);
        Play(JUMPING_ANIMATION, true);
        break;
    case PiggyBankState::FreeOpening:
        Play(OPEN_ANIMATION, false);
        // Queued behind the opening on the same track, so the looping idle takes over when the
        // single opening run is done. Playing it directly would cut the opening off.
        if (piggySkeletonAnimation && piggySkeletonAnimation->IsValid() &&
            HasAnimation(*piggySkeletonAnimation, IDLE_ANIMATION))
            AddAnimationInQueue(*piggySkeletonAnimation, 0, IDLE_ANIMATION, true, 0);
        break;
    case PiggyBankState::PaidOpening:
        // Only the free level is named here; the text on how many coins to collect stays hidden,
        // as a paid opening can already be had.
        if (nextFreeOpenText)
            nextFreeOpenText->Owner()->SetActive(true);
        Play(IDLE_ANIMATION, true);
        break;
    // Neither state has a look of its own: both texts stay hidden and the animation is left as it
    // was.
    case PiggyBankState::Inactive:
    case PiggyBankState::Tutorial: break;
    }
}

// Plays the emptying, sends coins flying and closes the view when the animation's time is up. It
// changes only what is seen; the bank's coins are not touched here.
Routine PiggyBankViewExtension::AnimateEmptying(int coins, bool)
{
    // Stays 0 when the animation cannot be played, so the view then closes without waiting for it.
    float length = 0;
    if (piggySkeletonAnimation && piggySkeletonAnimation->IsValid() &&
        HasAnimation(*piggySkeletonAnimation, EMPTY_ANIMATION))
        if (const Ref<TrackEntry> entry = PlayAnimation(*piggySkeletonAnimation, 0, EMPTY_ANIMATION, false))
            length = entry->EndTime();

    const Weak<PiggyBankView> view = parentView;
    const Weak<popups::CurrencyOverlay> overlay =
        view ? view->ObtainOverlay<popups::CurrencyOverlay>() : Weak<popups::CurrencyOverlay>();
    ui::UICamera::DisableInput();
    // The overlay is released only if it was obtained, which is noted now because the weak handle
    // may have emptied by the time this runs. Input is given back in either case, even if the view
    // has gone.
    co_yield Fiber::OnExit{[view, obtained = static_cast<bool>(overlay)] {
        if (view && obtained)
            view->ReleaseOverlay<popups::CurrencyOverlay>();
        ui::UICamera::EnableInput();
    }};

    // The cap limits the coins drawn in flight, not the amount won: a larger sum flies as
    // MAX_FLYING_COINS, a smaller one coin for coin.
    if (overlay && overlay->coinAnimator && progressLabel)
        overlay->coinAnimator->GiveCoins(progressLabel->Position(), std::min(coins, MAX_FLYING_COINS),
                                         COIN_FLIGHT_TIME);
    co_yield FiberHelper::Wait(length);

    // The view may have been closed by other means during the wait, so it is locked again before
    // closing.
    if (const Ref<PiggyBankView> shown = view.Lock())
        shown->Close(0);
}

// The strings are the names the fields are registered under, separate from the C++ members they
// point to.
void PiggyBankViewExtension::Describe(TypeBuilder<PiggyBankViewExtension>& type)
{
    type.Name("PiggyBankViewExtension")
        .Base<Component>()
        .Implements<IPiggyBankViewExtension>()
        .Field("progressBar", &PiggyBankViewExtension::progressBar)
        .Field("progressLabel", &PiggyBankViewExtension::progressLabel)
        .Field("nextFreeOpenText", &PiggyBankViewExtension::nextFreeOpenText)
        .Field("collectToOpenText", &PiggyBankViewExtension::collectToOpenText)
        .Field("piggySkeletonAnimation", &PiggyBankViewExtension::piggySkeletonAnimation);
}

// Reads the bank once and without a null test, so it must be given a live one. An increase of 500
// is shown as +500.
void PiggyBankOfferViewExtension::Initialize(Ref<PiggyBankManager> bank)
{
    manager = bank;
    parentView = Owner()->GetComponent<PiggyBankOfferView>();
    if (rewardGrid)
        rewardGrid->Initialize(bank->GetOfferItems(), false);
    if (capacityIncreaseLabel)
        capacityIncreaseLabel->SetText(Format("+{0}", bank->CapacityIncrease()));
}

// The items passed in are not read: the grid animates what Initialize filled it with, so
// Initialize has to come first. Without a grid the routine ends at once.
Routine PiggyBankOfferViewExtension::AnimateItemsToInventory(std::vector<player_state::ItemAmount>)
{
    if (rewardGrid)
        co_yield rewardGrid->Animate(false, true);
}

void PiggyBankOfferViewExtension::Describe(TypeBuilder<PiggyBankOfferViewExtension>& type)
{
    type.Name("PiggyBankOfferViewExtension")
        .Base<Component>()
        .Implements<IPiggyBankOfferViewExtension>()
        .Field("capacityIncreaseLabel", &PiggyBankOfferViewExtension::capacityIncreaseLabel)
        .Field("rewardGrid", &PiggyBankOfferViewExtension::rewardGrid);
}

// The bank is used during this call only and not kept, so the texts do not follow later changes.
// It must not be null if any of the labels is set.
void PiggyBankTutorialViewExtension::Initialize(Ref<PiggyBankManager> bank)
{
    if (nextFreeOpenLabel)
        nextFreeOpenLabel->SetText(
            Format(L::Get("Next free open at level {0}"), bank->GetNextFreeOpenLevelHumanNumber()));
    if (collectIntervalLabel)
        collectIntervalLabel->SetText(
            Format(L::Get("The Piggy collects coins when you play. Claim the coins for free at every {0} levels!"),
                   bank->FreeOpenInterval()));
    if (buyOpenDescriptionLabel)
        buyOpenDescriptionLabel->SetText(Format(L::Get("Can't wait? Collect at least {0} coins to unlock the Piggy "
                                                       "and increase its max capacity for a small fee!"),
                                                bank->CoinsRequiredForPaidOpening()));
}

void PiggyBankTutorialViewExtension::Describe(TypeBuilder<PiggyBankTutorialViewExtension>& type)
{
    type.Name("PiggyBankTutorialViewExtension")
        .Base<Component>()
        .Implements<IPiggyBankTutorialViewExtension>()
        .Field("nextFreeOpenLabel", &PiggyBankTutorialViewExtension::nextFreeOpenLabel)
        .Field("collectIntervalLabel", &PiggyBankTutorialViewExtension::collectIntervalLabel)
        .Field("buyOpenDescriptionLabel", &PiggyBankTutorialViewExtension::buyOpenDescriptionLabel);
}

void RegisterPiggyBankViewExtensionTypes(TypeModule& module)
{
    module.Add<PiggyBankViewExtension>();
    module.Add<PiggyBankOfferViewExtension>();
    module.Add<PiggyBankTutorialViewExtension>();
}

} // namespace fizzmere::purchases::piggy_bank

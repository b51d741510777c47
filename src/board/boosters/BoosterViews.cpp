/*
 * Fills and lays out the booster screens: the one shown over the board while a target is picked,
 * and the dialogs for a booster that is unlocked, still locked or not for sale. Texts go through
 * the localization lookup, and the dialogs read their input from view parameter 0 when they load.
 * Two of them share Present, which sets the title and swaps the character. After an unlock, a
 * click closes the dialog first, then the rewards fly, and the caller's callback comes last.
 */
#include "board/boosters/BoosterViews.h"

#include "board/boosters/FZBoosterMetaData.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "foundation/fibers/FiberCtrl.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::board {

using namespace ui;

void BoosterView::Describe(TypeBuilder<BoosterView>& type)
{
    type.Name("BoosterView")
        .Base<UIView>()
        .Field("uiRoot", &BoosterView::uiRoot)
        .Field("portraitRef", &BoosterView::portraitRef)
        .Field("landscapeRef", &BoosterView::landscapeRef)
        .Field("titleLabel", &BoosterView::titleLabel)
        .Field("helpLabel", &BoosterView::helpLabel)
        .Field("shortHelpLabel", &BoosterView::shortHelpLabel)
        .Field("characterTexture", &BoosterView::characterTexture)
        .Field("explanationTexture", &BoosterView::explanationTexture)
        .Method("CloseButtonClicked", &BoosterView::CloseButtonClicked);
}

void BoosterView::ViewLoad(const ViewParameters&)
{
    uiRoot->Owner()->SetActive(true);
}

// Takes position and size from one of two placeholder elements. The test is strict, so a square
// screen such as 1000 by 1000 uses the portrait one.
void BoosterView::RefreshLayout()
{
    const Weak<UIElement>& place = Screen::Width() > Screen::Height() ? landscapeRef : portraitRef;
    uiRoot->Owner()->SetPosition(place->Owner()->Position());
    uiRoot->SetSizeAndDoLayout(place->Size());
}

void BoosterView::UpdateSelectionText(const FZBoosterMetaData& booster)
{
    titleLabel->SetText(L::Get(booster.titleText));
    helpLabel->SetText(L::Get(booster.selectionHelpText));
    shortHelpLabel->SetText(L::Get(booster.shortSelectionHelpText));
    characterTexture->SetTextureResource(booster.characterTexture.path);
    explanationTexture->SetTextureResource(booster.explanationTexture.path);
}

// Hides what is under uiRoot but leaves the view itself open; ViewLoad switches it on again.
void BoosterView::DisableUI()
{
    uiRoot->Owner()->SetActive(false);
}

void BoosterView::CloseButtonClicked()
{
    if (closeClicked)
        closeClicked();
}

void BoosterDialog::Describe(TypeBuilder<BoosterDialog>& type)
{
    type.Name("BoosterDialog")
        .Base<UIView>()
        .Field("titleLabel", &BoosterDialog::titleLabel)
        .Field("presentingCharacterPivot", &BoosterDialog::presentingCharacterPivot);
}

void BoosterDialog::Present(const FZBoosterMetaData& booster)
{
    titleLabel->SetText(L::Get(booster.title) + "!");
    // The old character goes before the check below, so a booster without one does not keep the
    // character of the booster presented before it.
    if (character)
        character->DestroyNow();
    if (!booster.presentingCharacter)
        return;

    character = Instantiate(booster.presentingCharacter, presentingCharacterPivot);
    character->SetLocalPosition({});
}

void NonBuyableBoosterInfoView::Describe(TypeBuilder<NonBuyableBoosterInfoView>& type)
{
    type.Name("NonBuyableBoosterInfoView")
        .Base<BoosterDialog>()
        .Method("CloseButtonClicked", &NonBuyableBoosterInfoView::CloseButtonClicked);
}

void NonBuyableBoosterInfoView::ViewLoad(const ViewParameters&)
{
    // The parameter must name a booster, since Of gives null for other items.
    Present(*FZBoosterMetaData::Of(Parameter(0).Get<player_state::InventoryItem>()));
}

void BoosterUnlockedView::Describe(TypeBuilder<BoosterUnlockedView>& type)
{
    type.Name("BoosterUnlockedView")
        .Base<BoosterDialog>()
        .Field("celebrationState", &BoosterUnlockedView::celebrationState)
        .Field("descriptionLabel", &BoosterUnlockedView::descriptionLabel)
        .Field("amountLabel", &BoosterUnlockedView::amountLabel)
        .Field("rewardGrid", &BoosterUnlockedView::rewardGrid)
        .Method("ContinueClicked", &BoosterUnlockedView::ContinueClicked);
}

void BoosterUnlockedView::ViewLoad(const ViewParameters&)
{
    unlock = Parameter(0).Get<BoosterUnlockedViewParameters>();
    continueIsClicked = false;
    // Stays off until ViewDidAppear, so the celebration does not start while the dialog is still
    // loading.
    celebrationState->SetActive(false);

    const Ref<FZBoosterMetaData> booster = FZBoosterMetaData::Of(unlock.itemUnlocked);
    Present(*booster);
    descriptionLabel->SetText(L::Get(booster->description));
    // The label shows the amount of the first reward, so the list must hold at least one.
    amountLabel->SetText(booster->FormattedQuantity(At(unlock.rewards, 0).amount));
    rewardGrid->Reset();
    rewardGrid->Initialize(unlock.rewards, true);
}

void BoosterUnlockedView::ContinueClicked()
{
    // The exchange returns the old flag: the first click starts the hand-out, and further clicks
    // do nothing until ViewLoad resets it.
    if (!std::exchange(continueIsClicked, true))
        FiberCtrl::Pool().Run(HandOutRewards());
}

Routine BoosterUnlockedView::HandOutRewards()
{
    // Copied into the routine's own frame, because the view may be gone when the routine resumes
    // after Close.
    const std::function<void()> completed = unlock.completed;
    const Weak<popups::RewardGrid> grid = rewardGrid;
    Close(0);
    // The grid leaves with its flights, before the closed view goes.
    co_yield grid->Animate(true, false);
    if (completed)
        completed();
}

void BoosterLockedView::Describe(TypeBuilder<BoosterLockedView>& type)
{
    type.Name("BoosterLockedView")
        .Base<UIView>()
        .Field("boosterIcon", &BoosterLockedView::boosterIcon)
        .Method("DismissClicked", &BoosterLockedView::DismissClicked);
}

void BoosterLockedView::ViewLoad(const ViewParameters&)
{
    // Without a parameter the icon keeps the sprite it already has.
    if (const Any sprite = Parameter(0); !sprite.IsNone())
        boosterIcon->SetSpriteName(sprite.Get<std::string>());
}

} // namespace fizzmere::board

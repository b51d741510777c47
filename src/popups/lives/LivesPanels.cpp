/*
 * GetMoreLifeView hooks the lives bar while it has the focus, so that a tap on the bar closes the
 * panel, and lets go when the focus leaves. GetMoreLivesView adds rows that depend on the account
 * and on the send-lives manager, shrinks its dialog to fit them, and counts down while sending is
 * not possible. UnlimitedLivesView looks up the smallest coin pack with the offer, both for its
 * text and to decide whether to stay open.
 */
#include "popups/lives/LivesPanels.h"

#include "accounts/account/IAccount.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/text/Text.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/lives/LivesConfig.h"
#include "meta/lives/SendLivesAtStartManager.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/shop/ShopManager.h"
#include "popups/widgets/LivesOverlay.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/shop/ShopViewController.h"
#include "runtime/configuration/ConfigGetter.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>

namespace fizzmere::popups {

using foundation::ManagerRepository;
using meta::SendLivesAtStartManager;

void GetMoreLifeView::ViewWillAppear()
{
    livesOverlay = ObtainOverlay<LivesOverlay>();
}

void GetMoreLifeView::ViewGotFocus()
{
    // The overlay holds this callback, so the view is captured weakly: a tap after the panel is
    // gone does nothing.
    if (livesOverlay)
        livesOverlay->OnLifeButtonClicked = [view = Weak<UIView>(this)] {
            if (view)
                view->Close(0);
        };
}

void GetMoreLifeView::ViewLostFocus()
{
    if (livesOverlay)
        livesOverlay->OnLifeButtonClicked = nullptr;
}

void GetMoreLivesView::Describe(TypeBuilder<GetMoreLivesView>& type)
{
    type.Name("GetMoreLivesView")
        .Base<GetMoreLifeView>()
        .Field("sendLivesPivot", &GetMoreLivesView::sendLivesPivot)
        .Field("sendLivesButton", &GetMoreLivesView::sendLivesButton)
        .Field("timerLabel", &GetMoreLivesView::timerLabel)
        .Field("askFriendsButton", &GetMoreLivesView::askFriendsButton)
        .Field("dialog", &GetMoreLivesView::dialog)
        .Field("heart", &GetMoreLivesView::heart)
        .Method("SendLivesButtonClicked", &GetMoreLivesView::UpdateUI);
}

void GetMoreLivesView::ViewWillAppear()
{
    GetMoreLifeView::ViewWillAppear();
    UpdateUI();
}

void GetMoreLivesView::ViewGotFocus()
{
    GetMoreLifeView::ViewGotFocus();
    // Worked out again, as the account or the sending time may have changed while another view had
    // the focus.
    UpdateUI();
}

void GetMoreLivesView::Update()
{
    if (!showSendLivesTimer)
        return;
    timer += Time::DeltaTime();
    if (timer < 1)
        return;
    timer = 0;
    // Once the wait is over, UpdateUI swaps the timer for the button. If sending is still refused,
    // it turns the timer back on and this test runs again about a second later.
    if (ManagerRepository::Get<SendLivesAtStartManager>()->GetTimeToNextSendLives().TotalSeconds() < 0)
        UpdateUI();
    else
        ShowSendLivesTimer();
}

void GetMoreLivesView::UpdateUI()
{
    // Cleared first, so that the early return below leaves no countdown running.
    showSendLivesTimer = false;
    const auto account = ManagerRepository::Get<accounts::IAccount>();
    const bool hasFriends = account->IsLoggedInToPlatform("facebook");
    sendLivesPivot->SetActive(hasFriends);
    if (account->IsPlatformSupported("apple") && !hasFriends)
    {
        askFriendsButton->SetActive(false);
        FitDialog();
        return;
    }
    askFriendsButton->SetActive(true);
    if (Parameter(0).GetOr(false))
        sendLivesPivot->SetActive(false);
    // Has to follow the changes to both rows, since FitDialog goes by which of them are active.
    FitDialog();

    const bool canSend = ManagerRepository::Get<SendLivesAtStartManager>()->CanShowSendLivesAtStart();
    sendLivesButton->SetActive(canSend);
    timerLabel->Owner()->SetActive(!canSend);
    if (!canSend)
    {
        showSendLivesTimer = true;
        ShowSendLivesTimer();
    }
}

void GetMoreLivesView::FitDialog()
{
    // Measured once, before the first resize. Later calls start from these values again, so
    // repeated updates do not shrink the dialog further.
    if (!fullSize)
    {
        fullSize = dialog->Size();
        heartHeight = heart->LocalPosition().y;
        askHeight = askFriendsButton->LocalPosition().y;
    }
    // With the heart at 200, the ask row at 50 and the send row at -100, hiding both lower rows
    // gives 150 + 150 = 300. A dialog 800 high becomes 500, and the heart moves from 200 to 50,
    // still 200 below the top edge. The send row needs no move: whenever UpdateUI shows it, the
    // ask row is shown too and nothing is hidden.
    float hidden = 0;
    if (!sendLivesPivot->IsActiveSelf())
        hidden += askHeight - sendLivesPivot->LocalPosition().y;
    if (!askFriendsButton->IsActiveSelf())
        hidden += heartHeight - askHeight;

    // The rows keep their distance from the top, which comes down by half of what the dialog loses.
    dialog->SetSizeAndDoLayout({fullSize->x, fullSize->y - hidden});
    for (const auto& [row, height] : {std::pair(heart, heartHeight), {askFriendsButton, askHeight}})
        row->SetLocalPosition({row->LocalPosition().x, height - hidden / 2, row->LocalPosition().z});
}

void GetMoreLivesView::ShowSendLivesTimer()
{
    // Whole days are not shown. The wait can be far off, or long past, when the device's clock was changed.
    const double seconds = ManagerRepository::Get<SendLivesAtStartManager>()->GetTimeToNextSendLives().TotalSeconds();
    const auto total = static_cast<std::int64_t>(std::clamp(seconds, 0.0, 1e9));
    // 93784 seconds are 26:03:04 and read 02:03:04.
    timerLabel->SetText(fmt::format("{:02}:{:02}:{:02}", total / 3600 % 24, total / 60 % 60, total % 60));
}

void UnlimitedLivesView::Describe(TypeBuilder<UnlimitedLivesView>& type)
{
    type.Name("UnlimitedLivesView")
        .Base<UIView>()
        .Field("descriptionLabel", &UnlimitedLivesView::descriptionLabel)
        .Method("CloseClicked", &UnlimitedLivesView::CloseClicked)
        .Method("ContinueClicked", &UnlimitedLivesView::ContinueClicked);
}

// Empty when no pack carries the tag. Of packs with 1000, 300 and 500 coins where only the first
// and the last carry it, the answer is 500.
std::optional<int> UnlimitedLivesView::MinCoinsForUnlimitedLives()
{
    std::optional<int> fewest;
    const auto catalogue = ManagerRepository::Get<player_state::IShopManager>();
    for (const player_state::ShopItem& pack : catalogue->ShopItemsWithIAPForItems(player_state::InventoryItem::Coin))
        if (ContainsText(pack.customTag, purchases::ShopInventoryTag::UnlimitedLives) &&
            (!fewest || pack.CoinAmount() < *fewest))
            fewest = pack.CoinAmount();
    return fewest;
}

void UnlimitedLivesView::ViewLoad(const ui::ViewParameters&)
{
    const auto config =
        ManagerRepository::Get<runtime::IConfigurationGetterFactory>()->GetConfiguration<meta::LivesConfig>()->Get();
    const std::optional<int> coins = MinCoinsForUnlimitedLives();
    // The text stays empty without such a pack; ViewDidAppear then closes the panel.
    descriptionLabel->SetText(coins ? Format(L::Get("Buy {0} or more coins and receive {1} hours of Unlimited Lives!"),
                                             *coins, config->infiniteLivesDurationInSeconds / 3600)
                                    : "");
}

void UnlimitedLivesView::ContinueClicked()
{
    purchases::ShopViewController::Open();
    Close(0);
}

void UnlimitedLivesView::ViewDidAppear()
{
    if (!MinCoinsForUnlimitedLives())
        Close(0);
}

} // namespace fizzmere::popups

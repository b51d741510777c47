#include "popups/level/OutOfMovesView.h"

#include "board/session/LevelSession.h"
#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/SoundReference.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/shop/ShopManager.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "purchases/core/CoinAnimation.h"
#include "purchases/core/Shop.h"
#include "purchases/core/ShopItemConverter.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "ui/text/UILabel.h"

#include <fmt/format.h>

namespace fizzmere::popups {

using foundation::ManagerRepository;
using namespace purchases;

namespace {

player_state::ShopItem ContinueItem()
{
    const auto item = ManagerRepository::Get<player_state::IShopManager>()->GetShopItem(ShopItemIdentifier::Continue);
    if (!item)
        throw Error("The shop has no " + ShopItemIdentifier::Continue.value);
    return *item;
}

} // namespace

void OutOfMovesView::Describe(TypeBuilder<OutOfMovesView>& type)
{
    type.Name("OutOfMovesView")
        .Base<UIView>()
        .Method("BuyButton", &OutOfMovesView::BuyButton)
        .Method("DismissButton", &OutOfMovesView::DismissButton)
        .Field("buyLabel", &OutOfMovesView::buyLabel)
        .Field("title", &OutOfMovesView::title)
        .Field("cat", &OutOfMovesView::cat)
        .Field("catEndAnimation", &OutOfMovesView::catEndAnimation)
        .Field("delayBeforeClosing", &OutOfMovesView::delayBeforeClosing)
        .Field("sound", &OutOfMovesView::sound)
        .Field("lostALifeSound", &OutOfMovesView::lostALifeSound);
}

void OutOfMovesView::ViewLoad(const ui::ViewParameters&)
{
    session = Parameter(0).Get<Ref<board::LevelSession>>();
    decisionFiber = New<Fiber>();
    if (session->State() == board::LevelSession::SessionState::BombsTimedOut)
        title->SetText("Bombs are about to explode!");
    buyLabel->SetText(fmt::format("{}   {}[C]", L::Get("Keep Playing"), ContinueItem().currencyPrice));
    // TODO(hot-streak): warn that giving up ends the streak.
}

void OutOfMovesView::ViewWillAppear()
{
    // TODO(store): open the coin shop from the overlay's button while this view has the focus.
    ObtainOverlay<CurrencyOverlay>();
    sound->Play();
}

void OutOfMovesView::OnDestroyed()
{
    Fiber::TerminateIfAble(decisionFiber);
}

bool OutOfMovesView::IsDecided() const
{
    return IsClosing() || !decisionFiber->IsTerminated();
}

void OutOfMovesView::BuyButton()
{
    if (!IsDecided())
        decisionFiber->Start(TryPurchase());
}

void OutOfMovesView::DismissButton()
{
    if (!IsDecided())
        decisionFiber->Start(GiveUp());
}

Routine OutOfMovesView::TryPurchase()
{
    // TODO(crash-restore): have the UserCareManager watch the coins during the purchase.
    const auto outcome = New<IShop::Outcome>();
    const Context context{.sourceCategory = "Continue", .sourceDetails = "Level " + session->Level().DisplayName()};
    co_yield ManagerRepository::Get<IShop>()->Purchase(ShopItemConverter::ToPurchase(ContinueItem()), context, outcome);
    if (!outcome->value.success)
        co_return;
    co_yield purchases::CoinAnimation::Play(ContinueItem().currencyPrice, buyLabel->Owner());
    Close(Bought);
}

Routine OutOfMovesView::GiveUp()
{
    lostALifeSound->Play();
    board_view::SpineExtensions::PlayAnimation(*cat, 0, catEndAnimation, false);
    co_yield FiberHelper::Wait(delayBeforeClosing);
    Close(GaveUp);
}

} // namespace fizzmere::popups

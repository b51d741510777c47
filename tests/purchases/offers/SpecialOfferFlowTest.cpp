/*
 * Drives a special offer from its showing through the purchase to the reward animation, with
 * recording doubles in place of the shop, the presentation and the animator. A test activates an
 * offer, runs its flow on a fiber, steps it, and plays the player by sending messages to the
 * view's owner object. The bought record travels from the shop double through the fixture's item
 * consumer into the offer's pending purchase, which the flow then hands over. Later tests start
 * flows from the popup controller and the map buttons, count queued popups and check label set-up.
 */
#include "purchases/offers/SpecialOfferFlow.h"

#include "engine/render/Texture.h"
#include "foundation/fibers/Fiber.h"
#include "purchases/core/Shop.h"
#include "purchases/offers/RewardLayouts.h"
#include "purchases/offers/SpecialOfferMapPopups.h"
#include "purchases/offers/SpecialOfferSideButtons.h"
#include "purchases/offers/SpecialOfferView.h"
#include "tests/purchases/offers/SpecialOffersFixture.h"
#include "ui/text/UILabel.h"

namespace fizzmere::purchases::offers {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Every picture arrives blank, as an uncached one does.
class BlankPictures final : public ITextureFromUrlLoader
{
public:
    Ref<Texture> LoadTextureFromUrl(const std::string&) override { return New<Texture>(); }
};

/// Takes no price and, when told to succeed, distributes only the offer's record of the purchase, as the shop would.
class RecordingShop final : public IShop
{
public:
    explicit RecordingShop(Ref<IGameItemConsumer> consumer) : offerConsumer(std::move(consumer)) {}

    using IShop::Purchase;
    // Both lists are filled before the first yield, so an attempt counts even when it fails. The
    // one-frame wait keeps the purchase under way for a while, which gives a second tap something
    // to run into.
    Routine Purchase(Ref<purchases::Purchase> purchase, Context context, Ref<Outcome> result) override
    {
        purchases.push_back(purchase);
        contexts.push_back(context);
        co_yield NextFrame;
        if (!succeed)
            co_return;
        // Other rewards, such as coins and bombs, are dropped here. The record goes to the
        // consumer before success is set, so whoever reads a successful outcome finds the purchase
        // already pending.
        for (const GameItemAmount& item : purchase->rewards.items)
            if (item.id.domain == "special-offer")
                offerConsumer->TryConsumeGameItem(item, context.location);
        result->value.success = true;
    }
    TransactionResult Spend(const GameItemAmount&, const Context&) override { return {}; }
    TransactionResult Give(const std::vector<GameItemAmount>&, const Context&) override { return {}; }
    std::optional<GameItemAmount> Get(const GameItemId&) const override { return std::nullopt; }

    bool succeed = true;
    std::vector<Ref<purchases::Purchase>> purchases;
    std::vector<Context> contexts;

private:
    Ref<IGameItemConsumer> offerConsumer;
};

/// Shows nothing; views are only instantiated.
class NoPresentation final : public ui::IViewPresentation
{
public:
    void ShowView(const Weak<ui::UIView>& view) override { shown.push_back(view); }
    void CloseAndDestroyView(const Weak<ui::UIView>&) override {}
    Routine WaitForAnimatingViews() override { co_return; }

    std::vector<Weak<ui::UIView>> shown;
};

/// A layout without tiles: the tests look at the purchase, not at the contents.
class EmptyLayouts final : public IRewardLayoutCreator
{
public:
    Weak<IRewardLayout> Create(const std::vector<player_state::ItemAmount>&) override
    {
        return AssetModel().CreateRewardLayoutCoinsOnly();
    }
};

/// Records each animation, with the offer events logged before it.
class RecordingAnimator final : public IRewardAnimator
{
public:
    explicit RecordingAnimator(Ref<RecordingAnalytics> events) : events(std::move(events)) {}

    // Each reward list is kept, but eventsBefore is overwritten, so its last entry is the event
    // logged just before the latest animation.
    Routine AnimateClaimingRewards(std::vector<player_state::ItemAmount> rewards) override
    {
        animated.push_back(rewards);
        eventsBefore = events->Names();
        co_return;
    }

    Ref<RecordingAnalytics> events;
    std::vector<std::vector<player_state::ItemAmount>> animated;
    std::vector<std::string> eventsBefore;
};

class SpecialOfferFlowTest : public SpecialOffersFixture
{
protected:
    // The fixture's factory was built with NoPictures, and its list and selector hold that
    // factory. All three are replaced here, in order of dependence, or the selector would go on
    // handing out offers without pictures. The shop and the animator come from member
    // initialisers, which run before this body, so the controllers can take them.
    SpecialOfferFlowTest()
    {
        products->Add("specialofferbombs", "$4.99");
        factory = New<SpecialOfferFactory>(manager, handler, products, validators, New<BlankPictures>(), userSettings);
        available = New<AvailableSpecialOffers>(manager, handler, factory, invalidOffers);
        selector = New<SpecialOfferSelector>(available, coolDown, New<SpecialOffersSorter>(), levels, config,
                                             New<PersonalisedOffersActivation>());
        controllers =
            New<SpecialOfferControllerFactory>(New<SpecialOfferViewFactory>(New<AssetModel>()), coolDown, reporter,
                                               New<EmptyLayouts>(), shop, animator, offerActivation);
        config->section.globalCooldown = 3600;
    }

    // Activates through the manager directly, so neither priority, level nor cool-down has a say.
    // The received list holds this one offer, and the offer is fetched only after the activation.
    Ref<SpecialOffer> Activate(const std::string& id, const OfferTerms& terms = {})
    {
        Receive({Offer(id, terms)});
        EXPECT_TRUE(manager->ActivateFeature(handler, manager->GetFeature(handler, id)));
        return OfferById(id);
    }

    /// Starts the offer's flow and steps until its view is shown; the flow's fiber stays in `flow`.
    Weak<SpecialOfferView> Show(const Ref<ISpecialOfferBase>& offer)
    {
        flow->Start(controllers->CreateFlow()->Run(mediator, offer, FlowStartedReason::Automatic));
        Step(2);
        // The newest entry may stem from an earlier run, so a test that shows twice relies on the
        // second run adding its own view.
        return presentation->shown.empty() ? nullptr : Cast<SpecialOfferView>(presentation->shown.back());
    }

    void ClickBuy(const Weak<SpecialOfferView>& view)
    {
        view->Owner()->SendMessage("AcceptButtonClicked");
        Step(4);
    }

    Ref<RecordingShop> shop = New<RecordingShop>(consumer);
    Ref<RecordingAnimator> animator = New<RecordingAnimator>(offerEvents);
    Ref<NoPresentation> presentation = New<NoPresentation>();
    // Takes the presentation, so it has to be declared after it: members are initialised in order
    // of declaration.
    Ref<ads::PlacementViewMediator> mediator = New<ads::PlacementViewMediator>(nullptr, presentation);
    Ref<ISpecialOfferControllerFactory> controllers;
    Ref<Fiber> flow = New<Fiber>();
};

// The first three cases carry both a product and a coin price, so only the type can explain the
// difference: IAP gives a store purchase, Coins one of 250, and Free one of 0 coins despite the
// price of 250. The last case shows that Free needs no price at all.
TEST_F(SpecialOfferFlowTest, TheOffersTypeAloneChoosesHowItIsPaid)
{
    struct Case
    {
        std::string type;
        std::string iapPriceNow;
        std::string coinPriceNow;
        bool store;
        int coins;
    };
    for (const Case& c :
         {Case{"IAP", "specialofferbombs", "250", true, 0}, Case{"Coins", "specialofferbombs", "250", false, 250},
          Case{"Free", "specialofferbombs", "250", false, 0}, Case{"Free", "", "", false, 0}})
    {
        SCOPED_TRACE(c.type + " " + c.iapPriceNow);
        OfferTerms terms;
        terms.type = c.type;
        terms.iapPriceNow = c.iapPriceNow;
        terms.coinPriceNow = c.coinPriceNow;
        Receive({Offer("offer", terms)});
        const Ref<Purchase> purchase = SpecialOfferViewController::CreatePurchase(*OfferById("offer"));
        if (c.store)
        {
            ASSERT_TRUE(Is<IAPPurchase>(purchase));
            EXPECT_EQ(Cast<IAPPurchase>(purchase)->iapIdentifier, "specialofferbombs");
        }
        else
        {
            ASSERT_TRUE(Is<CoinPurchase>(purchase));
            EXPECT_EQ(Cast<CoinPurchase>(purchase)->coinPrice, c.coins);
        }
        EXPECT_EQ(purchase->rewards.items.back().id.domain, "special-offer");
    }
}

// The offer is received but not activated. Being free does not help it: the run ends without a
// view, an event, a purchase or a cool-down stamp, which stays 0.
TEST_F(SpecialOfferFlowTest, AnOfferThatIsNotRunningIsNeitherShownNorStamped)
{
    OfferTerms free;
    free.type = "Free";
    free.coinPriceNow = "";
    Receive({Offer("free", free)});
    EXPECT_EQ(RunToEnd(controllers->CreateFlow()->Run(mediator, OfferById("free"), FlowStartedReason::Automatic)), 0);
    EXPECT_THAT(presentation->shown, IsEmpty());
    EXPECT_THAT(OfferEvents(), IsEmpty());
    EXPECT_EQ(coolDown->GetCoolDownTimeStamp(), 0);
    EXPECT_THAT(shop->purchases, IsEmpty());
}

// Two purchases are allowed. The first leaves one and the offer stays activated; the second leaves
// none, so the offer is deactivated, and that event must already be logged when the animation
// starts.
TEST_F(SpecialOfferFlowTest, TheLastPurchaseEndsTheOfferBeforeItsRewardsAreShown)
{
    OfferTerms terms;
    terms.purchaseCount = 2;
    terms.analyticsId = "bombs";
    const auto offer = Activate("offer", terms);

    const Weak<SpecialOfferView> first = Show(offer);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner()->Name(), "SpecialOfferView_bombs");
    // Showing alone stamps the cool-down, before anything is bought. The second showing below
    // still opens, since a flow started directly is not held back by it.
    EXPECT_EQ(coolDown->GetCoolDownTimeStamp(), Now);
    ClickBuy(first);
    ASSERT_TRUE(flow->IsTerminated());
    ASSERT_EQ(shop->contexts.size(), 1U);
    EXPECT_EQ(shop->contexts[0].location, "SpecialOffer_bombs");
    EXPECT_EQ(offer->GetInstanceCustomData()->purchasesLeft, 1);
    // The record that the shop delivered has been used up, so the next showing cannot hand it over
    // again.
    EXPECT_THAT(TypeData()->pendingPurchases, IsEmpty());
    EXPECT_THAT(Activated(), ElementsAre("offer"));
    ASSERT_EQ(animator->animated.size(), 1U);
    EXPECT_EQ(animator->animated[0], offer->GetReward());

    ClickBuy(Show(offer));
    ASSERT_TRUE(flow->IsTerminated());
    EXPECT_THAT(Activated(), IsEmpty());
    ASSERT_EQ(animator->animated.size(), 2U);
    EXPECT_EQ(animator->eventsBefore.back(), "specialOfferDeactivated");
    EXPECT_EQ(offerEvents->Last("specialOfferDeactivated").Get("DeactivationReason"), Any(std::string("RewardGiven")));
}

// Both taps are sent before a step is taken, so the second arrives while the first purchase is
// unfinished and must not reach the shop.
TEST_F(SpecialOfferFlowTest, AFailedPurchaseKeepsTheViewOpenAndASecondTapWaitsForTheFirst)
{
    const auto offer = Activate("offer");
    shop->succeed = false;
    const Weak<SpecialOfferView> view = Show(offer);
    ASSERT_TRUE(view);
    view->Owner()->SendMessage("AcceptButtonClicked");
    view->Owner()->SendMessage("AcceptButtonClicked");
    Step(4);
    EXPECT_EQ(shop->purchases.size(), 1U);
    EXPECT_EQ(offerEvents->Names().back(), "specialOfferBuyAborted");
    EXPECT_FALSE(flow->IsTerminated());
    EXPECT_FALSE(view->IsClosing());

    view->Owner()->SendMessage("DismissButtonClicked");
    Step(2);
    EXPECT_TRUE(flow->IsTerminated());
    EXPECT_THAT(animator->animated, IsEmpty());
    // The weak reference may already be empty after the dismissal; if the view is still there, its
    // closing result must be 0.
    EXPECT_EQ(view ? view->ClosingResult() : Any(0), Any(0));
}

// Close is called on the view itself, with no button message, so the flow has to notice the
// closing on its own. The one purchase allowed by default remains.
TEST_F(SpecialOfferFlowTest, AViewClosedByAnotherPathEndsTheShowingUnbought)
{
    const auto offer = Activate("offer");
    const Weak<SpecialOfferView> view = Show(offer);
    ASSERT_TRUE(view);
    view->Close(0);
    Step(2);
    EXPECT_TRUE(flow->IsTerminated());
    EXPECT_THAT(shop->purchases, IsEmpty());
    EXPECT_THAT(animator->animated, IsEmpty());
    EXPECT_EQ(offer->GetInstanceCustomData()->purchasesLeft, 1);
}

TEST_F(SpecialOfferFlowTest, APurchaseDeliveredOutsideTheFlowIsHandedOverAtTheNextShowingWithoutASecondCharge)
{
    const auto offer = Activate("offer");
    // The last item is the offer's record. Handing it to the consumer, with no flow running,
    // leaves a purchase waiting.
    consumer->TryConsumeGameItem(offer->GetRewardsAsGameItemsPackage().items.back(), "store");
    ASSERT_TRUE(offer->PendingPurchaseExists());

    // No buy message is sent: the flow finds the waiting purchase, hands over the rewards and
    // ends. The log therefore has a purchase marked as deferred but no start of one.
    Show(offer);
    EXPECT_TRUE(flow->IsTerminated());
    EXPECT_THAT(shop->purchases, IsEmpty());
    EXPECT_THAT(OfferEvents(), testing::Not(testing::Contains("specialOfferBuyStarted")));
    EXPECT_EQ(offerEvents->Last("specialOfferBuyPurchased").Get("DeferredPurchase"), Any(true));
    EXPECT_FALSE(offer->PendingPurchaseExists());
    EXPECT_EQ(animator->animated.size(), 1U);
}

TEST_F(SpecialOfferFlowTest, TheViewShowsTheOffersPricesDiscountAndPurchasesLeft)
{
    OfferTerms terms;
    terms.coinPriceBefore = "400";
    terms.purchaseCount = 3;
    const Weak<SpecialOfferView> view = Show(Activate("offer", terms));
    ASSERT_TRUE(view);
    const auto text = [&](const std::string& path) {
        return view->Owner()->Find(path)->GetComponent<ui::UILabel>()->Text();
    };
    EXPECT_EQ(text("NewPrice/Coins/Label"), "250");
    EXPECT_FALSE(view->Owner()->Find("NewPrice/Iap")->IsActiveSelf());
    EXPECT_EQ(text("OldPrice/Coins/Label"), "400");
    // Comes from the PriceReduction of 40 in the offer's JSON and is not worked out from the
    // prices: 250 instead of 400 would be 37.5 percent.
    EXPECT_EQ(text("Discount/Amount"), "40%");
    EXPECT_EQ(text("Discount/Off"), "OFF");
    EXPECT_EQ(text("Counter/Amount"), "3");
    EXPECT_EQ(text("Buy/Label"), "Buy Now");
    EXPECT_EQ(text("Timer/Label"), OfferById("offer")->GetTimeLeft());
}

// Even a request for all options starts nothing while the offer is merely available, and the
// controller does not activate it either.
TEST_F(SpecialOfferFlowTest, ThePopupControllerShowsOnlyAnOfferThatIsActivatedOrWaitsForDelivery)
{
    Receive({Offer("available")});
    const auto popups = New<SpecialOfferPopupController>(selector, controllers);
    int started = 0;
    popups->PopupFlowStarted.Subscribe([&] { ++started; });
    SpecialOfferDTO request;
    request.selectorOption = SpecialOfferSelectorOptions::All;
    RunToEnd(popups->Run(mediator, request));
    EXPECT_EQ(started, 0);
    EXPECT_THAT(Activated(), IsEmpty());

    ASSERT_TRUE(manager->ActivateFeature(handler, manager->GetFeature(handler, "available")));
    flow->Start(popups->Run(mediator, request));
    Step(2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(presentation->shown.size(), 1U);
}

TEST_F(SpecialOfferFlowTest, AButtonShowsWhileItsOfferIsActivatedOpensItDuringTheCoolDownAndASecondTapWaits)
{
    Activate("running");
    // The new list repeats the running offer, which stays activated, and adds one that is not.
    // Buttons are made for both, in list order, and the visibility check tells them apart.
    Receive({Offer("running"), Offer("waiting")});
    const auto buttons = New<SpecialOfferButtonControllerFactory>(New<SpecialOfferButtonTemplateAssetFactory>(),
                                                                  available, controllers, mediator)
                             ->CreateButtonControllers();
    ASSERT_EQ(buttons.size(), 2U);
    EXPECT_TRUE(buttons[0]->VisibilityChecker(nullptr));
    const auto running = Cast<SpecialOfferSideMapButton>(buttons[0]->GetSideMapButtonInstance());
    EXPECT_EQ(running->TimeLeft(), OfferById("running")->GetTimeLeft());
    EXPECT_FALSE(buttons[1]->VisibilityChecker(nullptr));

    // Puts the cool-down in force, to show that a tap opens the offer regardless. The second tap
    // comes while that view is open and adds no other.
    coolDown->Reset();
    ASSERT_TRUE(coolDown->IsCoolingDown());
    running->Clicked.Raise();
    Step(2);
    running->Clicked.Raise();
    Step(2);
    EXPECT_EQ(presentation->shown.size(), 1U);
    EXPECT_EQ(offerEvents->Last("specialOfferFlowStarted").Get("FlowStartedReason"), Any(std::string("UserClick")));

    Cast<SpecialOfferSideMapButton>(buttons[1]->GetSideMapButtonInstance())->Clicked.Raise();
    Step(2);
    EXPECT_EQ(presentation->shown.size(), 1U) << "an offer that has not started opens nothing";
}

// Only the number of queued popups is looked at: two at session start, although just one offer is
// activated, and one for the new-offer popup at each of the three levels.
TEST_F(SpecialOfferFlowTest, TheSessionStartQueuesEveryOfferAndTheNewOfferPopupOnePick)
{
    Activate("running");
    Receive({Offer("running"), Offer("waiting")});
    const auto startSession = New<SpecialOfferStartSessionPopup>(available, controllers, mediator);
    map::PopupFlow sessionFlow(startSession, {});
    startSession->TryShowPopup(-1, sessionFlow);
    EXPECT_EQ(sessionFlow.NumberOfPopups(), 2);

    const auto newOffer =
        New<SpecialOfferNewOfferPopup>(New<SpecialOfferPopupController>(selector, controllers), mediator);
    for (const int level : {-1, 0, 40})
    {
        // A new queue for each level, so the count does not add up over the rounds. The name hides
        // the fixture's fiber of the same name.
        map::PopupFlow flow(newOffer, {});
        newOffer->TryShowPopup(level, flow);
        EXPECT_EQ(flow.NumberOfPopups(), 1);
    }
}

TEST_F(SpecialOfferFlowTest, AStrokeOverAShadowGivesBothAndAHiddenLabelKeepsItsText)
{
    const auto label = SceneObject::Create()->AddComponent<ui::UILabel>();
    label->SetText("template");
    label->SetEffectStyle(ui::UILabel::Effect::Shadow);
    // The config sets no text, so the label's own text stays, and the stroke joins the shadow set
    // before. Only the colour is given; the stroke size of 4 comes from the set-up.
    LabelConfigDTO stroke;
    stroke.showLabel = true;
    stroke.overrideStrokeColor = true;
    stroke.strokeColor = Color(1, 0, 0, 1);
    SpecialOfferView::SetupLabel(*label, stroke);
    EXPECT_EQ(label->FontStyle()->effect, ui::UIFontStyle::StyleEffect::ShadowAndOutline);
    EXPECT_EQ(label->FontStyle()->strokeSize, Vector2(4));
    EXPECT_EQ(label->Text(), "template");

    // showLabel is left at its default, which hides the label; the text given here is then not
    // applied.
    LabelConfigDTO hidden;
    hidden.text = "shown?";
    SpecialOfferView::SetupLabel(*label, hidden);
    EXPECT_FALSE(label->Owner()->IsActiveSelf());
    EXPECT_EQ(label->Text(), "template");
}

} // namespace
} // namespace fizzmere::purchases::offers

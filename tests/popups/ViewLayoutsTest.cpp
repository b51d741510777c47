#include "board/boosters/BoosterViews.h"
#include "board/boosters/FZBoosterMetaData.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "liveops/surveys/SurveyIntroView.h"
#include "liveops/surveys/SurveyManager.h"
#include "liveops/surveys/SurveyQuestionnaireView.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/dialogs/AskForReviewView.h"
#include "popups/dialogs/FizzmereLogoView.h"
#include "popups/dialogs/LoadingScreenView.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/dialogs/PlayWithFriendsView.h"
#include "popups/rewards/AddToInventoryView.h"
#include "popups/rewards/LevelDashRewardView.h"
#include "popups/rewards/ReviewRewardView.h"
#include "popups/rewards/RewardView.h"
#include "popups/rewards/StarTournamentRewardView.h"
#include "popups/rewards/StarTournamentStartView.h"
#include "popups/rewards/SurveyRewardView.h"
#include "popups/rewards/TicketEarnedView.h"
#include "popups/rewards/XperiaGiftView.h"
#include "purchases/shop/BuyShopItemView.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>

namespace fizzmere::popups {
namespace {

using namespace player_state;
using namespace ui;

/// Every text of a view, in the view's own units, as it is drawn.
struct DrawnText
{
    std::string path;
    Bounds box;
    Bounds drawn;
};

/// A rectangle of that size about the object, in its view's units.
Bounds BoxInView(const UIView& view, const SceneObject& object, Vector2 size)
{
    const Vector3 half(size / 2.f, 0);
    return Bounds{-half, half}.Transformed(view.Owner()->WorldToLocal() * object.LocalToWorld());
}

std::vector<DrawnText> TextsOf(const Weak<UIView>& view)
{
    std::vector<DrawnText> texts;
    const Matrix toView = view->Owner()->WorldToLocal();
    for (const Weak<UILabel>& label : view->Owner()->GetComponentsInChildren<UILabel>())
    {
        if (label->Text().empty() || !label->Owner()->IsActiveInHierarchy())
            continue;
        texts.push_back({label->Owner()->Path(), BoxInView(*view, *label->Owner(), label->Size()),
                         label->GetMesh()->CalculateBounds().Transformed(toView * label->Owner()->LocalToWorld())});
    }
    return texts;
}

bool Overlap(const Bounds& a, const Bounds& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

/// No text runs out of its box or off the screen, and no two texts cross.
void ExpectReadable(const Weak<UIView>& view, const std::string& shot)
{
    SaveScreenshot(shot);
    constexpr float Overhang = 10; // Outlines, shadows and descenders.
    const Vector2 screen = view->GetElementSize() / 2.f;
    const std::vector<DrawnText> texts = TextsOf(view);
    for (const DrawnText& text : texts)
    {
        const Vector2 excess = glm::max(Vector2(text.box.min - text.drawn.min), Vector2(text.drawn.max - text.box.max));
        EXPECT_LT(std::max(excess.x, excess.y), Overhang) << shot << ": " << text.path << " runs out of its box";
        EXPECT_TRUE(text.drawn.min.x > -screen.x && text.drawn.max.x < screen.x && text.drawn.min.y > -screen.y &&
                    text.drawn.max.y < screen.y)
            << shot << ": " << text.path << " is off the screen";
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(texts[i].drawn, texts[j].drawn))
                << shot << ": " << texts[i].path << " crosses " << texts[j].path;
}

class ViewLayoutsTest : public BootedGameTest, public testing::WithParamInterface<Vector2Int>
{
protected:
    void SetUp() override
    {
        BootGame();
        views = UIViewManager::Instance();
        InventoryManager::Instance()->SetAmount("Coin", 1000, {});
        Screen::Resize(GetParam().x, GetParam().y);
        SettleViews();
    }

    std::string Shot(std::string_view name) const { return fmt::format("{}-{}x{}", name, GetParam().x, GetParam().y); }

    /// Shows the view, lets it come to rest, checks its texts and closes it.
    template <class T>
    void Check(std::string_view name, ViewParameters parameters = {})
    {
        const auto shown = views->ShowView<T>(std::move(parameters));
        SettleViews();
        ExpectReadable(shown->View(), Shot(name));
        views->CloseAll();
        SettleViews();
    }

    Weak<UIViewManager> views;
};

TEST_P(ViewLayoutsTest, DialogsAreReadable)
{
    Check<MessageBoxView>("MessageBoxView", {"Not enough coins", "You need 250 more coins.", "OK"});
    Check<MessageBoxView>(
        "MessageBoxView-icon",
        {"Leave the level?", "You will lose a life, and the boosters that you took.", "Stay", "Leave", "heart"});
    Check<AskForReviewView>("AskForReviewView");
    Check<PlayWithFriendsView>("PlayWithFriendsView");
    Check<TutorialMessageView>("TutorialMessageView");
    Check<FizzmereLogoView>("FizzmereLogoView");
    Check<NoInternetErrorView>("NoInternetErrorView",
                               {"No connection", "Check your connection to the internet and try again.", "Retry"});
    Check<ProgressView>("ProgressView", {"Signing in"});
}

TEST_P(ViewLayoutsTest, TheLoadingScreenIsReadable)
{
    Check<LoadingScreenView>("LoadingScreenView");
}

TEST_P(ViewLayoutsTest, ShopViewsAreReadable)
{
    const auto shop = Built<IShopManager>();
    Check<purchases::BuyShopItemView>("BuyShopItemView-booster", {Any(*shop->GetShopItem("ShopItemBoosterBomb"))});
    Check<purchases::BuyShopItemView>("BuyShopItemView-gate", {Any(*shop->GetShopItem("ShopItemUnlockGate"))});
}

TEST_P(ViewLayoutsTest, RewardViewsAreReadable)
{
    InventoryManager::Instance()->SetAmount("BoosterBomb", 10, {});
    const auto shown = GiveItemsFlow::ShowGiveItemsView(
        {{"Coin", 250}, {"BoosterBomb", 3}, {"UnlimitedLives", 5400}, {"Life", 2}}, "Purchase successful");
    StepSeconds(0.3f);
    ExpectReadable(shown->View(), Shot("RewardView"));

    // Into the booster bar, which has slid in by then.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(views->FindView<AddToInventoryView>()); }));
    StepSeconds(2.6f);
    ExpectReadable(views->FindView<AddToInventoryView>(), Shot("AddToInventoryView"));
    ASSERT_TRUE(StepUntil([&] { return shown->HasClosed(); }));

    const auto gifts = views->ShowView<GiveRewardsView>();
    gifts->View()->Initialize("A gift from the team");
    const auto fiber = New<Fiber>(gifts->View()->GiveRewardsAndClose({{"Coin", 50}, {"BoosterBomb", 2}}));
    StepSeconds(0.7f);
    ExpectReadable(gifts->View(), Shot("GiveRewardsView"));
    ASSERT_TRUE(StepUntil([&] { return fiber->IsTerminated(); }));
}

TEST_P(ViewLayoutsTest, FeatureRewardAndStartViewsAreReadable)
{
    const std::vector<ItemAmount> prize{{"Coin", 250}, {"BoosterBomb", 1}, {"BoosterRocket", 2}};
    Check<LevelDashRewardView>("LevelDashRewardView", {Any(events::LevelDashConfig::Reward{2, prize})});
    Check<StarTournamentRewardView>("StarTournamentRewardView", {Any(events::StarTournamentConfig::Reward{1, prize})});
    Check<StarTournamentStartView>("StarTournamentStartView", {Any(true)});
    Check<SurveyRewardView>("SurveyRewardView",
                            {Any(liveops::surveys::SurveyRewardData{"Thanks for telling us what you think!", prize})});
    Check<TicketEarnedView>("TicketEarnedView", {Any(events::TournamentRank::Silver)});
    Check<ReviewRewardView>("ReviewRewardView");
    Check<XperiaGiftView>("XperiaGiftView", {Any(prize)});
}

TEST_P(ViewLayoutsTest, SurveyViewsAreReadable)
{
    using namespace liveops::surveys;
    const auto surveys = foundation::ManagerRepository::Get<SurveyManager>();
    const auto intro = views->ShowView<SurveyIntroView>();
    intro->View()->Initialize("Would you tell us what you think of Fizzmere?",
                              {{"Sure!", "continue"}, {"Not now", "cancel"}}, surveys);
    SettleViews();
    ExpectReadable(intro->View(), Shot("SurveyIntroView"));
    views->CloseAll();
    SettleViews();

    const std::vector<SurveyAnswerData> standard{{"Disagree"}, {"Neither agree nor disagree"}, {"Agree"}};
    std::vector<SurveyAnswerData> withMaybe = standard;
    withMaybe.push_back({"Maybe"});
    SurveyGroupData group{"The levels", "How do you feel about these?", {}};
    for (const char* statement :
         {"I understand what each level asks of me.", "The levels feel different from each other."})
        group.questions.push_back({statement, standard});
    group.questions.push_back({"I would tell a friend about Fizzmere.", withMaybe});
    group.questions.push_back({"I would play more levels every day.", withMaybe});
    const auto questionnaire = views->ShowView<SurveyQuestionnaireView>();
    questionnaire->View()->Initialize({group, group}, surveys, surveys->Localizations());
    SettleViews();
    ExpectReadable(questionnaire->View(), Shot("SurveyQuestionnaireView"));
    views->CloseAll();
    SettleViews();
}

// While a booster is aimed, its explanation lies across the top in portrait and stands at the side in landscape, where
// the panel is half as wide: in both, its texts stay off the panel's border.
TEST_P(ViewLayoutsTest, TheBoosterViewKeepsItsTextsOffItsBorder)
{
    constexpr float Border = 16;
    int explained = 0;
    for (const Ref<BoosterMetaData>& booster : InventoryManager::Instance()->GetAllMetaDataOf<BoosterMetaData>())
    {
        const auto definition = board::FZBoosterMetaData::Of(booster->Id());
        if (!definition || definition->selectionHelpText.empty())
            continue;
        SCOPED_TRACE(booster->Id());
        ++explained;
        const auto shown = views->ShowView<board::BoosterView>();
        shown->View()->UpdateSelectionText(*definition);
        SettleViews();
        ExpectReadable(shown->View(), Shot("BoosterView-" + booster->Id()));

        const Weak<SceneObject> root = shown->View()->Owner()->FindDescendant("Root");
        const Bounds panel = BoxInView(*shown->View(), *root, root->GetComponent<UIElement>()->Size());
        for (const DrawnText& text : TextsOf(shown->View()))
            EXPECT_TRUE(text.drawn.min.x > panel.min.x + Border && text.drawn.max.x < panel.max.x - Border &&
                        text.drawn.min.y > panel.min.y + Border && text.drawn.max.y < panel.max.y - Border)
                << text.path << " reaches the border";
        views->CloseAll();
        SettleViews();
    }
    EXPECT_GT(explained, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewLayoutsTest, testing::Values(Vector2Int(540, 960), Vector2Int(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

} // namespace
} // namespace fizzmere::popups

#include "tools/drive/ViewSamples.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/AuthenticationViews.h"
#include "accounts/device/DeviceCache.h"
#include "accounts/views/LogoutNotificationViews.h"
#include "accounts/views/SignInViews.h"
#include "accounts/views/UserSettingsViews.h"
#include "analytics/client/VelmoraAnalytics.h"
#include "board/boosters/BoosterManagerBase.h"
#include "board/boosters/BoosterViews.h"
#include "board/boosters/FZBoosterMetaData.h"
#include "content/localization/L.h"
#include "content/url_caching/UrlCaching.h"
#include "core/Error.h"
#include "core/json/JsonTree.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "events/leaderboards/LocalScore.h"
#include "events/level_dash/LevelDashManager.h"
#include "events/level_dash/LevelDashViews.h"
#include "events/level_rush/LevelRushManager.h"
#include "events/star_tournament/StarTournamentManager.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentSetup.h"
#include "events/tournament/views/TournamentLeaderboardView.h"
#include "events/tournament/views/TournamentNoticeViews.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberCtrl.h"
#include "game/boot/Boot.h"
#include "game/boot/providers/SpecialOffersClient.h"
#include "level/data/MainProgressionManager.h"
#include "level/game_screen/TutorialStepView.h"
#include "liveops/ab_tests/ShopCoinPacksTest.h"
#include "liveops/features/FeatureData.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hard_levels/HardLevelsActivation.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "liveops/surveys/SurveyIntroView.h"
#include "liveops/surveys/SurveyManager.h"
#include "liveops/surveys/SurveyQuestionnaireView.h"
#include "liveops/surveys/SurveyRewardData.h"
#include "map/avatars/UserImages.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/IAchievementsManager.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "player_state/inventory/IInventoryService.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/account/AccountViews.h"
#include "popups/highscores/HighscorePanel.h"
#include "popups/rewards/LevelDashRewardView.h"
#include "popups/rewards/RewardView.h"
#include "popups/rewards/StarTournamentRewardView.h"
#include "popups/shop/ShopView.h"
#include "purchases/offers/RewardLayouts.h"
#include "purchases/offers/SpecialOfferView.h"
#include "purchases/piggy_bank/PiggyBankManager.h"
#include "purchases/piggy_bank/PiggyBankViews.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "purchases/store/ProgressView.h"
#include "purchases/vip/VipManager.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/store_launcher/StoreLauncher.h"
#include "user_support/core/User.h"
#include "user_support/ui/AlertView.h"
#include "user_support/ui/BackupDialogueView.h"
#include "user_support/ui/BackupRestoreResultView.h"
#include "user_support/ui/ClaimEngagementRewards.h"
#include "user_support/ui/ConversationView.h"
#include "user_support/ui/UrlsView.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

using foundation::ManagerRepository;
using player_state::InventoryItem;
using ui::ViewParameters;

/// In the order of the game's inventory.
std::vector<InventoryItem> Boosters()
{
    std::vector<InventoryItem> ids;
    for (const Ref<player_state::BoosterMetaData>& booster :
         player_state::InventoryManager::Instance()->GetAllMetaDataOf<player_state::BoosterMetaData>())
        ids.push_back(booster->Id());
    if (ids.empty())
        throw Error("The game has no boosters");
    return ids;
}

std::optional<player_state::ShopItem> ShopItemOf(const InventoryItem& booster)
{
    const Ref<board::FZBoosterMetaData> metaData = board::FZBoosterMetaData::Of(booster);
    if (!metaData)
        return std::nullopt;
    return ManagerRepository::Get<player_state::IShopManager>()->GetShopItem(metaData->inGameShopItemIdentifier);
}

ViewParameters ForSale()
{
    for (const InventoryItem& booster : Boosters())
        if (const auto item = ShopItemOf(booster))
            return {Any(*item), false};
    throw Error("No booster is for sale");
}

/// The booster view that the game shows for a booster that the shop does not sell.
ViewParameters NotForSale()
{
    for (const InventoryItem& booster : Boosters())
        if (!ShopItemOf(booster))
            return {Any(booster)};
    return {Any(Boosters().front())};
}

ViewParameters Unlocked()
{
    const auto configuration = ManagerRepository::Get<runtime::IConfigurationManager>();
    const InventoryItem booster = Boosters().front();
    const int amount = std::max(1, configuration->GetConfig<board::BoosterConfig>()->GetUnlockAmount(booster.value));
    return {Any(board::BoosterUnlockedView::BoosterUnlockedViewParameters{booster, {{booster, amount}}, {}})};
}

ViewParameters FirstAchievement()
{
    const auto achievements = ManagerRepository::Get<meta::IAchievementsManager>()->GetAllAchievements();
    if (achievements.empty())
        throw Error("The game has no achievements");
    return {Any(achievements.front())};
}

ViewParameters NextLevel()
{
    return {Any(level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelProxy())};
}

/// As the panel fills for a signed-in player among their friends, where a run without the backend shows none.
void ShowFriendsScores(const Ref<ui::UIView>& view)
{
    std::vector<events::CloudScore> scores;
    int points = 9400;
    for (const char* name : {"Mira Holt", "Theo Brandt", "", "Juno Park", "Otto Lindqvist", ""})
    {
        scores.push_back({.score = points, .displayName = name, .deviceId = fmt::format("sample-device-{}", points)});
        points -= 1350;
    }
    view->Owner()->GetComponentInChildren<popups::HighscorePanel>()->UpdateUI(scores);
}

ViewParameters Coins()
{
    return {Any(popups::RewardView::Input{L::Get("Well done!"), {{InventoryItem::Coin.value, 100}}})};
}

/// As the game fills it for the first booster that explains how to aim it.
void ExplainBooster(const Ref<ui::UIView>& view)
{
    for (const InventoryItem& booster : Boosters())
        if (const auto metaData = board::FZBoosterMetaData::Of(booster);
            metaData && !metaData->selectionHelpText.empty())
            return Cast<board::BoosterView>(view)->UpdateSelectionText(*metaData);
    throw Error("No booster explains how to aim it");
}

/// As the support inbox gives a reply's attachment, whose items are in the inventory by then: here some of the
/// player's own coins and boosters, so that no counter goes below what the player holds.
void GiveAttachment(const Ref<ui::UIView>& view)
{
    const auto held = [](const InventoryItem& item) {
        return player_state::InventoryManager::Instance()->GetAmount(item.value);
    };
    std::vector<player_state::ItemAmount> attachment;
    if (held(InventoryItem::Coin) > 0)
        attachment.push_back({InventoryItem::Coin.value, std::min(held(InventoryItem::Coin), 100)});
    const std::vector<InventoryItem> boosters = Boosters();
    if (const auto booster = std::ranges::find_if(boosters, [&](const auto& id) { return held(id) > 0; });
        booster != boosters.end())
        attachment.push_back({booster->value, 1});
    const auto rewards = Cast<popups::GiveRewardsView>(view);
    rewards->Initialize(L::Get("Thank you for your patience!"));
    FiberCtrl::Pool().Run(rewards->GiveRewardsAndClose(std::move(attachment)));
}

ViewParameters Question()
{
    return {L::Get("Quit Game"), L::Get("Do you want to quit playing Fizzmere?"), L::Get("Quit"), L::Get("Cancel")};
}

/// A tap anywhere dismisses it, as on a tutorial's first step.
ViewParameters TutorialStep()
{
    const auto step = New<level::TutorialViewParameters>();
    step->message = "Tap two or more pieces of the same colour to clear them.";
    step->enableInvisibleDismissArea = step->enableInvisibleDismissAreaButton = true;
    return {Any(step)};
}

ViewParameters PlainContinue()
{
    return {Any(purchases::ShopItemIdentifier::Continue), false};
}

ViewParameters ContinueAfterBombs()
{
    return {Any(purchases::ShopItemIdentifier::ContinueAfterBombs), false};
}

/// Without a level, so the title is the plain one.
ViewParameters ContinueWithBooster()
{
    return {Any(), Any(Boosters().front().value)};
}

/// The rank that a player without tickets needs first.
ViewParameters BronzeRank()
{
    return {Any(events::TournamentRank::Bronze)};
}

/// As the unlock popup shows it, with the three tickets it has granted.
ViewParameters FreeTickets()
{
    return {Any(events::TournamentUnlockedView::TournamentUnlockedViewParameters{
        InventoryItem::TicketBronze, {{InventoryItem::TicketBronze.value, 3}}, {}})};
}

ViewParameters TournamentTutorial()
{
    return {Any(events::TournamentSetup::Instance()->tutorialSteps)};
}

// The feature views, with prizes that their openers would have paid, or that their claims pay.

ViewParameters SecondInTheDash()
{
    return {Any(events::LevelDashConfig::Reward{2, {{InventoryItem::Coin.value, 200}, {"BoosterBomb", 1}}})};
}

// A level dash's group as the leaderboard shows it: the player third, some rivals with names and some without, the
// prizes on the first three ranks, with 29 minutes left.

std::string DashTimeLeft()
{
    return L::FormatSecondsAsColumnSeparated(29 * 60 + 12, L::Get("Ended"));
}

void AnnounceTheDash(const Ref<ui::UIView>& view)
{
    Cast<events::LevelDashStartView>(view)->Init(false, DashTimeLeft, 12);
}

void ShowTheDashGroup(const Ref<ui::UIView>& view)
{
    struct Rival
    {
        const char* name;
        int level;
    };
    constexpr Rival group[] = {{"Greta Holm", 19}, {"", 17}, {"Ivo Brandt", 17}, {nullptr, 16},
                               {"Lena Moor", 15},  {"", 14}, {"Otto Quist", 13}, {"", 13},
                               {"Pia Larch", 12},  {"", 12}};
    const auto account = ManagerRepository::Get<accounts::IAccount>();
    const auto images = ManagerRepository::Get<map::IUserImagesUpdater>();
    const std::string me = account->GetCloudDevice() ? account->GetCloudDevice()->cloudId : std::string("sample-me");
    std::vector<events::LevelDashEntry> entries;
    for (int i = 0; const Rival& rival : group)
        entries.push_back({.deviceId = rival.name ? fmt::format("sample-rival-{}", i++) : me, .maxLevel = rival.level});
    const auto fillRow = [=](const events::LevelDashEntry& entry, const std::vector<events::LevelDashEntry>& all,
                             const Weak<SceneObject>& rowTemplate) -> Weak<SceneObject> {
        const Weak<SceneObject> row = Instantiate(rowTemplate, rowTemplate->Parent());
        row->SetActive(true);
        const auto index = std::ranges::find(all, entry.deviceId, &events::LevelDashEntry::deviceId) - all.begin();
        const Rival& rival = group[index];
        std::optional<accounts::CloudUser> user;
        if (rival.name && *rival.name)
            user = accounts::CloudUser{.cloudId = entry.deviceId, .displayName = rival.name};
        const int rank = events::LevelDashManager::GetRank(all, entry.deviceId, "");
        row->GetComponent<events::LevelDashLeaderboardItem>()->Init(account, images, rank, entry, user, !rival.name, 3,
                                                                    entry.maxLevel - 10);
        return row;
    };
    Cast<events::LevelDashLeaderboardView>(view)->Init(DashTimeLeft, entries, fillRow, nullptr, 3, 3);
}

ViewParameters FirstAmongTheStars()
{
    return {Any(events::StarTournamentConfig::Reward{1, {{InventoryItem::Coin.value, 250}, {"BoosterRocket", 1}}})};
}

ViewParameters FirstAnnouncement()
{
    return {Any(false)};
}

/// A game that has never been online has no backend clock, without which no feature starts: it takes the device's.
void TakeTheBackendClock(liveops::FeatureManager& features)
{
    if (features.ServerTime() == 0)
        features.ServerTimeUpdated(static_cast<int>((Clock::UtcNow() - DateTime::UnixEpoch()).TotalSeconds()));
}

/// As the backend's schedule hands a feature over, started a minute ago. It changes the player's saved features, as
/// that would.
void HandOver(const std::string& type, int duration, int metaVersion, Ref<JsonMap> metaData)
{
    const Ref<liveops::FeatureManager> features = liveops::FeatureManager::Instance();
    TakeTheBackendClock(*features);
    const auto feature = New<liveops::FeatureData>();
    feature->id = "sample-" + type;
    feature->type = type;
    feature->startUnixTime = features->ServerTime() - 60;
    feature->maxDuration = duration;
    feature->metaVersion = metaVersion;
    feature->metaData = std::move(metaData);
    liveops::SynchronizationData schedule;
    schedule.cloudAvailableFeatures = {feature};
    features->OnReceiveFeaturesFromServer(schedule);
}

/// The device's backend id. A player who has joined a group has one; a device that has never been online is given one,
/// as its first registration would, so that the standings find the player in them.
std::string RegisteredDeviceId()
{
    const Weak<game::Boot> boot = Scene::FindComponent<game::Boot>();
    const auto cache = Cast<accounts::DeviceCache>(boot->GetBuildResult<accounts::IDeviceCache>());
    if (!cache->GetDevice())
        cache->SetRegistration(
            {.cloudDevice = accounts::CloudDevice{.cloudId = "sample-device"}, .refreshedAt = Clock::UtcNow()});
    return cache->GetDevice()->cloudId;
}

/// A group of eight, in memory only, with the player third, in a tournament with half an hour left.
ViewParameters StarStandings()
{
    const auto tournament = events::StarTournamentManager::Find();
    if (!tournament)
        throw Error("The game has no star tournament yet");
    if (!tournament->IsStarTournamentActive())
    {
        HandOver("star-tournament", 1800, 0, New<JsonMap>());
        liveops::FeatureManager::Instance()->ActivateFeature(tournament);
    }
    events::StarTournamentLocalState& group = tournament->LocalPersistedState().LocalState();
    const std::string me = RegisteredDeviceId();
    group.entries = {{"u1", "d1", 14, 31}, {"", "d2", 11, 28}, {"", me, 9, 25},     {"u4", "d4", 8, 27},
                     {"", "d5", 6, 22},    {"", "d6", 4, 21},  {"u7", "d7", 2, 20}, {"", "d8", 0, 19}};
    group.entry = group.entries[2];
    group.users = {{.cloudId = "u1", .displayName = "Mira Holt"},
                   {.cloudId = "u4", .displayName = "Tobias"},
                   {.cloudId = "u7", .displayName = "Ines van Dijk"}};
    return {Any(tournament)};
}

/// A bronze tournament of eight that the player has joined, with five hours left: rivals with names and without, and
/// the player fourth. It changes the player's saved tournament, as joining would.
ViewParameters BronzeStandings()
{
    const std::string me = RegisteredDeviceId();
    const events::LocalTournamentIds ids = events::LocalTournamentIds::Current();
    std::vector<events::TournamentEntry> entries;
    int rival = 0;
    for (const int points : {48200, 41350, 39900, 31250, 27800, 22400, 15600, 9100})
    {
        const bool mine = points == 31250;
        const std::string id = mine ? me : fmt::format("sample-rival-{}", ++rival);
        entries.push_back({.userId = mine ? ids.userId : (rival % 2 ? "u-" + id : std::string()),
                           .deviceId = id,
                           .scores = {{"0", points / 2}, {"1", points - points / 2}}});
    }
    std::vector<accounts::CloudUser> users{{.cloudId = "u-sample-rival-1", .displayName = "Mira Holt"},
                                           {.cloudId = "u-sample-rival-3", .displayName = "Theo Brandt"},
                                           {.cloudId = "u-sample-rival-5", .displayName = "Ines van Dijk"},
                                           {.cloudId = "u-sample-rival-7", .displayName = "Juno Park"}};
    constexpr std::int64_t BronzeTournament = 10000042;
    events::TournamentManager::Instance()->Cloud().UpdateTournamentState(
        std::move(entries), std::move(users), 7, BronzeTournament, 5 * 3600 + 20 * 60, 3600, Clock::UtcNow(),
        events::TournamentPresentAnswer::TournamentActive);
    return {};
}

/// A bronze tournament that the player has joined, and the points of a won level of it that the game keeps until the
/// backend has them: without the backend, the view offers to try again. It changes the player's saved tournament and
/// kept score, as the win would.
ViewParameters KeptTournamentScore()
{
    BronzeStandings();
    const Ref<events::TournamentManager> tournaments = events::TournamentManager::Instance();
    tournaments->SetPersistedUnsubmittedScore(
        events::LocalScore{.leaderboard = 0, .score = tournaments->GetScoreForDot(0) + 2750});
    return {};
}

/// Once the backend's failure has come and the view offers to send the score again.
bool OffersARetry(const ui::UIView& view)
{
    const Weak<SceneObject> retry = view.Owner()->FindDescendant("Retry");
    return retry && retry->IsActiveInHierarchy();
}

/// The bomb bundle, which its purchase has put into the inventory, from the popup of the purchase on its way into the
/// booster bar, or to the card at the top for a booster that the player has yet to unlock. It changes the player's
/// inventory, as the purchase would.
void FlyTheBombBundleIn()
{
    std::vector<player_state::ItemAmount> bundle{
        {"BoosterBomb", 3}, {"BoosterRocket", 2}, {InventoryItem::Coin.value, 1000}};
    for (const player_state::ItemAmount& item : bundle)
        player_state::InventoryManager::Instance()->Add(item.itemId, item.amount, std::string("BombBundle"));
    popups::GiveItemsFlow::ShowGiveItemsView(std::move(bundle), L::Get("Purchase successful"));
}

/// Once the first reward is in the air.
bool RewardsInFlight(const ui::UIView& view)
{
    return std::ranges::any_of(view.Owner()->Children(), [](const Weak<SceneObject>& child) {
        return child->Name() == "Flyer" && child->IsActiveInHierarchy();
    });
}

/// Three wins into the player's first streak, past its first tier, as the map starts it once its level is reached.
/// It changes the player's saved features, as playing would.
ViewParameters ThreeWinsIntoTheStreak()
{
    const Ref<liveops::FeatureManager> features = liveops::FeatureManager::Instance();
    const auto streak = liveops::hot_streak::HotStreakManager::Find();
    if (!streak)
        throw Error("The game has no hot streak");
    TakeTheBackendClock(*features);
    if (!streak->IsHotStreakActive())
        streak->ActivateHotStreak(true);
    const int level = level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber();
    while (streak->IsHotStreakActive() && streak->Progress() < 3)
        streak->IncreaseProgress(level);
    if (!streak->IsHotStreakActive())
        throw Error("The hot streak did not start");
    return {};
}

/// Hard levels from the player's next level on, for two hours.
ViewParameters HardLevelsUnderWay()
{
    const int next = level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber();
    HandOver("hard-levels", 2 * 3600, 3,
             JsonMap::Of({{"LevelDatabaseContext", std::string("main")},
                          {"LevelRange", Any(JsonMap::Of({{"FromHumanNumber", next}, {"ToHumanNumber", next + 2}}))},
                          {"ShowInfoViews", true}}));
    const Weak<game::Boot> boot = Scene::FindComponent<game::Boot>();
    boot->GetBuildResult<liveops::hard_levels::IHardLevelsActivation>()->RefreshFeatures();
    return {};
}

ViewParameters SurveyThanks()
{
    return {Any(liveops::surveys::SurveyRewardData{"Thanks for your answers!",
                                                   {{InventoryItem::Coin.value, 100}, {"BoosterMagic", 1}}})};
}

Ref<liveops::surveys::SurveyManager> Surveys()
{
    return ManagerRepository::Get<liveops::surveys::SurveyManager>();
}

/// As the survey's popup fills it with the sample survey's intro.
void AskForOpinion(const Ref<ui::UIView>& view)
{
    using liveops::surveys::SurveyButtonData;
    Cast<liveops::surveys::SurveyIntroView>(view)->Initialize(
        "Would you tell us what you think of Fizzmere?",
        {SurveyButtonData{"Sure!", "continue"}, SurveyButtonData{"Not now", "cancel"}}, Surveys());
}

/// The first of two pages of statements, one of which has a free answer besides the standard three.
void AskStatements(const Ref<ui::UIView>& view)
{
    using liveops::surveys::SurveyAnswerData;
    const auto standard = [](std::vector<SurveyAnswerData> more = {}) {
        std::vector<SurveyAnswerData> answers{{std::string(SurveyAnswerData::Disagree)},
                                              {std::string(SurveyAnswerData::Neither)},
                                              {std::string(SurveyAnswerData::Agree)}};
        answers.insert(answers.end(), more.begin(), more.end());
        return answers;
    };
    liveops::surveys::SurveyGroupData group{"The levels", "How do you feel about these?", {}};
    for (const char* statement : {"The levels are fun to play.", "The levels are too hard.", "I like the boosters.",
                                  "I understand what each level asks of me.", "The cats are cute."})
        group.questions.push_back({statement, standard()});
    group.questions.push_back({"I would tell a friend about Fizzmere.", standard({{"Maybe"}})});
    const Ref<liveops::surveys::SurveyManager> surveys = Surveys();
    Cast<liveops::surveys::SurveyQuestionnaireView>(view)->Initialize({group}, surveys, surveys->Localizations());
}

ViewParameters GoldRank()
{
    return {Any(events::TournamentRank::Gold)};
}

ViewParameters PartnerGift()
{
    return {Any(std::vector<player_state::ItemAmount>{{InventoryItem::Coin.value, 300}, {"BoosterBomb", 2}})};
}

/// The club shows only to a member, and the sample makes the player one, as a purchase of it would.
ViewParameters AClubMember()
{
    const Ref<purchases::VipManager> vip = purchases::VipManager::Instance();
    if (!vip->UserIsVip())
        vip->UserBoughtVipSubscription();
    return {};
}

/// As the coin shop's controller fills it: with the new pack while the coin-pack test offers it.
void ListCoinPacks(const Ref<ui::UIView>& view)
{
    Cast<popups::ShopView>(view)->Initialize(
        ManagerRepository::Get<liveops::ab_tests::ShopCoinPacksSystem>()->listener->GetIsNewPackActive());
}

/// The reminder at a new session, with its "Continue!".
ViewParameters ContinuingClimb()
{
    return {Any(true)};
}

// The sign-in dialogs as their flows fill them, for a player who may choose Google or Apple.

void OfferProviders(const Ref<ui::UIView>& view)
{
    FiberCtrl::Pool().Run(Cast<accounts::LoginView>(view)->Initialize({"google", "apple"}));
}

void OfferSwitch(const Ref<ui::UIView>& view)
{
    FiberCtrl::Pool().Run(Cast<accounts::SwitchView>(view)->Initialize({{"google", "apple", "facebook"}, "facebook"}));
}

void ExplainBenefits(const Ref<ui::UIView>& view)
{
    FiberCtrl::Pool().Run(Cast<accounts::InfoView>(view)->Initialize({"google", "apple"}, New<accounts::AssetModel>()));
}

void OfferSignOut(const Ref<ui::UIView>& view)
{
    FiberCtrl::Pool().Run(Cast<accounts::LogoutView>(view)->Initialize("google"));
}

void TellSignedIn(const Ref<ui::UIView>& view)
{
    FiberCtrl::Pool().Run(
        Cast<accounts::AuthenticationResultView>(view)->Show({accounts::AuthenticationType::Login, true, "google"}));
}

void NameTakenAccount(const Ref<ui::UIView>& view)
{
    Cast<accounts::AlreadyLoggedInToThisAccountTypeView>(view)->Initialize({"google"});
}

void NameSwitchedProvider(const Ref<ui::UIView>& view)
{
    Cast<accounts::LogoutFromGWSNotificationView>(view)->Initialize("google");
}

void ShowGoogleAccount(const Ref<ui::UIView>& view)
{
    const auto popup = Cast<popups::MyAccountView>(view);
    popup->ShowDetachedAccountState(false);
    popup->ShowGoogleButton();
}

void TellDeleted(const Ref<ui::UIView>& view)
{
    Cast<popups::DeleteAccountResultView>(view)->SetDescription(L::Get("Account data has been deleted."));
}

/// The sample schedule's offers, as the view controller fills their views.
void FillOffer(const Ref<ui::UIView>& view, purchases::offers::SpecialOfferTypeEnum type, std::string_view picture,
               std::string priceNow, std::string priceBefore, std::vector<player_state::ItemAmount> rewards)
{
    using namespace purchases::offers;
    const auto offerView = Cast<SpecialOfferView>(view);
    offerView->SetVisibilityOnDismissButton(true);
    offerView->SetTexture(Resources::Require<Texture>(fmt::format("SpecialOffers/Pictures/{}", picture)));
    offerView->SetPurchasesLeft(2);
    const LabelConfig plain;
    offerView->SetupNewPrice({true, plain, std::move(priceNow), type});
    offerView->SetupOldPrice({true, plain, std::move(priceBefore), type});
    offerView->SetupBuyNow({type != SpecialOfferTypeEnum::IAP, plain, L::Get("Buy Now"), type});
    offerView->SetupReductionLabels({true, plain, "50%", type}, {true, plain, "", type});
    offerView->SetupTimer({true, plain, "23:59:58", type});
    offerView->SetupPurchaseCount({true, plain, "", type});
    const auto information =
        New<game::SpecialOffersRewardInformationProvider>(ManagerRepository::Get<player_state::IInventoryService>());
    offerView->SetRewardContent(RewardLayoutCreator(information, New<AssetModel>()).Create(rewards));
}

void ShowBombBundle(const Ref<ui::UIView>& view)
{
    FillOffer(view, purchases::offers::SpecialOfferTypeEnum::IAP, "BombBundle", "4,99 €", "9,99 €",
              {{"BoosterBomb", 3}, {"BoosterRocket", 2}, {"Coin", 1000}});
}

void ShowMagicDeal(const Ref<ui::UIView>& view)
{
    FillOffer(view, purchases::offers::SpecialOfferTypeEnum::Coins, "MagicDeal", "300", "500",
              {{"BoosterMagic", 2}, {"BoosterClear3Rows", 1}});
}

void ShowOfferRewards(const Ref<ui::UIView>& view)
{
    Cast<purchases::offers::SpecialOfferRewardView>(view)->Initialize({{"BoosterBomb", 3}, {"BoosterRocket", 2}});
}

/// A save that needs a newer game than this one.
void AskForUpdate(const Ref<ui::UIView>& view)
{
    Cast<accounts::UserSettingsProviderIncompatibilityView>(view)->Initialize("1.0.0", "1.2.0",
                                                                              runtime::GetPlatformStoreLauncher());
}

/// A sign-in into an account that holds other progress.
void NameTheOtherSave(const Ref<ui::UIView>& view)
{
    Cast<accounts::UserSettingsProviderSecondaryLoginView>(view)->Initialize("Google");
}

/// The summaries of the two saves, in the player's language as the game writes them.
void CompareSaves(const Ref<ui::UIView>& view)
{
    const auto summary = [](int level, int lives, int coins) {
        return fmt::format("• {}: {}\n• {}: {}\n• {}: {}\n", L::Get("Level"), level, L::Get("Lives"), lives,
                           L::Get("Coins"), coins);
    };
    Cast<accounts::UserSettingsProviderSettingsSettingsDiffView>(view)->Initialize(summary(12, 5, 840),
                                                                                   summary(41, 3, 2500));
}

/// As the store fills its cover while it buys a product.
void WaitForTheStore(const Ref<ui::UIView>& view)
{
    Cast<purchases::iap::ProgressView>(view)->Initialize(L::Get("Please wait..."));
}

std::vector<events::LevelRushConfig::Reward> LevelRushRewards()
{
    const auto rush = liveops::FeatureManager::GetFeatureHandler<events::LevelRushManager>();
    return rush ? rush->Config().levelRushRewards : std::vector<events::LevelRushConfig::Reward>{};
}

/// The last present, which wears gold in the sample configuration.
ViewParameters GoldPresent()
{
    return {Any(std::max(0, static_cast<int>(LevelRushRewards().size()) - 1))};
}

ViewParameters FirstPresentReached()
{
    const auto rewards = LevelRushRewards();
    return {Any(rewards.empty() ? events::LevelRushConfig::Reward{} : rewards.front())};
}

ViewParameters RushStillRunning()
{
    return {Any(true)};
}

ViewParameters TwoDaysMissed()
{
    return {Any(2)};
}

/// A challenge two quests in, with its last day lost: done, open, chest and crossed-out nodes all show. It changes the
/// player's saved challenge, as playing would.
ViewParameters TwoQuestsDoneOneMissed()
{
    const auto quests = meta::DailyQuestManager::Instance();
    if (!quests)
        return {};
    quests->ResetChallenge();
    const auto state = quests->State();
    const std::string today = meta::DailyQuestDates::Format(Clock::Now());
    state->completedQuests = {{today, false, true}, {today, false, true}};
    state->missedQuestCount = 1;
    state->missedQuests = {{today, false, false}};
    quests->SaveState();
    return {};
}

/// The piggy bank as the map's button opens it: started, its tutorial seen, its coins still short of opening it.
ViewParameters StartedPiggyBank()
{
    const auto bank = ManagerRepository::Get<purchases::piggy_bank::PiggyBankManager>();
    if (!bank->IsFeatureStarted())
        bank->StartPiggyBank();
    bank->TutorialShown();
    return {};
}

/// The player's own piggy bank, as the game shows it.
template <class View>
void ShowPiggyBank(const Ref<ui::UIView>& view)
{
    Cast<View>(view)->Initialize(ManagerRepository::Get<purchases::piggy_bank::PiggyBankManager>());
}

void SayWhatWentWrong(const Ref<ui::UIView>& view)
{
    Cast<user_support::AlertView>(view)->Show(L::Get("Something went wrong"));
}

void CompareBackup(const Ref<ui::UIView>& view)
{
    Cast<user_support::BackupDialogueView>(view)->ShowBackupDetails(
        user_support::BackupSummary{.MaxReachedLevel = 12, .Coins = 840},
        user_support::BackupSummary{.MaxReachedLevel = 41, .Coins = 2500},
        L::FormatDateTimeAsLongDate(DateTime(2021, 3, 5)));
}

void AnnounceRestore(const Ref<ui::UIView>& view)
{
    Cast<user_support::BackupRestoreResultView>(view)->Show(
        L::Get("Restoring!"), L::Get("The application will now close. Please relaunch the application"));
}

void OfferEngagementReward(const Ref<ui::UIView>& view)
{
    Cast<user_support::ClaimEngagementRewardsView>(view)->Initialize(
        "Thanks for connecting your account! Here are two rockets for you.");
}

void ListLinks(const Ref<ui::UIView>& view)
{
    Cast<user_support::UrlsView>(view)->ShowUrls(
        {user_support::UrlModel("https://www.fizzmere.example.com/faq"),
         user_support::UrlModel(
             "https://my-game.example.com/help/boosters-and-how-to-use-them-on-the-hardest-levels")});
}

/// A short exchange with support, as the conversation shows it once loaded.
void ShowConversation(const Ref<ui::UIView>& view)
{
    using user_support::Message;
    const auto conversation = Cast<user_support::ConversationView>(view);
    conversation->SetUser(
        New<user_support::User>(New<user_support::UserStorageFactory>(), ManagerRepository::Get<accounts::IAccount>()));
    conversation->SetupUrlCaching(New<content::UrlCacherFactory>(analytics::VelmoraAnalytics::Instance()));
    conversation->Init();
    const auto from = [](const char* sender, const char* body) {
        auto message = New<Message>();
        message->Id = body;
        message->Sender = sender;
        message->SenderName = "Fizzmere Support";
        message->Body = body;
        message->CreatedAt = "2026-01-14T10:00:00Z";
        return message;
    };
    conversation->RenderMessages(
        {from("support", "Hello! Our FAQ at https://my-game.example.com/faq answers the most common questions."),
         from("user", "Thank you! Where do I find the rockets?"),
         from("support", "Rockets come from clearing five pieces in a row. Have fun!")});
}

struct Sample
{
    std::string_view view;
    ViewParameters (*parameters)();

    /// For a view without parameters of its own: the command that shows it.
    std::string_view instead;
    void (*fill)(const Ref<ui::UIView>&) = nullptr;
    void (*open)() = nullptr;
    bool (*ready)(const ui::UIView&) = nullptr;
};

const Sample samples[] = {
    {"AchievementsNotificationView", FirstAchievement},
    {"AddToInventoryView", nullptr, {}, nullptr, FlyTheBombBundleIn, RewardsInFlight},
    {"AlertView", nullptr, {}, SayWhatWentWrong},
    {"BackupDialogueView", nullptr, {}, CompareBackup},
    {"BackupRestoreResultView", nullptr, {}, AnnounceRestore},
    {"ClaimEngagementRewardsView", nullptr, {}, OfferEngagementReward},
    {"ConversationView", nullptr, {}, ShowConversation},
    {"UrlsView", nullptr, {}, ListLinks},
    {"AlreadyLoggedInToThisAccountTypeView", nullptr, {}, NameTakenAccount},
    {"AuthenticationResultView", nullptr, {}, TellSignedIn},
    {"DeleteAccountResultView", nullptr, {}, TellDeleted},
    {"InfoView", nullptr, {}, ExplainBenefits},
    {"LoginView", nullptr, {}, OfferProviders},
    {"LogoutFromGWSNotificationView", nullptr, {}, NameSwitchedProvider},
    {"LogoutView", nullptr, {}, OfferSignOut},
    {"MyAccountView", nullptr, {}, ShowGoogleAccount},
    {"SwitchView", nullptr, {}, OfferSwitch},
    {"BoosterUnlockedView", Unlocked},
    {"BoosterView", nullptr, {}, ExplainBooster},
    {"BuyShopItemView", ForSale},
    {"DailyQuestInfoDaysView", TwoDaysMissed},
    {"DailyQuestView", TwoQuestsDoneOneMissed},
    {"FZMHotStreakProgressView", ThreeWinsIntoTheStreak},
    {"GameView", nullptr, "open-level NUMBER"},
    {"GiveRewardsView", nullptr, {}, GiveAttachment},
    {"HardLevelsReminderView", HardLevelsUnderWay},
    {"HardLevelsStartedView", HardLevelsUnderWay},
    {"InAppPurchase/ProgressView", nullptr, {}, WaitForTheStore},
    {"UserSettingsProviderIncompatibilityView", nullptr, {}, AskForUpdate},
    {"UserSettingsProviderSecondaryLoginView", nullptr, {}, NameTheOtherSave},
    {"UserSettingsProviderSettingsDiffView", nullptr, {}, CompareSaves},
    {"LevelObjectiveView", nullptr, "open-level NUMBER"},
    {"LevelRushPresentInfoView", GoldPresent},
    {"LevelRushRewardView", FirstPresentReached},
    {"LevelRushStartView", RushStillRunning},
    {"LevelStartView", NextLevel, {}, ShowFriendsScores},
    {"MessageBoxView", Question},
    {"NonBuyableBoosterInfoView", NotForSale},
    {"OneLifeChallengeStartInfoView", ContinuingClimb},
    {"OutOfMovesView", nullptr, "open-level NUMBER, then play badly"},
    {"PauseMenuView", nullptr, "open-level NUMBER, then back"},
    {"PiggyBankOfferView", nullptr, {}, ShowPiggyBank<purchases::piggy_bank::PiggyBankOfferView>},
    {"PiggyBankTutorialView", nullptr, {}, ShowPiggyBank<purchases::piggy_bank::PiggyBankTutorialView>},
    {"PiggyBankView", StartedPiggyBank, {}, ShowPiggyBank<purchases::piggy_bank::PiggyBankView>},
    {"PurchaseContinueView", PlainContinue},
    {"PurchaseSpecialContinueView", ContinueAfterBombs},
    {"RewardView", Coins},
    {"ShopView", nullptr, {}, ListCoinPacks},
    {"SpecialOutOfMovesView", ContinueWithBooster},
    {"SpecialOfferPricePositionOnBuyButtonView", nullptr, {}, ShowBombBundle},
    {"SpecialOfferPricePositionToTheRightView", nullptr, {}, ShowMagicDeal},
    {"SpecialOfferRewardView", nullptr, {}, ShowOfferRewards},
    {"TicketShopView", BronzeRank},
    {"TournamentLeaderboardView", BronzeStandings},
    {"TournamentSubmitScoreView", KeptTournamentScore, {}, nullptr, nullptr, OffersARetry},
    {"TournamentInfoView", BronzeRank},
    {"TournamentLockedView", BronzeRank},
    {"TournamentTutorialView", TournamentTutorial},
    {"TournamentUnlockedView", FreeTickets},
    {"StoryIntroView", nullptr, "story"},
    {"StoryOutroView", nullptr, "story outro"},
    {"TutorialStepView", TutorialStep},
    {"LevelDashLeaderboardView", nullptr, {}, ShowTheDashGroup},
    {"LevelDashRewardView", SecondInTheDash},
    {"LevelDashStartView", nullptr, {}, AnnounceTheDash},
    {"StarTournamentRewardView", FirstAmongTheStars},
    {"StarTournamentStartView", FirstAnnouncement},
    {"StarTournamentLeaderboardView", StarStandings},
    {"SurveyIntroView", nullptr, {}, AskForOpinion},
    {"SurveyQuestionnaireView", nullptr, {}, AskStatements},
    {"SurveyRewardView", SurveyThanks},
    {"TicketEarnedView", GoldRank},
    {"XperiaGiftView", PartnerGift},
    {"VipProgramSubscriberView", AClubMember},
    {"VelmoraAnalytics/EventEntryElement", nullptr, "inspect-events"},
    {"VelmoraAnalytics/EventParameterElement", nullptr, "inspect-events"},
    {"VelmoraAnalytics/EventView", nullptr, "inspect-events"},
};

} // namespace

ViewSample SampleOf(std::string_view view)
{
    const auto sample = std::ranges::find(samples, view, &Sample::view);
    if (sample == std::end(samples))
        return {};
    std::function<bool(const ui::UIView&)> ready;
    if (sample->ready)
        ready = sample->ready;
    if (sample->open)
        return {{}, nullptr, sample->open, std::move(ready)};
    if (sample->fill)
        return {sample->parameters ? sample->parameters() : ViewParameters(), sample->fill, {}, std::move(ready)};
    if (!sample->parameters)
        throw Error(fmt::format("{} opens only from within the game and cannot be shown on its own: use {}", view,
                                sample->instead));
    return {sample->parameters(), nullptr, {}, std::move(ready)};
}

} // namespace fizzmere::drive

/*
 * Fetches the scores of the level shown and lays them out as a row of cells with invitations in
 * between. Initialize clears the panel and starts a fiber that this component steps itself. Main
 * levels show cached scores at once and again after a refresh, while tournament levels wait for
 * the tournament's update. Both go through UpdateUI, which tells missing scores from an empty
 * list. Levels of neither kind leave the panel empty.
 */
#include "popups/highscores/HighscorePanel.h"

#include "accounts/account/IAccount.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "events/tournament/TournamentCloudManager.h"
#include "events/tournament/TournamentLevelDatabase.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "level/data/MainLevelDatabase.h"
#include "popups/dialogs/PlayWithFriendsView.h"
#include "popups/highscores/HighscoreCell.h"
#include "ui/input/UIButton.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/ViewParts.h"

namespace fizzmere::popups {

namespace {

using events::CloudScore;
using events::LeaderboardManager;

Ref<accounts::IAccount> Account()
{
    return foundation::ManagerRepository::Get<accounts::IAccount>();
}

using ui::SetActive;

std::optional<std::vector<CloudScore>> CachedScores(int leaderboard)
{
    // Copied, so that the caller's list does not depend on the cache while that is refreshed. No
    // value means that nothing is cached, which is different from a cached list without scores.
    const std::vector<CloudScore>* cached = LeaderboardManager::Instance()->GetCachedCloudScores(leaderboard);
    return cached ? std::optional(*cached) : std::nullopt;
}

/// The rows with points, best first; the player's own row shows no external portrait.
std::vector<CloudScore> StandingsOf(const events::TournamentCloudManager& tournament, int leaderboard)
{
    const std::optional<accounts::CloudUser> user = Account()->GetCloudUser();
    std::vector<CloudScore> scores;
    for (const events::TournamentCloudManager::Score& row : tournament.GetSortedLeaderboardScores(leaderboard))
    {
        if (row.score < 1)
            continue;
        const bool isOwn = user && row.userId == user->cloudId;
        // An empty user ID becomes no value, so such a row is not taken for a user's.
        scores.push_back({.leaderboard = leaderboard,
                          .score = row.score,
                          .userId = row.userId.empty() ? std::nullopt : std::optional(row.userId),
                          .facebookId = isOwn ? std::nullopt : std::optional(row.facebookId),
                          .displayName = row.displayName,
                          .deviceId = row.deviceId});
    }
    return scores;
}

} // namespace

void HighscorePanel::Describe(TypeBuilder<HighscorePanel>& type)
{
    type.Name("HighscorePanel")
        .Base<Component>()
        .Field("elementTemplate", &HighscorePanel::elementTemplate)
        .Field("inviteOthersTemplate", &HighscorePanel::inviteOthersTemplate)
        .Field("loadingPivot", &HighscorePanel::loadingPivot)
        .Field("connectingErrorPivot", &HighscorePanel::connectingErrorPivot)
        .Field("noScoresYet", &HighscorePanel::noScoresYet)
        .Field("connectionErrorLabel", &HighscorePanel::connectionErrorLabel)
        .Method("ButtonAskOther", &HighscorePanel::ButtonAskOther);
}

void HighscorePanel::Update()
{
    // The fiber is in the manual bucket and advances by these steps.
    if (fiber)
        fiber->Step();
}

void HighscorePanel::OnDestroyed()
{
    if (fiber)
        fiber->Terminate();
}

void HighscorePanel::HideStates()
{
    for (const Weak<SceneObject>& object : {inviteOthersTemplate, loadingPivot, connectingErrorPivot, noScoresYet})
        SetActive(object, false);
}

void HighscorePanel::Initialize(level::LevelProxy shown)
{
    level = std::move(shown);
    // A new showing starts empty and visible: the cells of an earlier level, or the hidden list of a connection
    // error, must not stay.
    Owner()->SetActive(true);
    Owner()->GetComponent<ui::UIListPanel>()->DestroyAllContent();
    HideStates();
    if (!fiber)
        fiber = New<Fiber>(FiberBucket::Manual);
    // Stops the fetch of an earlier level, whose scores would otherwise arrive in this one's list.
    fiber->Terminate();
    if (IsMainLevel())
    {
        // Main levels fetch for signed-in players only; anyone else gets the cleared panel.
        // Tournament levels below do not ask for it.
        const bool signedIn = Account()->HasValidCloudUser();
        SetActive(loadingPivot, signedIn);
        if (signedIn)
            fiber->Start(FetchScores());
    }
    else if (IsTournamentLevel())
    {
        fiber->Start(FetchScores());
    }
}

bool HighscorePanel::IsMainLevel() const
{
    return static_cast<bool>(As<level::MainLevelDatabase>(level.LevelCollection()));
}

bool HighscorePanel::IsTournamentLevel() const
{
    return static_cast<bool>(As<events::TournamentLevelDatabase>(level.RootDatabase()));
}

// Loads in two stages. A main level with 5 cached scores shows them without the loading sign, then
// rebuilds the list after the refresh; without any, the sign stays until the refresh is done. A
// tournament level has its final scores after the first wait.
Routine HighscorePanel::FetchScores()
{
    const int leaderboard = level.Index();
    std::vector<CloudScore> scores;
    if (IsMainLevel())
    {
        scores = CachedScores(leaderboard).value_or(std::vector<CloudScore>());
    }
    else
    {
        const auto tournament = foundation::ManagerRepository::Get<events::TournamentCloudManager>();
        co_yield tournament->Update();
        scores = StandingsOf(*tournament, leaderboard);
    }

    if (!scores.empty())
    {
        UpdateUI(scores);
        SetActive(loadingPivot, false);
    }
    else
    {
        SetActive(loadingPivot, true);
        SetActive(connectingErrorPivot, false);
        SetActive(noScoresYet, false);
    }

    if (IsMainLevel())
    {
        co_yield LeaderboardManager::Instance()->UpdateCachedCloudScoresCr(leaderboard);
        SetActive(loadingPivot, false);
        // Read from the cache again: if the refresh has left nothing there, UpdateUI gets no value
        // and reports the error.
        UpdateUI(CachedScores(leaderboard));
    }
    else if (scores.empty())
    {
        SetActive(loadingPivot, false);
        SetActive(noScoresYet, true);
    }
}

// Handles three cases: no value hides the list and reports an error, an empty list shows a lone
// invitation, and scores become cells. UIUpdated is called in the last two, once the content is in
// place.
void HighscorePanel::UpdateUI(const std::optional<std::vector<CloudScore>>& scores)
{
    if (!scores)
    {
        SetActive(connectingErrorPivot, true);
        SetActive(noScoresYet, false);
        if (connectionErrorLabel)
            connectionErrorLabel->SetText(L::Get("No Scores available"));
        // Hides the list's object; Initialize switches it on again for the next level.
        Owner()->SetActive(false);
        return;
    }

    const Weak<ui::UIListPanel> list = Owner()->GetComponent<ui::UIListPanel>();
    list->DestroyAllContent();
    if (scores->empty())
    {
        SetActive(noScoresYet, true);
        AddInvitation(*list);
        if (UIUpdated)
            UIUpdated();
        return;
    }

    SetActive(connectingErrorPivot, false);
    SetActive(noScoresYet, false);
    const Ref<accounts::IAccount> account = Account();
    const std::optional<accounts::CloudUser> user = account->GetCloudUser();
    float cellWidth = 0;
    int focused = 0;
    list->BeginAdding();
    for (int i = 0; i < std::ssize(*scores); ++i)
    {
        const CloudScore& score = (*scores)[i];
        const int rank = i + 1;
        const Weak<HighscoreCell> cell = Instantiate(elementTemplate);
        cell->Owner()->SetActive(true);
        list->AddToContent(ui::GetElement(*cell));
        // The cell joins the list before it is filled, and its portrait follows last, since
        // AppearInPanel needs both the panel and the stored score.
        cell->Initialize(score, rank);
        // The first row is the default focus, and a row of the signed-in player replaces it.
        if (i == 0 || (user && score.userId == user->cloudId))
        {
            cellWidth = ui::GetElementSize(*cell).x;
            focused = i;
        }
        // For a signed-in player, an invitation follows each fourth row, and also the last row of
        // a list of up to three: 3 scores get one at the end, 9 get one after the 4th and the 8th.
        if (user && (rank % 4 == 0 || (i <= 2 && rank == std::ssize(*scores))))
            AddInvitation(*list);
        cell->AppearInPanel();
    }
    list->EndAdding();

    // Moves by the distance to the middle of the focused cell: a width of 100 and index 3 give -50
    // - 300 = -350.
    list->SetScroll({-cellWidth / 2 - cellWidth * static_cast<float>(focused), 0});
    // Content narrower than the list is placed by half the list's width instead, -300 for a list
    // of 600, and keeps its height.
    if (list->TotalContentSize().x < list->Size().x)
        list->SetScroll({-list->Size().x / 2, list->ScrollRoot()->LocalPosition().y});
    if (UIUpdated)
        UIUpdated();
}

void HighscorePanel::AddInvitation(ui::UIListPanel& list)
{
    const Weak<SceneObject> invitation = Instantiate(inviteOthersTemplate);
    // A signed-in player has no one to ask through it yet: the cell only shows the invitation.
    const bool signedIn = Account()->HasValidCloudUser();
    // HideStates switches the template off, so inactive objects are searched as well and the copy
    // is activated at the end.
    if (const Weak<ui::UIButton> button = invitation->GetComponentInChildren<ui::UIButton>(Inactive::Include))
    {
        button->receiver = Owner();
        // Found by name: it has to match the one registered in Describe.
        button->methodName = "ButtonAskOther";
        button->Owner()->SetActive(!signedIn);
    }
    list.AddToContent(ui::GetElement(*invitation));
    invitation->SetActive(true);
}

void HighscorePanel::ButtonAskOther()
{
    // Asked again on the click, as the player may have signed in since the cell was made.
    if (!Account()->HasValidCloudUser())
        ui::UIViewManager::Instance()->ShowView<PlayWithFriendsView>();
}

} // namespace fizzmere::popups

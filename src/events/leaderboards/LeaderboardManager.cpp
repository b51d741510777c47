/*
 * Keeps two records of leaderboard scores, this device's own bests and the cached lists from the
 * backend, and brings them together. Both are loaded from secured prefs at construction, and a
 * changed record is written back whole. A new best goes into the cached list and the local record,
 * then a routine sends unsent records one at a time until none is left, the user is gone or a send
 * fails. A change of user either starts that routine or empties the cached lists. A fetched list
 * replaces the cached one, after which an unsent local best is merged back in.
 */
#include "events/leaderboards/LeaderboardManager.h"

#include "accounts/account/IAccount.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/LeaderboardRecords.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/FiberCtrl.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

#include <algorithm>

namespace fizzmere::events {
namespace {

using cloud::RequestPriority;
using runtime::JsonSerializer;
using runtime::Log;
using runtime::VelmoraPlayerPrefs;

inline constexpr runtime::Category LogCategory{"Leaderboards"};

Ref<LeaderboardManager> instance;

// The stable sort keeps equal scores in their old order: an own 700 appended behind a friend's 700
// stays behind it and takes the later placement.
void SortBestFirst(std::vector<CloudScore>& scores)
{
    std::ranges::stable_sort(scores, std::ranges::greater{}, &CloudScore::score);
}

/// Each member of a stored record, keyed by its leaderboard. Members whose name is not a number, or whose value is
/// not of its kind, are skipped with a warning; the next write drops them.
template <class T>
std::map<int, T> ReadRecord(std::string_view name)
{
    std::map<int, T> read;
    const std::string text = VelmoraPlayerPrefs::GetSecuredString(name);
    if (text.empty())
        return read;
    const Ref<JsonMap> members = ParseJsonMap(text);
    if (!members)
    {
        Log::Warning(LogCategory, fmt::format("The record {} holds no object and reads as empty", name));
        return read;
    }
    for (const std::string& key : members->Keys())
    {
        const std::optional<int> leaderboard = TryParse<int>(key);
        // Declared outside the try block so that a failed conversion leaves it empty: the check
        // below then skips this entry, and the remaining ones still load.
        std::optional<T> value;
        try
        {
            value = JsonSerializer::HashtableToObject<T>(members->Get(key));
        }
        catch (const Error& error)
        {
            Log::Warning(LogCategory, fmt::format("The record {} has an unreadable entry: {}", name, error.what()));
        }
        if (leaderboard && value)
            read.insert_or_assign(*leaderboard, std::move(*value));
        else
            Log::Warning(LogCategory, fmt::format("The record {} skips its entry \"{}\"", name, key));
    }
    return read;
}

// Rewrites the whole record. JSON member names are text, so leaderboard 12 is stored under "12",
// which ReadRecord parses back into the number.
template <class T>
void WriteRecord(std::string_view name, const std::map<int, T>& values)
{
    const auto members = New<JsonMap>();
    for (const auto& [leaderboard, value] : values)
        members->Set(std::to_string(leaderboard), JsonSerializer::SerializeProperty(value));
    VelmoraPlayerPrefs::SetSecuredString(name, WriteJson(members));
}

} // namespace

void CloudScore::RegisterTypes(TypeModule& module)
{
    module.Add<CloudScore>("CloudScore")
        .Json("leaderboard", &CloudScore::leaderboard)
        .Json("score", &CloudScore::score)
        .Json("videoId", &CloudScore::videoId)
        .Json("userId", &CloudScore::userId);
}

Ref<LeaderboardManager> LeaderboardManager::CreateInstance(Ref<accounts::IAccount> account,
                                                           Ref<cloud::IRequestFactory> requestFactory)
{
    // Two managers would each write their own copy over the same prefs records, so a second one is
    // refused.
    if (instance)
        throw Error("The leaderboard manager exists already");
    instance = New<LeaderboardManager>(std::move(account), std::move(requestFactory));
    return instance;
}

const Ref<LeaderboardManager>& LeaderboardManager::Instance()
{
    return instance;
}

// The two load functions are static and touch no members, so they can run in the initializer list
// before the object is complete.
LeaderboardManager::LeaderboardManager(Ref<accounts::IAccount> account, Ref<cloud::IRequestFactory> requestFactory)
    : account(std::move(account)),
      requestFactory(std::move(requestFactory)),
      localScores(LoadLocalScores()),
      cachedCloudScores(LoadCachedCloudScores())
{
    // The parameter of the same name has been moved from by now, so this-> is needed to reach the
    // member.
    this->account->UserChanged.Subscribe(this, &LeaderboardManager::UserChangedHandler);
}

LeaderboardManager::~LeaderboardManager()
{
    // The account is shared and can outlive this object, so the handler must not stay subscribed.
    account->UserChanged.Unsubscribe(this, &LeaderboardManager::UserChangedHandler);
}

// A score must beat both known bests to be kept. With a local 300 and an own cached 900, a new 700
// changes neither score and sends nothing.
void LeaderboardManager::SubmitScore(int score, int leaderboard)
{
    // A leaderboard seen for the first time starts at 0, so only a score above 0 passes the next
    // check.
    LocalScore& local = localScores.try_emplace(leaderboard, LocalScore{.leaderboard = leaderboard}).first->second;
    if (local.score >= score)
        return;

    if (const auto user = account->GetCloudUser())
    {
        CloudScore* own = GetCachedCloudScore(user->cloudId, leaderboard);
        if (own && own->score >= score)
            return;
        if (own)
        {
            own->score = score;
            own->videoId = 0;
        }
        else
        {
            cachedCloudScores[leaderboard].push_back(
                {.leaderboard = leaderboard, .score = score, .userId = user->cloudId});
        }
        // Sorting moves entries, so own may point at a different one from here on.
        SortBestFirst(cachedCloudScores[leaderboard]);
        SaveCachedCloudScores();
    }

    local.score = score;
    // Cleared before the routine starts, since the routine looks for records with this flag unset.
    // If one is already running, the new start ends at once and the running loop can pick this
    // record up on a later pass.
    local.submittedToCloud = false;
    SaveLocalScores();
    StartSubmitting();
}

std::optional<LocalScore> LeaderboardManager::GetLocalScore(int leaderboard) const
{
    const auto local = localScores.find(leaderboard);
    return local == localScores.end() ? std::nullopt : std::optional(local->second);
}

// The cached entry can be the higher one, because SubmitScore leaves the local record alone when
// the cached score is not beaten. Local 300 and cached 900 give 900; with neither, the result is
// 0.
int LeaderboardManager::GetBestScore(int leaderboard) const
{
    const auto local = GetLocalScore(leaderboard);
    int best = local ? local->score : 0;
    if (const auto user = account->GetCloudUser())
        if (const CloudScore* own = FindCachedCloudScore(user->cloudId, leaderboard))
            best = std::max(best, own->score);
    return best;
}

const std::vector<CloudScore>* LeaderboardManager::GetCachedCloudScores(int leaderboard) const
{
    // The pointer leads into the map. A fetch replaces the list's contents and a lost user removes
    // the list, so it must not be held across a yield.
    const auto cached = cachedCloudScores.find(leaderboard);
    return cached == cachedCloudScores.end() ? nullptr : &cached->second;
}

int LeaderboardManager::GetPlacement(int leaderboard) const
{
    const std::vector<CloudScore>* scores = GetCachedCloudScores(leaderboard);
    if (!scores)
        return -1;
    // The position follows the stored order: with scores 900, 700 and 500 and the player at 700,
    // the index is 1 and the placement 2.
    const auto own = std::ranges::find_if(*scores, [this](const CloudScore& score) { return IsOwnScore(score); });
    return own == scores->end() ? -1 : static_cast<int>(own - scores->begin()) + 1;
}

int LeaderboardManager::GetNumberOfScores(int leaderboard) const
{
    // Without a valid user the cached list is ignored and the answer is 0 or 1. With one, a local
    // score and no list still give 1, and a list of five gives 5.
    const int localCount = localScores.contains(leaderboard) ? 1 : 0;
    if (!account->HasValidCloudUser())
        return localCount;
    const std::vector<CloudScore>* scores = GetCachedCloudScores(leaderboard);
    return std::max(localCount, scores ? static_cast<int>(scores->size()) : 0);
}

std::optional<CloudScore> LeaderboardManager::GetFirstFriendScoreBetterThan(int score, int leaderboard) const
{
    const std::vector<CloudScore>* scores = GetCachedCloudScores(leaderboard);
    if (!scores)
        return std::nullopt;
    // Takes the first match in list order, not the nearest score: with friends at 900 and then
    // 700, a score of 600 yields the 900.
    const auto better = std::ranges::find_if(
        *scores, [&](const CloudScore& entry) { return entry.score > score && !IsOwnScore(entry); });
    return better == scores->end() ? std::nullopt : std::optional(*better);
}

Routine LeaderboardManager::UpdateCachedCloudScoresCr(int leaderboard)
{
    if (!account->HasValidCloudUser())
        co_return;
    const auto request = requestFactory->CreateLeaderboardsGetRequest({leaderboard}, RequestPriority::Default);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    // A failed request leaves the cached lists as they were and raises no event.
    if (!response->WasSuccessful())
        co_return;

    if (const auto& lists = response->GetResult().scores)
        for (const auto& [key, received] : *lists)
        {
            const std::optional<int> number = TryParse<int>(key);
            if (!number)
            {
                Log::Warning(LogCategory, fmt::format("Leaderboard scores under \"{}\" are skipped", key));
                continue;
            }
            std::vector<CloudScore> scores;
            for (const cloud::LeaderboardScoreDTO& entry : received)
                scores.push_back({.leaderboard = *number, .score = entry.score, .userId = entry.userId});
            UpdateCachedScoresForLeaderboard(*number, std::move(scores));
        }
    // One write and one event cover all the lists received; both also happen when the response
    // carried none.
    SaveCachedCloudScores();
}

// Replaces the list, then keeps an unsent local best visible in it: a local 500 lifts a received
// own entry of 300 to 500, and a missing own entry is added. If nothing is merged, the list keeps
// the order in which it arrived.
void LeaderboardManager::UpdateCachedScoresForLeaderboard(int leaderboard, std::vector<CloudScore> scores)
{
    std::vector<CloudScore>& list = cachedCloudScores[leaderboard] = std::move(scores);
    const auto local = localScores.find(leaderboard);
    const auto user = account->GetCloudUser();
    if (local == localScores.end() || local->second.submittedToCloud || !user)
        return;

    const int best = local->second.score;
    if (CloudScore* own = GetCachedCloudScore(user->cloudId, leaderboard))
    {
        if (own->score >= best)
            return;
        own->score = best;
    }
    else
    {
        list.push_back({.leaderboard = leaderboard, .score = best, .userId = user->cloudId});
    }
    SortBestFirst(list);
}

void LeaderboardManager::StartSubmitting()
{
    if (account->HasValidCloudUser())
        FiberCtrl::Pool().Run(SubmitLocalScoresCr());
}

Routine LeaderboardManager::SubmitLocalScoresCr()
{
    if (submitLocalScoresInProgress)
        co_return;
    submitLocalScoresInProgress = true;
    // Registered only past the check above, so a routine turned away there does not clear the flag
    // of the one still running.
    co_yield Fiber::OnExit{[this] { submitLocalScoresInProgress = false; }};
    co_yield SubmitLocalScoresInternal();
}

Routine LeaderboardManager::SubmitLocalScoresInternal()
{
    // Asked anew on each pass, since the user can change during a request.
    while (account->HasValidCloudUser())
    {
        const LocalScore* unsubmitted = GetUnsubmittedLocalScore();
        if (!unsubmitted)
            co_return;
        // Both values are copied before the yield, because SubmitScore can raise the record while
        // the request is under way.
        const int leaderboard = unsubmitted->leaderboard;
        const int sent = unsubmitted->score;
        const auto request = requestFactory->CreateLeaderboardsSubmitRequest(
            {cloud::LeaderboardSubmitDTO{.score = sent, .leaderboard = leaderboard}}, RequestPriority::Default);
        co_yield request->Execute();

        const auto response = request->GetResponse();
        if (!response->WasSuccessful())
        {
            // The score stays unsubmitted and goes with the next start of the loop.
            Log::Info(LogCategory, fmt::format("A leaderboard score could not be sent: {}", response->GetErrorInfo()));
            co_return;
        }

        // Only raises an entry that is already cached; an answer without a user id, or with a
        // score that is not higher, changes nothing here.
        if (const auto& result = response->GetResult().score; result && result->userId)
            if (CloudScore* cached = GetCachedCloudScore(*result->userId, result->leaderboard);
                cached && cached->score < result->score)
            {
                cached->score = result->score;
                SaveCachedCloudScores();
            }

        // The record may have been raised while the request was under way; then it goes in the next pass.
        const auto local = localScores.find(leaderboard);
        // With 500 sent and the record now at 700, the flag stays unset and the next pass sends
        // 700.
        if (local != localScores.end() && local->second.score == sent)
        {
            local->second.submittedToCloud = true;
            SaveLocalScores();
        }
    }
}

// Without a valid user the cached lists are dropped from memory and prefs, while the local scores
// stay and can be sent after a later sign-in.
void LeaderboardManager::UserChangedHandler(const std::optional<accounts::CloudUser>& user)
{
    if (user && account->HasValidCloudUser())
    {
        StartSubmitting();
        return;
    }
    cachedCloudScores.clear();
    SaveCachedCloudScores();
}

const CloudScore* LeaderboardManager::FindCachedCloudScore(const std::string& userId, int leaderboard) const
{
    const std::vector<CloudScore>* scores = GetCachedCloudScores(leaderboard);
    if (!scores)
        return nullptr;
    // Entries without a user id never match, as an empty optional differs from one that holds a
    // value.
    const auto entry = std::ranges::find(*scores, std::optional(userId), &CloudScore::userId);
    return entry == scores->end() ? nullptr : &*entry;
}

CloudScore* LeaderboardManager::GetCachedCloudScore(const std::string& userId, int leaderboard)
{
    // The cast is valid because this method is not const, so the map behind the pointer is
    // mutable.
    return const_cast<CloudScore*>(FindCachedCloudScore(userId, leaderboard));
}

bool LeaderboardManager::IsOwnScore(const CloudScore& score) const
{
    // Without a cloud user no entry counts as the player's own, so GetPlacement gives -1.
    const auto user = account->GetCloudUser();
    return user && score.userId == user->cloudId;
}

// The map is ordered by leaderboard number, so the lowest unsent one goes first. Null ends the
// submit loop.
LocalScore* LeaderboardManager::GetUnsubmittedLocalScore()
{
    const auto unsubmitted =
        std::ranges::find(localScores, false, [](const auto& entry) { return entry.second.submittedToCloud; });
    return unsubmitted == localScores.end() ? nullptr : &unsubmitted->second;
}

void LeaderboardManager::SaveLocalScores() const
{
    WriteRecord(PrefsLocalScores, localScores);
}

void LeaderboardManager::SaveCachedCloudScores()
{
    WriteRecord(PrefsCachedCloudScores, cachedCloudScores);
    CachedCloudScoresChanged.Raise();
}

std::map<int, LocalScore> LeaderboardManager::LoadLocalScores()
{
    return ReadRecord<LocalScore>(PrefsLocalScores);
}

std::map<int, std::vector<CloudScore>> LeaderboardManager::LoadCachedCloudScores()
{
    return ReadRecord<std::vector<CloudScore>>(PrefsCachedCloudScores);
}

} // namespace fizzmere::events

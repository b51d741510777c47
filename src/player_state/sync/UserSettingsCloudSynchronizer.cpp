/*
 * Brings the local settings and the backend's document together in one routine at a time, which
 * picks a first download, a patch or a session download by whether a cloud copy and local changes
 * exist. Each answer passes through a check of its owner before it is adopted or merged. Patches
 * and first uploads are written to local storage before they are sent, so that a later run can
 * recognize its own work in a document whose answer was lost. The stored user id outlives a logout
 * and decides whether a login must ask the player which progress to keep.
 */
#include "player_state/sync/UserSettingsCloudSynchronizer.h"

#include "accounts/account/IAccount.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/types/TypeRegistry.h"
#include "engine/EngineLog.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/settings/LogCategory.h"
#include "player_state/sync/CompatibilityHandler.h"
#include "player_state/sync/IUserSettingsProvider.h"
#include "runtime/prefs/LocalStorage.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/tools/EngineApplication.h"

#include <fmt/format.h>

namespace fizzmere::player_state {

using cloud::RequestPriority;
using cloud::ReturnCode;
using cloud::UserSettingsDTO;
using runtime::Log;

namespace {

using Response = cloud::CloudResponse<cloud::UserSettingsResult>;

// Written whenever a document is adopted or merged, so it names the owner of the last document
// taken.
struct UserStoreData
{
    /// The user whom the local settings belong to. A logout leaves it, so that the next login can be compared with it.
    std::optional<std::string> attachedUserId;
};

struct LoginSwitchUserEvent
{
    analytics::RequiredParam<std::string> newUserId;
};

// Logged after the logout that a Cancel leads to, so its id is that of the user who was turned
// down, not of the one still attached.
struct LoginCancelSwitchUserEvent
{
    analytics::RequiredParam<std::string> newUserId;
};

auto UserStore()
{
    return runtime::SignedRecord<UserStoreData>("UserSettings", "Store");
}

// With no user attached yet the answer is false, so a first login on a device asks nothing. With
// "a" attached, both "b" and a missing id count as another user.
bool IsAttachedToAnotherUser(const std::optional<std::string>& userId)
{
    const std::optional<std::string> attached = UserStore()->Load().attachedUserId;
    return attached && attached != userId;
}

/// The last patch sent whose answer has not come: the backend may have applied it all the same, as when the game
/// closed while the answer was on its way.
Ref<runtime::PlayerPrefsSignedString> UnansweredPatch()
{
    return New<runtime::PlayerPrefsSignedString>("UserSettings", "UnansweredPatch");
}

/// The value at a patch's path, such as "privateSettings.in.it.Coin"; null when there is none.
const Any* ValueAt(const UserSettingsDTO& document, std::string_view path)
{
    // For "privateSettings.in.it.Coin" the first dot is at 15: the half is "privateSettings" and
    // the rest, "in.it.Coin", is walked as "in", "it" and "Coin".
    const std::size_t dot = path.find('.');
    const std::string_view half = path.substr(0, dot);
    // A path that starts with neither half gives a null map, so the loop is never entered and the
    // result is null.
    Ref<JsonMap> map = half == "privateSettings"  ? document.privateSettings
                       : half == "publicSettings" ? document.publicSettings
                                                  : nullptr;
    for (path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1); map;)
    {
        const std::size_t next = path.find('.');
        const Any* value = map->Find(path.substr(0, next));
        // The last part's value is returned whatever its kind. A missing part ends the search
        // early.
        if (!value || next == std::string_view::npos)
            return value;
        // A value in the middle of the path that is not a map turns this null, which ends the
        // loop.
        map = AsJsonMap(*value);
        path = path.substr(next + 1);
    }
    return nullptr;
}

/// Whether the newer document is the one that the unanswered patch made of the stored copy: one version on, with every
/// value that the patch set and none that it removed. Merging it then would count the patch's gains twice.
bool IsMadeByThePatch(const UserSettingsDTO& newer, int storedVersion, const JsonMap& patch)
{
    // With a stored copy at version 7, the patch must have been made from 7 and the newer document
    // must be 8. At 9 something else has been written as well, so the document has to be merged. A
    // patch without a version reads as -1.
    if (patch.GetInt("version", -1) != storedVersion || newer.version != storedVersion + 1)
        return false;
    const Ref<JsonMap> set = patch.GetMap("set"), unset = patch.GetMap("unset");
    if (!set || !unset)
        return false;
    for (const auto& [path, value] : *set)
        if (const Any* held = ValueAt(newer, path); !held || !JsonEquals(*held, value))
            return false;
    return std::ranges::none_of(unset->Keys(), [&](const std::string& path) { return ValueAt(newer, path); });
}

/// The halves of the last first upload whose answer has not come, with the user's id: the backend may hold them all
/// the same, as when the game closed while the answer was on its way.
Ref<runtime::PlayerPrefsSignedString> UnansweredCreation()
{
    return New<runtime::PlayerPrefsSignedString>("UserSettings", "UnansweredCreation");
}

/// Whether the document is exactly the one that the unanswered first upload made. Merging it then, without a copy of
/// its own to compare with, would give back what the player has spent since.
bool IsMadeByTheCreation(const UserSettingsDTO& document, const JsonMap& creation)
{
    // Create stores an empty id when there is no user, and a document without an id is compared as
    // empty too, so the two match.
    if (creation.GetString("userId") != document.userId.value_or(""))
        return false;
    // Both halves are compared whole. A single value changed since the upload makes this false,
    // and the caller then merges.
    const Any sent = creation.Get("privateSettings"), sentPublic = creation.Get("publicSettings");
    return AsJsonMap(sent) && AsJsonMap(sentPublic) && JsonEquals(sent, Any(document.privateSettings)) &&
           JsonEquals(sentPublic, Any(document.publicSettings));
}

} // namespace

/// Nothing after a failure, after a success that brought none, and when the document is another player's.
std::optional<UserSettingsDTO> UserSettingsCloudSynchronizer::DocumentOf(const Response& response) const
{
    return response.WasSuccessful() ? OwnDocumentOf(response) : std::nullopt;
}

/// Nothing when the document is another player's: the backend has mixed up its answers, and taking that player's
/// progress would cost the player their own.
std::optional<UserSettingsDTO> UserSettingsCloudSynchronizer::OwnDocumentOf(const Response& response) const
{
    // The result is read without asking for success, because a NotLatestVersion refusal carries
    // the newer document that Patch needs.
    std::optional<UserSettingsDTO> document = response.GetResult().userSettings;
    if (!document)
        return std::nullopt;
    const std::optional<accounts::CloudUser> user = services.account->GetCloudUser();
    // The check needs both ids; when either is unknown, the document is accepted.
    if (user && document->userId && *document->userId != user->cloudId)
    {
        EngineLog::Warning(fmt::format("The backend answered with the settings of user {} instead of {}'s. "
                                       "They are ignored.",
                                       *document->userId, user->cloudId));
        return std::nullopt;
    }
    return document;
}

namespace {

// Runs as a fiber of its own, so the second of waiting leaves its starter time to finish its last
// steps before the app quits.
Routine QuitShortly(Ref<runtime::IEngineApplication> application)
{
    co_yield FiberHelper::WaitForRealtime(1);
    application->Quit();
}

} // namespace

// Only logs; Patch reads the same response again to decide what to do.
void UserSettingsCloudSynchronizer::LogPatchOutcome(const Response& response) const
{
    if (DocumentOf(response))
        Log::Info(UserSettingsLog, "Received latest version of cloud settings.");
    else if (response.GetReturnCode() == ReturnCode::NotLatestVersion)
        Log::Info(UserSettingsLog, "Did not have most recent version of cloud settings");
    else
        Log::Info(UserSettingsLog, "Failed patching cloud settings. Return code " + NameOf(response.GetReturnCode()));
}

UserSettingsCloudSynchronizer::UserSettingsCloudSynchronizer(Services dependencies) : services(std::move(dependencies))
{
    services.account->LoggedIn.Subscribe(this, [this] { services.settings->SyncUserSettings(); });
    services.account->UserChanged.Subscribe(this, &UserSettingsCloudSynchronizer::OnUserChanged);
}

// Dropping the cloud copy sends the next Synchronize down the path of a first download, the one
// place where the player is asked about a switch of users. Patching with the old copy would
// instead send one user's changes against another's document. A logout, or a login as the attached
// user, keeps the copy.
void UserSettingsCloudSynchronizer::OnUserChanged(const std::optional<accounts::CloudUser>& user)
{
    if (!user || user->cloudId.empty() || !IsAttachedToAnotherUser(user->cloudId))
        return;
    services.settings->SetCloudCopy(std::nullopt);
    runtime::VelmoraPlayerPrefs::Save();
}

Routine UserSettingsCloudSynchronizer::Synchronize(Ref<EnumeratorResult<bool>> result)
{
    // Stays false unless one of the branches below takes a document, so callers that were blocked
    // or only waited also see false.
    result->value = false;
    // A second caller sends nothing of its own. It waits frame by frame until the running
    // synchronization ends, and then returns.
    if (syncInProgress)
    {
        while (syncInProgress)
            co_yield NextFrame;
        co_return;
    }
    if (!services.compatibility->GetCompatibilityStatus().IsSynchronizationEnabled())
    {
        Log::Warning(UserSettingsLog, "Syncing is blocked");
        co_return;
    }

    syncInProgress = true;
    // Cleared by an exit handler rather than by a last line, since a nested routine can throw. A
    // flag left set would keep later callers waiting in the loop above for good.
    co_yield Fiber::OnExit{[this] { syncInProgress = false; }};
    co_yield NextFrame;

    // The order matters: a patch takes its version from the cloud copy, so without one only a
    // download is possible. Local changes go before the session's download, because a refused
    // patch brings the newer document anyway.
    if (!services.settings->CloudCopy())
        co_yield DownloadForTheFirstTime(result);
    else if (services.settings->AnyLocalChanges())
        co_yield Patch(result);
    else if (!hasDownloadedUserSettingsThisSession)
        co_yield DownloadForThisSession(result);

    if (result->value)
        SettingsSynced.Raise();
}

// Needs a cloud copy, whose version tells the backend what the changes are based on. It reads the
// changes anew on each call, so a retry holds what is left after the copy was replaced or merged.
UserSettingsCloudSynchronizer::Request UserSettingsCloudSynchronizer::MakePatchRequest() const
{
    const UserSettingsManager::Changes changes = services.settings->GetChanges();
    Log::Info(UserSettingsLog, [&] { return "PATCH SET: " + WriteJson(changes.valuesToSet, true); });
    Log::Info(UserSettingsLog, [&] { return "PATCH UNSET: " + WriteJson(changes.valuesToUnset, true); });
    const int version = services.settings->CloudCopy()->version;
    // Saved before the request is sent: if the game closes before the answer, the next Patch can
    // still tell whether the document it meets is the result of this one.
    UnansweredPatch()->Save(
        WriteJson(JsonMap::Of({{"version", version}, {"set", changes.valuesToSet}, {"unset", changes.valuesToUnset}})));
    return services.requests->CreateUserSettingsPathRequest({version, changes.valuesToSet, changes.valuesToUnset},
                                                            RequestPriority::Default);
}

Routine UserSettingsCloudSynchronizer::Patch(Ref<EnumeratorResult<bool>> result)
{
    // Must be loaded before MakePatchRequest, which overwrites the stored patch with the new one.
    const Ref<JsonMap> unanswered = ParseJsonMap(UnansweredPatch()->Load());
    // Kept from before the send, because IsMadeByThePatch compares against the copy that the
    // refused patch was based on.
    const int storedVersion = services.settings->CloudCopy()->version;
    Request request = MakePatchRequest();
    co_yield Send(request);

    const std::optional<UserSettingsDTO> newer = OwnDocumentOf(*request->GetResponse());
    if (request->GetResponse()->GetReturnCode() == ReturnCode::NotLatestVersion && newer)
    {
        // Say the copy holds 100 coins at version 7, and a patch to 130 was applied but its answer
        // was lost. The player earns 10 more, the next patch is refused, and the cloud shows 130
        // at version 8. Merging the local gain of 40 would give 170; taking the document leaves
        // 130 to 140 to be patched.
        if (unanswered && IsMadeByThePatch(*newer, storedVersion, *unanswered))
        {
            Log::Info(UserSettingsLog,
                      "The last patch had reached the cloud. Taking its document and patching the rest.");
            services.settings->SetCloudCopy(*newer);
        }
        else
        {
            Log::Info(UserSettingsLog, "Local data too old. Merging new data and retrying patch.");
            services.settings->MergeLocalWithData(*newer);
        }
        // There is one retry only. If it is refused as well, the local changes wait for a later
        // synchronization.
        request = MakePatchRequest();
        co_yield Send(request);
    }

    if (const auto document = DocumentOf(*request->GetResponse()))
    {
        Adopt(*document);
        result->value = true;
    }
    // Judges the last answer, which is the retry's when there was one.
    services.compatibility->UpdateState(*request->GetResponse());
}

Routine UserSettingsCloudSynchronizer::Send(Request request)
{
    co_yield request->Execute();
    const Response& response = *request->GetResponse();
    LogPatchOutcome(response);
    // Either answer says what became of the patch; any other leaves it unknown.
    if (response.WasSuccessful() || response.GetReturnCode() == ReturnCode::NotLatestVersion)
        UnansweredPatch()->Save("");
}

// The session counts as downloaded only once the player's own document has come, so after a
// failure or a foreign document a later synchronization tries again.
Routine UserSettingsCloudSynchronizer::Download(Request request)
{
    co_yield request->Execute();
    const Ref<Response> response = request->GetResponse();
    // The three cases are a usable document, a success with an empty cloud, and the rest. A
    // foreign document falls into the last one although its return code is a success.
    if (DocumentOf(*response))
        hasDownloadedUserSettingsThisSession = true;
    else if (response->WasSuccessful() && !response->GetResult().userSettings)
        Log::Info(UserSettingsLog, "No data in cloud, creating...");
    else
        Log::Info(UserSettingsLog, fmt::format("Failed downloading cloud data. Return code {}, Error info: {}",
                                               NameOf(response->GetReturnCode()), response->GetErrorInfo()));
}

// Without a cloud copy there is nothing to tell local gains from old values, so the document is
// taken in one of three ways: by the player's choice, as the device's own upload, or by a merge.
Routine UserSettingsCloudSynchronizer::DownloadForTheFirstTime(Ref<EnumeratorResult<bool>> result)
{
    Log::Info(UserSettingsLog, "No cached cloud data, downloading first time data...");
    const Request request = services.requests->CreateUserSettingsGetRequest({}, RequestPriority::Default);
    co_yield Download(request);

    if (const auto document = DocumentOf(*request->GetResponse()))
    {
        const Ref<runtime::PlayerPrefsSignedString> unanswered = UnansweredCreation();
        const Ref<JsonMap> creation = ParseJsonMap(unanswered->Load());
        // Asked first, since neither a merge nor an adoption may mix the progress of two users
        // without the player's choice.
        if (IsAttachedToAnotherUser(document->userId))
            co_yield HandleSwitchingUser(*document);
        else if (creation && IsMadeByTheCreation(*document, *creation))
        {
            Log::Info(UserSettingsLog, "The first upload had reached the cloud. Taking its document.");
            Adopt(*document);
        }
        else
            Merge(*document);
        // A document has come, so the question of the earlier upload is settled whichever branch
        // was taken. A record kept longer could be matched against a later document.
        if (creation)
            unanswered->Save("");
        result->value = true;
    }
    else if (request->GetResponse()->WasSuccessful() && !request->GetResponse()->GetResult().userSettings)
    {
        // Only a success without any document leads here. After a failure, or when the document is
        // another player's, nothing is uploaded.
        Log::Info(UserSettingsLog, "Data for this user does not yet exist in the cloud, creating data in cloud");
        co_yield Create();
    }
    services.compatibility->UpdateState(*request->GetResponse());
}

Routine UserSettingsCloudSynchronizer::DownloadForThisSession(Ref<EnumeratorResult<bool>> result)
{
    Log::Info(UserSettingsLog, "Downloading cloud data for this session...");
    const Request request = services.requests->CreateUserSettingsGetRequest({}, RequestPriority::Default);
    co_yield Download(request);

    if (const auto document = DocumentOf(*request->GetResponse()))
    {
        // Merged rather than adopted, because the local state may have moved on while the request
        // was under way.
        Merge(*document);
        result->value = true;
    }
}

// Uploads both halves as they are now. The same tables go into the stored record and the request,
// so a later comparison sees exactly what was sent.
Routine UserSettingsCloudSynchronizer::Create()
{
    const SettingsTables local = services.settings->UserSettingsToHashTable();
    const std::optional<accounts::CloudUser> user = services.account->GetCloudUser();
    const Ref<JsonMap> creation = local.ToJson();
    // The id lets IsMadeByTheCreation refuse a record that was left by another user's upload.
    creation->Set("userId", user ? user->cloudId : "");
    // Has to come before the request, or a game closed during the upload would leave no trace of
    // it.
    UnansweredCreation()->Save(WriteJson(creation));
    const Request request = services.requests->CreateUserSettingsCreateRequest(
        {UserSettingsDTO{.privateSettings = local.privateSettings, .publicSettings = local.publicSettings}},
        RequestPriority::Default);
    co_yield request->Execute();

    const Ref<Response> response = request->GetResponse();
    // A success settles the upload even when it brings no usable document. After a failure the
    // record stays, since the backend may have stored the halves all the same.
    if (response->WasSuccessful())
        UnansweredCreation()->Save("");
    if (const auto document = DocumentOf(*response))
    {
        Log::Info(UserSettingsLog, "Successfully created user settings in the cloud.");
        Adopt(*document);
        co_return;
    }
    Log::Info(UserSettingsLog, fmt::format("Failed creating user settings in the cloud. Return code {}, Error Info: {}",
                                           NameOf(response->GetReturnCode()), response->GetErrorInfo()));
}

// The document is taken by value, so that the routine's own frame holds it while the player
// decides.
Routine UserSettingsCloudSynchronizer::HandleSwitchingUser(UserSettingsDTO document)
{
    const auto pick = New<EnumeratorResult<LoginPickResult>>();
    co_yield services.provider->ChooseUserSettingsForUserSwitch(
        services.settings->UserSettingsToHashTable().privateSettings, document.privateSettings, pick);

    // Checked before anything is changed: a value outside the two would otherwise pass the Cancel
    // test and replace the local progress.
    if (pick->value != LoginPickResult::Cancel && pick->value != LoginPickResult::Continue)
        throw Error(ErrorKind::Argument,
                    fmt::format("The player's pick {} is neither Cancel nor Continue", static_cast<int>(pick->value)));
    // Cancel leaves the local settings and the attached user as they were and logs out on this
    // device only, so the next login as this user brings the question again.
    if (pick->value == LoginPickResult::Cancel)
    {
        co_yield services.account->DoLogout(New<EnumeratorResult<bool>>(),
                                            {.silentLogout = true, .logoutEverywhere = false});
        services.analytics->LogEvent(LoginCancelSwitchUserEvent{document.userId.value_or("")});
        co_return;
    }

    // Comes before Adopt, which expects the local state to be in the document already and then
    // saves it. In the other order the old user's progress would be saved beside the new user's
    // cloud copy.
    services.settings->ReplaceParts({document.privateSettings, document.publicSettings});
    Adopt(document);

    // What the modules have derived from the old user's state is only rebuilt by a restart.
    co_yield services.provider->ShowApplicationQuitView();
    // Started on the pool instead of being awaited, so that the event below is logged before the
    // app quits.
    FiberCtrl::Pool().Run(QuitShortly(services.application));
    services.analytics->LogEvent(LoginSwitchUserEvent{document.userId.value_or("")});
}

// Afterwards the cloud copy, the attached user and the saved local settings all stem from the same
// document.
void UserSettingsCloudSynchronizer::Adopt(const UserSettingsDTO& document)
{
    services.settings->SetCloudCopy(document);
    UserStore()->Save({document.userId});

    // Stored halves that are older than the stored cloud copy would undo these changes after a restart.
    services.settings->SaveLocalSettings();
}

// Unlike Adopt, this is for a document that may lack local changes. It attaches the document's
// user as well, so that a later login is compared with the right one.
void UserSettingsCloudSynchronizer::Merge(const UserSettingsDTO& document)
{
    services.settings->MergeLocalWithData(document);
    UserStore()->Save({document.userId});
}

void UserSettingsCloudSynchronizer::RegisterTypes(TypeModule& module)
{
    // The JSON key is part of the records on devices. If it changed, the attached user would be
    // read as missing, and a login as someone else would be merged without asking.
    module.Add<UserStoreData>("VelmoraModules.UserSettings.UserStoreData")
        .Json("attachedUserId", &UserStoreData::attachedUserId);
    module.Add<LoginSwitchUserEvent>("VelmoraModules.UserSettings.LoginSwitchUserEvent")
        .Attributes(analytics::EventAttribute{"loginSwitchUser"}, analytics::EventCategoryAttribute{"UserSettings"},
                    analytics::EventDescriptionAttribute{"Logged after user logged in to another user than previously "
                                                         "logged into, and chose to continue the login flow."})
        .Field("NewUserId", &LoginSwitchUserEvent::newUserId,
               analytics::EventPropertyDescriptionAttribute{"The id of the newly logged in user"});
    // Mirrors the event above for the other pick, so each completed choice is logged under exactly
    // one of the two names.
    module.Add<LoginCancelSwitchUserEvent>("VelmoraModules.UserSettings.LoginCancelSwitchUserEvent")
        .Attributes(analytics::EventAttribute{"loginCancelSwitchUser"},
                    analytics::EventCategoryAttribute{"UserSettings"},
                    analytics::EventDescriptionAttribute{"Logged after user logged in to another user than previously "
                                                         "logged into, and chose to cancel the login flow."})
        .Field("NewUserId", &LoginCancelSwitchUserEvent::newUserId,
               analytics::EventPropertyDescriptionAttribute{"The id of the user that was not logged in to"});
}

} // namespace fizzmere::player_state

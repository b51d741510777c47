// The users' settings documents on the stand-in service: getting, creating and patching them by version, the edits
// that another device makes, and the version that it may require of the game.

#include "core/text/Text.h"
#include "tests/support/StandInBackend.h"
#include "tests/support/StandInBackendCommon.h"
#include "tests/support/StandInFailure.h"

#include <span>

namespace fizzmere {

using namespace StandInBackendCommon;

namespace StandInBackendCommon {

// The halves are deep copies, so a later change to the request's body does not reach the stored
// settings.
Ref<JsonMap> NewSettings(const std::string& userId, const JsonMap& halves, int version)
{
    return JsonMap::Of({{"_id", "settings-" + userId},
                        {"userId", userId},
                        {"version", version},
                        {"privateSettings", DeepCopyJson(MapIn(halves, "privateSettings"))},
                        {"publicSettings", DeepCopyJson(MapIn(halves, "publicSettings"))}});
}

} // namespace StandInBackendCommon

namespace {

/// The map that holds the last key of a dotted path, which is made on the way, and that key.
std::pair<Ref<JsonMap>, std::string> Locate(Ref<JsonMap> map, std::string_view path)
{
    // For "a.b.c" the keys are a, b and c: the walk goes through a and b, and the answer is the
    // map at a.b with the key "c". A path without a dot gives back the map that came in.
    const std::vector<std::string> keys = Split(path, '.');
    for (const std::string& key : std::span(keys).first(keys.size() - 1))
    {
        const Ref<JsonMap> child = MapIn(*map, key);
        // Putting the child back under its key ties it to the document, so what the caller writes
        // through the returned map lands there.
        map->Set(key, child);
        map = child;
    }
    return {map, keys.back()};
}

} // namespace

Ref<JsonMap> StandInBackend::UserSettings(const std::string& userId) const
{
    const std::lock_guard lock(mutex);
    return AsJsonMap(DeepCopyJson(users.at(userId).settings));
}

// An edit raises the version by one, so a patch based on the version before it gets -8 from
// PatchSettings. Settings that were missing start at 0 and come out as version 1, the number that
// CreateSettings gives. An unknown user id makes at() throw.
void StandInBackend::EditUserSettings(const std::string& userId, const std::function<void(JsonMap&)>& edit)
{
    const std::lock_guard lock(mutex);
    Ref<JsonMap>& settings = users.at(userId).settings;
    if (!settings)
        settings = NewSettings(userId, *New<JsonMap>(), 0);
    edit(*settings);
    settings->Set("version", settings->GetInt("version") + 1);
}

void StandInBackend::RequireVersion(std::optional<std::string> version, std::optional<DateTime> from)
{
    const std::lock_guard lock(mutex);
    minCompatibleVersion = std::move(version);
    versionRequiredFrom = from;
}

// A user without settings gets an answer without "userSettings", not a failure; PatchSettings
// answers -404 in that case.
Ref<JsonMap> StandInBackend::GetSettings(const Call& call)
{
    const Ref<JsonMap> settings = UserSettings(call.Context()->GetString("userId"));
    return settings ? JsonMap::Of({{"userSettings", settings}}) : New<JsonMap>();
}

// Replaces any settings that the user had and starts again at version 1.
Ref<JsonMap> StandInBackend::CreateSettings(const Call& call)
{
    const std::string userId = call.Context()->GetString("userId");
    users[userId].settings = NewSettings(userId, *MapIn(*call.body, "userSettings"), 1);
    return GetSettings(call);
}

Ref<JsonMap> StandInBackend::PatchSettings(const Call& call)
{
    const Ref<JsonMap> settings = users[call.Context()->GetString("userId")].settings;
    if (!settings)
        return StandInFailure(-404, "The user has no settings");

    // With the document at version 4, a patch sent for 4 goes through and leaves 5. A second patch
    // sent for 4 is then refused, and the answer carries the current document.
    if (call.body->GetInt("version") != settings->GetInt("version"))
        return JsonMap::Of({{"returnCode", -8}, {"userSettings", settings}});

    const Ref<JsonMap> set = MapIn(*call.body, "set");
    for (const auto& [path, value] : *set)
    {
        const auto [map, key] = Locate(settings, path);
        map->Set(key, DeepCopyJson(value));
    }
    // Removals come after the writes, so a path named in both "set" and "unset" ends up absent.
    for (const std::string& path : MapIn(*call.body, "unset")->Keys())
    {
        const auto [map, key] = Locate(settings, path);
        map->Remove(key);
    }
    // Raised once for the whole patch, however many paths it names.
    settings->Set("version", settings->GetInt("version") + 1);
    return GetSettings(call);
}

} // namespace fizzmere

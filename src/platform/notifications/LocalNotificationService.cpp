/*
 * Plays the phone's notification service. The entries are held in memory, and each change writes
 * the whole list to the key-value store, from which the constructor reads it back. A frame step
 * shows what has come due and reports it to the app's callback, while a tap, asked for through
 * OpenWith, is carried out when the app next asks for the last intent. Shown entries stay in the
 * list until they are cancelled or a tap removes them.
 */
#include "platform/notifications/LocalNotificationService.h"

#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "platform/notifications/NotificationDisplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace fizzmere::platform {

namespace {

constexpr std::string_view EntriesKey = "LocalNotificationService.Notifications";
constexpr std::string_view LastIdKey = "LocalNotificationService.LastId";

// Kept outside the service, so that OpenWith can leave an id without constructing the service and
// so showing what is due.
std::optional<std::string>& PendingOpening()
{
    static std::optional<std::string> notificationId;
    return notificationId;
}

// The keys must match those that Decode reads. The fire time goes as text, which keeps all its
// digits; a 64-bit count above 2^53 may not survive as a double.
Ref<JsonMap> Encode(const LocalNotificationService::Entry& entry)
{
    const LocalNotificationRecord& notification = entry.notification;
    return JsonMap::Of({{"id", entry.id},
                        {"channel", entry.channelId},
                        {"shown", entry.shown},
                        {"title", notification.title},
                        {"text", notification.text},
                        {"smallIcon", notification.smallIcon},
                        {"largeIcon", notification.largeIcon},
                        {"fireTime", std::to_string(notification.fireTime.Ticks())},
                        {"intentData", notification.intentData},
                        {"number", notification.number},
                        {"autoCancel", notification.shouldAutoCancel},
                        {"showTimestamp", notification.showTimestamp}});
}

std::optional<LocalNotificationService::Entry> Decode(const JsonMap& map)
{
    const std::string ticksText = map.GetString("fireTime");
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(ticksText.data(), ticksText.data() + ticksText.size(), ticks);
    // The whole text must be a number within the range of DateTime, so an empty text, "12x" and
    // "-1" are all refused before a date is made from them.
    if (error != std::errc() || end != ticksText.data() + ticksText.size() || ticks < 0 ||
        ticks > DateTime::MaxValue().Ticks())
        return std::nullopt;
    return LocalNotificationService::Entry{
        .id = map.GetInt("id"),
        .channelId = map.GetString("channel"),
        .notification = {.title = map.GetString("title"),
                         .text = map.GetString("text"),
                         .smallIcon = map.GetString("smallIcon"),
                         .largeIcon = map.GetString("largeIcon"),
                         .fireTime = DateTime::FromTicks(ticks, DateTimeKind::Utc),
                         .intentData = map.GetString("intentData"),
                         .number = map.GetInt("number"),
                         .shouldAutoCancel = map.GetBool("autoCancel"),
                         .showTimestamp = map.GetBool("showTimestamp")},
        .shown = map.GetBool("shown"),
    };
}

} // namespace

/// A phone loses no alarm to one bad entry.
std::vector<LocalNotificationService::Entry> LocalNotificationService::ReadEntries(const std::string& text)
{
    std::vector<Entry> entries;
    const Ref<JsonList> list = AsJsonList(ParseJson(text));
    if (!list)
    {
        EngineLog::Warning("The local notifications kept by the phone do not decode, and start empty");
        return entries;
    }
    for (const Any& item : *list)
    {
        const Ref<JsonMap> map = AsJsonMap(item);
        if (const auto entry = map ? Decode(*map) : std::nullopt)
            entries.push_back(*entry);
        else
            EngineLog::Warning("A local notification kept by the phone does not decode, and is dropped");
    }
    return entries;
}

LocalNotificationService& LocalNotificationService::Instance()
{
    static LocalNotificationService service;
    return service;
}

void LocalNotificationService::OpenWith(std::string notificationId)
{
    PendingOpening() = std::move(notificationId);
}

LocalNotificationService::LocalNotificationService() : entries(ReadEntries(KeyValueStore::GetString(EntriesKey, "[]")))
{
    // What came due while the game was not running is shown without a report, as no callback can
    // be set yet. It runs on this object directly: calling Instance() here would enter the
    // initialization of its static a second time. The frame step may use Instance(), as it is
    // called later.
    ShowDue(false);
    Engine::AddFrameStep(FramePhase::Input, [] { Instance().ShowDue(true); });
}

void LocalNotificationService::RegisterNotificationChannel(NotificationChannel channel)
{
    // Registering an id again replaces the channel in place, so each id stands in the list once.
    const auto found = std::ranges::find(channels, channel.id, &NotificationChannel::id);
    if (found != channels.end())
        *found = std::move(channel);
    else
        channels.push_back(std::move(channel));
}

const NotificationChannel* LocalNotificationService::Channel(std::string_view id) const
{
    const auto found = std::ranges::find(channels, id, &NotificationChannel::id);
    // The pointer leads into the service's own list, so it should not be kept past the next
    // registration.
    return found == channels.end() ? nullptr : &*found;
}

int LocalNotificationService::SendNotification(LocalNotificationRecord notification, const std::string& channelId)
{
    // Wraps on purpose after two thousand million notifications, past the ids that are still in use.
    const int id = static_cast<int>(static_cast<std::uint32_t>(KeyValueStore::GetInt(LastIdKey)) + 1u);
    // The counter is stored apart from the entries, so cancelling a notification does not free its
    // id for the next one. The unsigned step takes 2147483647 to -2147483648, where a signed one
    // would overflow.
    KeyValueStore::SetInt(LastIdKey, id);
    entries.push_back({id, channelId, std::move(notification), false});
    Store();
    return id;
}

void LocalNotificationService::UpdateScheduledNotification(int id, LocalNotificationRecord notification,
                                                           const std::string& channelId)
{
    // An id that is no longer in the list is ignored, not added. One that is found becomes unshown
    // again, so a notification that was already shown appears once more at its new time.
    const auto found = std::ranges::find(entries, id, &Entry::id);
    if (found == entries.end())
        return;
    *found = {id, channelId, std::move(notification), false};
    Store();
}

void LocalNotificationService::CancelNotification(int id)
{
    std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
    Store();
}

void LocalNotificationService::CancelAllNotifications()
{
    entries.clear();
    Store();
}

std::optional<NotificationIntent> LocalNotificationService::GetLastNotificationIntent()
{
    // The exchange takes the pending id out, so one opening is tapped once. Later calls return the
    // same last intent, which is not cleared by being read.
    if (const std::optional<std::string> opening = std::exchange(PendingOpening(), std::nullopt))
    {
        if (!Tap(*opening))
            EngineLog::Warning(fmt::format("No notification has the id \"{}\" to open the game with", *opening));
    }
    return lastIntent;
}

void LocalNotificationService::OnNotificationReceived(std::function<void(const NotificationIntent&)> callback)
{
    // There is one callback, and a new one replaces it. Notifications shown earlier are not
    // reported to it afterwards.
    received = std::move(callback);
}

std::string LocalNotificationService::IdOf(const LocalNotificationRecord& notification)
{
    // This is the app's own id inside the intent data, not the number that SendNotification gives.
    // Data that is not a JSON object gives an empty id.
    const Ref<JsonMap> data = ParseJsonMap(notification.intentData);
    return data ? data->GetString("id") : std::string();
}

const LocalNotificationService::Entry* LocalNotificationService::Find(const std::string& notificationId) const
{
    // Takes the first match in the order of the list, whether shown or not, unlike Tap, which
    // looks among the shown ones first.
    const auto found =
        std::ranges::find_if(entries, [&](const Entry& entry) { return IdOf(entry.notification) == notificationId; });
    return found == entries.end() ? nullptr : &*found;
}

bool LocalNotificationService::Tap(const std::string& notificationId)
{
    const auto matches = [&](const Entry& entry, bool shown) {
        return entry.shown == shown && IdOf(entry.notification) == notificationId;
    };
    // Several entries may carry the same app id. If one is shown and another still waits, the tap
    // goes to the shown one, wherever it stands in the list.
    auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return matches(entry, true); });
    if (found == entries.end())
        found = std::ranges::find_if(entries, [&](const Entry& entry) { return matches(entry, false); });
    if (found == entries.end())
        return false;

    // A tap on a notification that still waits shows it first, even ahead of its fire time. Marked
    // or removed below, it is not shown again by ShowDue.
    if (!found->shown)
        NotificationDisplay::Show({found->notification.title, found->notification.text});
    // Copied before the entry may be erased, after which the iterator can no longer be used.
    lastIntent = NotificationIntent{found->id, found->notification};
    if (found->notification.shouldAutoCancel)
        entries.erase(found);
    else
        found->shown = true;
    Store();
    return true;
}

void LocalNotificationService::ShowDue(bool reportToTheApp)
{
    // Read once, so that all entries are judged against the same moment.
    const DateTime now = Clock::UtcNow();
    std::vector<NotificationIntent> due;
    for (Entry& entry : entries)
    {
        if (entry.shown || entry.notification.fireTime.Ticks() > now.Ticks())
            continue;
        // Marked in the first pass and stored before anything is shown, so the next frame does not
        // find the entry due again.
        entry.shown = true;
        due.push_back({entry.id, entry.notification});
    }
    if (due.empty())
        return;
    Store();
    // Works on copies, after the pass over the entries has ended: the callback may send or cancel
    // notifications, which would change the list during a loop over it.
    for (const NotificationIntent& intent : due)
    {
        NotificationDisplay::Show({intent.notification.title, intent.notification.text});
        if (reportToTheApp && received)
            received(intent);
    }
}

void LocalNotificationService::Store() const
{
    // The list is written whole, in order, under one key, so the cost of a change grows with the
    // number of entries kept.
    const auto list = New<JsonList>();
    for (const Entry& entry : entries)
        list->Add(Encode(entry));
    KeyValueStore::SetString(EntriesKey, list->ToString());
}

} // namespace fizzmere::platform

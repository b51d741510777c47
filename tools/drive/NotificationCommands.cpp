/*
 * Lets a drive script play the phone's part in notifications: list and check the scheduled ones,
 * tap one, or have a push arrive or be opened. The table at the end ties each command's wording to
 * its handler, which reads its words by position, acts on the notification or push service, and
 * throws an Error when the outcome is not the one asked for. Fixed words after the command's first
 * count as positions too, so the ID is word 0 in "tap-notification ID" but word 1 in "expect
 * notification ID". Handlers that change something then run frames, so that the game can react
 * before the next command.
 */
#include "core/Error.h"
#include "core/text/Text.h"
#include "platform/device/Activity.h"
#include "platform/notifications/LocalNotificationService.h"
#include "platform/push/PushService.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

using platform::LocalNotificationService;
using platform::PushServiceStandIn;

/// Frames enough for a return to the foreground and what it reports to reach the game.
constexpr int returnFrames = 3;

/// A new intent reaches the app while it is away, then it comes back.
void TapNotification(Driver& driver, const Arguments& arguments)
{
    const std::string& id = arguments.Text(0);
    platform::Activity::MoveToBackground();
    const bool tapped = LocalNotificationService::Instance().Tap(id);
    // The app comes back before the result is looked at, so a failed tap does not leave it in the
    // background.
    platform::Activity::MoveToForeground();
    if (!tapped)
        throw Error(fmt::format("The phone has no notification \"{}\" to tap", id));
    driver.RunFrames(returnFrames);
}

/// "yyyy-MM-dd HH:mm" on the phone's clock.
std::string LocalTimeOf(const LocalNotificationService::Entry& entry)
{
    // The fire time is marked as UTC first, so that the conversion to local time starts from UTC
    // whatever kind it carried. The text stops at the minute: 09:30:45 reads as 09:30.
    return entry.notification.fireTime.WithKind(DateTimeKind::Utc).ToLocalTime().ToString("yyyy-MM-dd HH:mm");
}

const LocalNotificationService::Entry* Scheduled(const std::string& id)
{
    const LocalNotificationService::Entry* entry = LocalNotificationService::Instance().Find(id);
    // An entry that has been shown can still be found by its ID, but counts as not scheduled.
    return entry && !entry->shown ? entry : nullptr;
}

/// "ID@LOCAL-TIME" of each notification still to come, in the order they were sent.
void PrintNotifications(Driver&, const Arguments&)
{
    std::vector<std::string> scheduled;
    for (const LocalNotificationService::Entry& entry : LocalNotificationService::Instance().Entries())
        if (!entry.shown)
            scheduled.push_back(
                fmt::format("{}@{}", LocalNotificationService::IdOf(entry.notification), LocalTimeOf(entry)));
    fmt::print("notifications={}\n", Join(scheduled, ","));
}

/// With a date and a time, also when it fires on the phone's clock.
void ExpectNotification(Driver&, const Arguments& arguments)
{
    const std::string& id = arguments.Text(1);
    const LocalNotificationService::Entry* entry = Scheduled(id);
    if (!entry)
        throw Error(fmt::format("No notification \"{}\" is scheduled", id));
    // Words 0 and 1 are "notification" and the ID, so fewer than three words means that no time
    // was asked about. A date needs its time with it, as both are read below.
    if (arguments.words.size() < 3)
        return;
    // Compared as text, so the script has to pad with zeros: "9:05" does not match "09:05".
    const std::string expected = arguments.Text(2) + " " + arguments.Text(3);
    if (LocalTimeOf(*entry) != expected)
        throw Error(fmt::format("The notification \"{}\" fires at {}, not at {}", id, LocalTimeOf(*entry), expected));
}

void ExpectNoNotification(Driver&, const Arguments& arguments)
{
    const std::string& id = arguments.Text(1);
    if (const LocalNotificationService::Entry* entry = Scheduled(id))
        throw Error(fmt::format("The notification \"{}\" is scheduled, at {}", id, LocalTimeOf(*entry)));
}

/// TITLE BODY, then KEY=VALUE words for the push's data.
platform::PushNotification PushOf(const Arguments& arguments)
{
    platform::PushNotification push{.title = arguments.Text(0), .body = arguments.Text(1)};
    for (std::size_t i = 2; i < arguments.words.size(); ++i)
    {
        const std::string& word = arguments.words[i];
        const std::size_t equals = word.find('=');
        // The word is split at its first equals sign: "a=b=c" gives the key "a" and the value
        // "b=c". "a=" gives an empty value, while "=b" has no key and is refused.
        if (equals == std::string::npos || equals == 0)
            throw Error(ErrorKind::Argument, fmt::format("\"{}\" is no KEY=VALUE", word));
        // The data comes into being with the first pair, so a push without pairs has none rather
        // than an empty map. A repeated key keeps its last value.
        if (!push.additionalData)
            push.additionalData.emplace();
        (*push.additionalData)[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return push;
}

// The app stays where it is, in the foreground or not, unlike in TapPush, which takes it to the
// background and back around the opening.
void Push(Driver& driver, const Arguments& arguments)
{
    if (!PushServiceStandIn::Instance().Deliver(PushOf(arguments)))
        throw Error("The phone drops the push: notifications are not allowed");
    driver.RunFrames(1);
}

void TapPush(Driver& driver, const Arguments& arguments)
{
    platform::Activity::MoveToBackground();
    PushServiceStandIn::Instance().Open(PushOf(arguments));
    platform::Activity::MoveToForeground();
    driver.RunFrames(returnFrames);
}

// "ID none" would also fit the form with an optional date, with "none" read as the date; the
// narrower form stands before it.
constexpr Command commands[] = {
    {"tap-notification ID", TapNotification},
    {"print notifications", PrintNotifications},
    {"expect notification ID none", ExpectNoNotification},
    {"expect notification ID [LOCAL-DATE] [LOCAL-TIME]", ExpectNotification},
    {"push TITLE BODY [KEY=VALUE]...", Push},
    {"tap-push TITLE BODY [KEY=VALUE]...", TapPush},
};

} // namespace

std::span<const Command> NotificationCommands()
{
    return commands;
}

} // namespace fizzmere::drive

#include "core/Error.h"
#include "engine/input/Input.h"
#include "foundation/boot/ManagerRepository.h"
#include "platform/device/OnScreenKeyboard.h"
#include "platform/image_picker/ImagePicker.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "user_support/core/UnreadMessages.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

/// Types into the keyboard that is open, then confirms with Return, as the player does.
void Type(Driver& driver, const Arguments& arguments)
{
    if (!platform::OnScreenKeyboard::IsShowing())
        throw Error("There is no keyboard open to type into");
    std::string text;
    for (const std::string& word : arguments.words)
        text += (text.empty() ? "" : " ") + word;
    Input::PostText(text);
    driver.RunFrames(2);
    Input::PostKey(KeyCode::Return, true);
    Input::PostKey(KeyCode::Return, false);
    driver.RunFrames(2);
}

/// What the player chooses the next time the phone's picture picker opens: a file, or "cancel".
void PickImage(Driver& driver, const Arguments& arguments)
{
    const std::string& choice = arguments.Text(0);
    if (choice == "cancel")
        platform::ImagePicker::Instance().QueueAnswer(std::nullopt);
    else if (!std::filesystem::is_regular_file(choice))
        throw Error(fmt::format("There is no picture \"{}\" to pick", choice));
    else
        platform::ImagePicker::Instance().QueueAnswer(std::filesystem::absolute(choice));
    driver.RunFrames(2);
}

/// The number of new support messages that the backend last reported.
int UnreadMessages()
{
    using foundation::ManagerRepository;
    if (!ManagerRepository::Has<user_support::IUnreadMessages>())
        throw Error("The game has no support inbox yet");
    return ManagerRepository::Get<user_support::IUnreadMessages>()->GetNumberOfUnreadMessagesAvailableOnServer();
}

/// "unread=N".
void PrintUnread(Driver&, const Arguments&)
{
    fmt::print("unread={}\n", UnreadMessages());
}

void ExpectUnread(Driver&, const Arguments& arguments)
{
    const int expected = static_cast<int>(arguments.Number(1));
    if (const int unread = UnreadMessages(); unread != expected)
        throw Error(fmt::format("Expected {} unread support messages, found {}", expected, unread));
}

constexpr Command commands[] = {
    {"type TEXT...", Type},        {"pick-image cancel", PickImage},  {"pick-image FILE", PickImage},
    {"print unread", PrintUnread}, {"expect unread N", ExpectUnread},
};

} // namespace

std::span<const Command> SupportCommands()
{
    return commands;
}

} // namespace fizzmere::drive

/*
 * Builds the support conversation as a list of items copied from templates, and turns the player's
 * input into the events of IConversationView. RenderMessages is the centre: new messages, a
 * translation switch and a change of screen size all go through it, and it refills the list from
 * the messages it keeps. Closing, claiming and sending are left to the listeners of the events.
 * Init has to run before the reply button can work, because it finds the keyboard handler and
 * connects it.
 */
#include "user_support/ui/ConversationView.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "ui/forms/KeyboardHandler.h"
#include "ui/input/UIButton.h"
#include "ui/panels/UIListPanel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIInstantiator.h"
#include "user_support/core/User.h"
#include "user_support/ui/ConversationViewController.h"
#include "user_support/ui/MessageRenderers.h"

namespace fizzmere::user_support {

void ConversationView::Init()
{
    keyboardHandler = Owner()->GetComponent<ui::KeyboardHandler>();
    // Stands before the return below, so that the indicator starts hidden and the picture button
    // shown even on an object without a keyboard handler.
    HideLoadingIndicator();
    if (!keyboardHandler)
        return;
    keyboardHandler->Input.Subscribe(this, &ConversationView::OnKeyboardText);
    // Cancelling keeps the text just as typing does: after a cancel that reports "Hel", the next
    // ShowKeyboard opens with "Hel".
    keyboardHandler->Cancelled.Subscribe(this, &ConversationView::OnKeyboardText);
    keyboardHandler->Done.Subscribe(this, &ConversationView::OnKeyboardDone);
}

void ConversationView::OnKeyboardText(const std::string& text)
{
    keyboardText = text;
}

void ConversationView::OnKeyboardDone(const std::string& text)
{
    keyboardText.clear();
    SubmitMessage.Raise(text);
}

// The width given to the items of one render: a list 640 wide with a margin of 40 gives 600.
float ConversationView::ItemWidth() const
{
    return itemList->Size().x - margin;
}

// Takes its list by value, so that OnToggle and ScreenSizeChanged can pass the member itself: a
// copy is made before the assignment replaces it.
void ConversationView::RenderMessages(std::vector<Ref<Message>> value)
{
    messages = std::move(value);
    itemList->BeginAdding();
    AddInitialUserSupportMessage();
    for (const Ref<Message>& message : messages)
        AddMessageToList(message);
    // The last message alone decides about the notice: user, support, user shows it; user, support
    // does not; an empty conversation has just the greeting.
    if (!messages.empty() && messages.back()->Sender != MessageSender::SUPPORT)
        AddSentResponseSupportMessage();
    itemList->EndAdding();

    // Until the player first switches a translation, every render shows the end of the list.
    if (glm::dot(scrollPosition, scrollPosition) < 1e-10f)
        itemList->SetScroll(itemList->TotalContentSize());
    else
        itemList->SetScroll(scrollPosition);
}

void ConversationView::AddWithLayout(Component& item)
{
    itemList->AddToContent(ui::GetElement(item), true);
}

void ConversationView::AddInitialUserSupportMessage()
{
    const Weak<GreetingMessageRenderer> greeting = Instantiate(messageRendererInitial);
    AddWithLayout(*greeting);
    greeting->GreetUser(user ? user->GetName() : std::nullopt);
}

void ConversationView::AddSentResponseSupportMessage()
{
    AddWithLayout(*Instantiate(messageRendererSentResponse));
}

// Picks the template by sender and content. A player's message with pictures becomes a picture
// item for its first attachment, without a text bubble; anything else becomes a bubble. The result
// is neither rendered nor in the list yet: AddMessageToList does both and subscribes to Selected.
Weak<IConversationEntry> ConversationView::CreateItemRenderer(const Ref<Message>& message)
{
    if (message->HasImages() && message->Sender == MessageSender::USER)
    {
        const Weak<ImageMessageRenderer> image = Instantiate(messageRendererImage);
        image->SetFileAttachment(message->FileAttachments.front());
        image->urlCacherFactory = urlCacherFactory;
        return image;
    }
    const Weak<MessageRenderer> bubble =
        Instantiate(message->Sender == MessageSender::SUPPORT ? messageRendererSupport : messageRendererUser);
    bubble->UseAutoTranslatedField = user && user->GetPrefersTranslation();
    bubble->Toggled.Subscribe(this, &ConversationView::OnToggle);
    bubble->Clicked.Subscribe(this, [this](IConversationEntry& entry) { MessageClicked.Raise(entry); });
    bubble->AttachmentClicked.Subscribe(this,
                                        [this](const Ref<Message>& clicked) { AttachmentClicked.Raise(clicked); });
    return bubble;
}

void ConversationView::AddMessageToList(const Ref<Message>& message)
{
    const float width = ItemWidth();
    const Weak<IConversationEntry> entry = CreateItemRenderer(message);
    entry->Render(message, width);
    entry->Selected.Subscribe(this, &ConversationView::OnEntrySelected);
    // CreateItemRenderer is virtual, and an override has to return an entry that is also a
    // Component, since the result of this cast is used directly.
    const auto* component = dynamic_cast<Component*>(entry.Get());
    // Only the player's picture stretches across the list; a bubble keeps the size it measured.
    itemList->AddToContent(ui::GetElement(*component), Is<ImageMessageRenderer>(entry));

    // The items below belong to support's messages. One with a file, a picture and a backup adds
    // four items in this order: bubble, file, picture, backup.
    if (message->Sender != MessageSender::SUPPORT)
        return;
    for (const FileAttachment& file : message->FileAttachments)
    {
        if (file.IsFile())
        {
            const Weak<FileMessageRenderer> item = Instantiate(messageRendererFile);
            item->SetFileAttachment(file);
            item->Render(message, width);
            item->Selected.Subscribe(this, &ConversationView::OnFileSelected);
            AddWithLayout(*item);
        }
        else if (file.IsImage())
        {
            const Weak<ImageMessageRenderer> item = Instantiate(messageRendererImage);
            item->SetFileAttachment(file);
            item->Selected.Subscribe(this, &ConversationView::OnFileSelected);
            item->urlCacherFactory = urlCacherFactory;
            item->Render(message, width);
            AddWithLayout(*item);
        }
    }
    if (message->Backup)
    {
        const Weak<BackupMessageRenderer> item = Instantiate(messageRendererBackup);
        item->Render(message, width);
        // The handler holds its own copy of the backup, so it does not depend on the message
        // staying alive.
        const Backup backup = *message->Backup;
        item->Selected.Subscribe(this, [this, backup](IConversationEntry&) { BackupClicked.Raise(backup); });
        AddWithLayout(*item);
    }
}

// Opens the attachment when the message has images and the entry itself carries a file; a click on
// any other entry starts a reply.
void ConversationView::OnEntrySelected(IConversationEntry& entry)
{
    const Ref<Message> message = entry.GetMessage();
    const auto* file = dynamic_cast<IFileAttachmentEntry*>(&entry);
    if (message && message->HasImages() && file && file->GetFileAttachment())
        FileClicked.Raise(*file->GetFileAttachment());
    else
        ShowKeyboard();
}

void ConversationView::OnFileSelected(IConversationEntry& entry)
{
    if (const auto* file = dynamic_cast<IFileAttachmentEntry*>(&entry); file && file->GetFileAttachment())
        FileClicked.Raise(*file->GetFileAttachment());
}

void ConversationView::OnToggle(Toggle& toggle)
{
    // The order matters: the offset is read before the render replaces the items, and the
    // preference is stored before it because CreateItemRenderer reads it from the user.
    scrollPosition = itemList->ActualScrollOffset();
    if (user)
        user->SetPrefersTranslation(toggle.IsOn());
    RenderMessages(messages);
}

// Item widths come from the size of the list, so a new size needs a new render. Before the first
// messages arrive, this lists the greeting alone.
void ConversationView::ScreenSizeChanged()
{
    UIView::ScreenSizeChanged();
    if (itemList)
        RenderMessages(messages);
}

void ConversationView::Close(int result)
{
    UIView::Close(Any(result));
}

void ConversationView::ShowLoadingIndicator()
{
    if (imageSelectorButton)
        imageSelectorButton->SetActive(false);
    if (loadingIndicator)
        loadingIndicator->Owner()->SetActive(true);
}

void ConversationView::HideLoadingIndicator()
{
    if (imageSelectorButton)
        imageSelectorButton->SetActive(true);
    if (loadingIndicator)
        loadingIndicator->Owner()->SetActive(false);
}

void ConversationView::HideKeyboard()
{
    if (keyboardHandler)
        keyboardHandler->Hide();
}

void ConversationView::ShowKeyboard()
{
    if (keyboardHandler)
        keyboardHandler->Show(keyboardText);
}

void ConversationView::DismissClicked(const ui::UIEvent&)
{
    // Does not close the view: the listener of Closed has to call Close, as the conversation
    // controller does.
    Closed.Raise();
}

void ConversationView::OnReply(const ui::UIEvent&)
{
    ShowKeyboard();
}

void ConversationView::SelectImage(const ui::UIEvent&)
{
    ImageSelectorClicked.Raise();
}

void ConversationView::Describe(TypeBuilder<ConversationView>& type)
{
    // The strings are the names the members are registered under, apart from their C++ names.
    // keyboardHandler is not among the fields, since Init looks it up.
    type.Name("UserSupport.ConversationView")
        .Base<ui::UIView>()
        .Implements<IConversationView>()
        .Field("itemList", &ConversationView::itemList)
        .Field("messageRendererUser", &ConversationView::messageRendererUser)
        .Field("messageRendererSupport", &ConversationView::messageRendererSupport)
        .Field("messageRendererInitial", &ConversationView::messageRendererInitial)
        .Field("messageRendererSentResponse", &ConversationView::messageRendererSentResponse)
        .Field("messageRendererImage", &ConversationView::messageRendererImage)
        .Field("messageRendererFile", &ConversationView::messageRendererFile)
        .Field("messageRendererBackup", &ConversationView::messageRendererBackup)
        .Field("imageSelectorButton", &ConversationView::imageSelectorButton)
        .Field("loadingIndicator", &ConversationView::loadingIndicator)
        .Field("margin", &ConversationView::margin)
        .Method("DismissClicked", &ConversationView::DismissClicked)
        .Method("OnReply", &ConversationView::OnReply)
        .Method("SelectImage", &ConversationView::SelectImage);
}

void RegisterConversationViewTypes(TypeModule& module)
{
    module.AddInterface<IConversationView>("UserSupport.IConversationView");
    module.Add<ConversationView>();
    // The game names the controller whose screen it opens.
    module.Add<ConversationViewController>("UserSupport.ConversationViewController");
}

} // namespace fizzmere::user_support

/*
 * Declares the view that the conversation controller drives, split into an interface of events and
 * calls and the class that lists the messages. Data goes in through the setters and
 * RenderMessages, and the player's actions come back as events, so the view needs no knowledge of
 * requests. The item renderers are templates, copied for each item, while the messages, the user
 * and the draft text are kept between renders.
 */
#pragma once

#include "core/object/Event.h"
#include "ui/views/UIView.h"
#include "user_support/core/Message.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere::content {
class IUrlCacherFactory;
}

namespace fizzmere::ui {
class KeyboardHandler;
class UIElement;
class UIInstantiator;
class UIVerticalListVariableHeightItems;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::user_support {

class BackupMessageRenderer;
class FileMessageRenderer;
class GreetingMessageRenderer;
class IConversationEntry;
class ImageMessageRenderer;
class IUser;
class MessageRenderer;
class Toggle;

/// The support inbox on screen: the scrolling conversation, a reply button and a picture button.
class IConversationView : public virtual Object
{
public:
    Event<> Closed;
    // Carries the text as the keyboard reported it; trimming and the test for an empty text are
    // left to the listener.
    Event<const std::string&> SubmitMessage;
    Event<const Ref<Message>&> AttachmentClicked;
    Event<> ImageSelectorClicked;
    Event<const FileAttachment&> FileClicked;
    Event<const Backup&> BackupClicked;
    Event<IConversationEntry&> MessageClicked;

    // Comes before the first render, as do SetUser and SetupUrlCaching: what those two set reaches
    // only the items made afterwards.
    virtual void Init() = 0;
    // A null user is allowed: the greeting then gets no name, and the bubbles do not use the
    // translated text.
    virtual void SetUser(Ref<IUser> user) = 0;
    virtual void SetupUrlCaching(Ref<content::IUrlCacherFactory> urlCacherFactory) = 0;
    virtual void RenderMessages(std::vector<Ref<Message>> messages) = 0;
    virtual void Close(int result) = 0;
    virtual void ShowLoadingIndicator() = 0;
    virtual void HideLoadingIndicator() = 0;
    virtual void HideKeyboard() = 0;
};

/// Lists the greeting, then each message with, for support's messages, its files, pictures and backup, then a notice
/// when the player wrote last. Every render makes the items afresh.
class ConversationView : public ui::UIView, public IConversationView
{
public:
    void Init() override;
    void SetUser(Ref<IUser> value) override { user = std::move(value); }
    void SetupUrlCaching(Ref<content::IUrlCacherFactory> value) override { urlCacherFactory = std::move(value); }
    void RenderMessages(std::vector<Ref<Message>> messages) override;
    void Close(int result) override;
    void ShowLoadingIndicator() override;
    void HideLoadingIndicator() override;
    void HideKeyboard() override;

    static void Describe(TypeBuilder<ConversationView>& type);

protected:
    virtual void AddInitialUserSupportMessage();
    virtual void AddMessageToList(const Ref<Message>& message);
    /// The bubble of a message, or for the player's picture the picture item.
    virtual Weak<IConversationEntry> CreateItemRenderer(const Ref<Message>& message);
    virtual void AddSentResponseSupportMessage();
    virtual void OnReply(const ui::UIEvent&);
    virtual void SelectImage(const ui::UIEvent&);

    void ScreenSizeChanged() override;

private:
    void DismissClicked(const ui::UIEvent&);
    void OnKeyboardText(const std::string& text);
    void OnKeyboardDone(const std::string& text);
    void OnEntrySelected(IConversationEntry& entry);
    void OnFileSelected(IConversationEntry& entry);
    void OnToggle(Toggle& toggle);
    void AddWithLayout(Component& item);
    void ShowKeyboard();
    float ItemWidth() const;

    Weak<ui::UIVerticalListVariableHeightItems> itemList;
    // From here to messageRendererBackup the fields are templates: each use makes a copy, and just
    // the copy is filled in.
    Weak<MessageRenderer> messageRendererUser;
    Weak<MessageRenderer> messageRendererSupport;
    Weak<GreetingMessageRenderer> messageRendererInitial;
    Weak<ui::UIElement> messageRendererSentResponse;
    Weak<ImageMessageRenderer> messageRendererImage;
    Weak<FileMessageRenderer> messageRendererFile;
    Weak<BackupMessageRenderer> messageRendererBackup;
    Weak<SceneObject> imageSelectorButton;
    Weak<ui::UIInstantiator> loadingIndicator;
    Weak<ui::KeyboardHandler> keyboardHandler;
    float margin = 40;
    // Kept so that a translation switch or a new screen size can render again without the
    // controller.
    std::vector<Ref<Message>> messages;
    Ref<IUser> user;
    Ref<content::IUrlCacherFactory> urlCacherFactory;
    // Written only by OnToggle. RenderMessages compares its squared length with 1e-10, so an
    // offset shorter than 0.00001 counts as none and the end of the list is shown.
    Vector2 scrollPosition{0};
    // The unsent reply: set by typing and by cancelling, emptied when a text is submitted, and
    // given back to the keyboard by ShowKeyboard.
    std::string keyboardText;
};

void RegisterConversationViewTypes(TypeModule& module);

} // namespace fizzmere::user_support

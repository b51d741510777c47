#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "engine/scene/Component.h"
#include "user_support/core/Message.h"
#include "user_support/ui/Toggle.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
class SceneObject;
class Texture;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::content {
class IUrlCacher;
class IUrlCacherFactory;
} // namespace fizzmere::content

namespace fizzmere::ui {
class UIButton;
class UIElement;
class UIInstantiator;
class UILabel;
class UISprite;
class UITextureQuad;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::user_support {

/// One item of the conversation list. The conversation view gives it its message and the width it may take; an item
/// never talks to the support core itself.
class IConversationEntry : public virtual Object
{
public:
    Event<IConversationEntry&> Selected;

    virtual void Render(Ref<Message> message, float renderWidth) = 0;
    virtual Ref<Message> GetMessage() const = 0;
};

/// An item that shows one file or picture of a message.
class IFileAttachmentEntry : public virtual Object
{
public:
    virtual const std::optional<user_support::FileAttachment>& GetFileAttachment() const = 0;
    virtual void SetFileAttachment(std::optional<user_support::FileAttachment> fileAttachment) = 0;
};

/// The gift on a bubble, with a checkmark once claimed. Only an unclaimed gift can be tapped.
class MessageAttachmentRenderer : public Component
{
public:
    Event<> AttachmentClicked;

    virtual void Render(std::vector<Attachment> attachments);

    static void Describe(TypeBuilder<MessageAttachmentRenderer>& type);

protected:
    virtual void HideGraphics();

private:
    void OnButtonClicked(ui::UIButton&);

    Weak<ui::UISprite> checkmark;
    Weak<ui::UISprite> gift;
    std::vector<Attachment> attachments;
    Weak<ui::UIButton> button;
};

/// A text bubble that sizes itself to its text, with a translation switch and a gift indicator when its template has
/// them. A tap on the bubble raises Clicked.
class MessageRenderer : public Component, public IConversationEntry
{
public:
    Event<IConversationEntry&> Clicked;
    Event<Toggle&> Toggled;
    Event<const Ref<Message>&> AttachmentClicked;

    /// Shows the translated body of support messages.
    bool UseAutoTranslatedField = false;

    void Render(Ref<Message> message, float renderWidth) override;
    Ref<Message> GetMessage() const override { return message; }

    static void Describe(TypeBuilder<MessageRenderer>& type);

protected:
    virtual void SetProperties();
    virtual void RenderAttachments();
    virtual void DisplayDate();
    virtual void DisplayTranslatedIndicator();

private:
    void OnClick();
    void OnToggled(Toggle& toggle);
    void OnAttachmentClicked();
    Weak<Toggle> TranslateToggle() const;

    Weak<ui::UILabel> messageLabel;
    Weak<ui::UILabel> dateLabel;
    Weak<ui::UIInstantiator> translateButton;
    Weak<ui::UIInstantiator> attachmentsRenderer;
    Ref<Message> message;
    Weak<MessageAttachmentRenderer> attachmentsRendererComp;
    float renderWidth = 0;
    float verticalMarginValue = 0;
    float horizontalMarginFactor = 0;
};

/// A picture of a message, downloaded once into the support cache. Until it has been read, or when it cannot be,
/// the loading indicator shows.
class ImageMessageRenderer : public Component, public IConversationEntry, public IFileAttachmentEntry
{
public:
    static constexpr float MARGIN_WIDTH = 25;
    static constexpr const char* CacheDomain = "UserSupportUrlCaching";

    Ref<content::IUrlCacherFactory> urlCacherFactory;

    const std::optional<user_support::FileAttachment>& GetFileAttachment() const override { return fileAttachment; }
    void SetFileAttachment(std::optional<user_support::FileAttachment> value) override
    {
        fileAttachment = std::move(value);
    }

    void Render(Ref<Message> message, float renderWidth) override;
    Ref<Message> GetMessage() const override { return message; }

    static void Describe(TypeBuilder<ImageMessageRenderer>& type);

protected:
    virtual void DisplayDate();

private:
    static Routine Load(Weak<ImageMessageRenderer> item, std::string url, Ref<content::IUrlCacher> cacher);
    void ImageClicked(const ui::UIEvent&);
    void ShowImage(bool shown);
    void AssignImage(Ref<Texture> texture);

    std::optional<user_support::FileAttachment> fileAttachment;
    Weak<ui::UITextureQuad> imageQuad;
    Weak<ui::UIInstantiator> loadingIndicator;
    Weak<ui::UILabel> dateLabel;
    Ref<Message> message;
    Ref<Texture> image;
    float renderWidth = 0;
};

/// A file of a message, shown by the icon of its type. It carries no message.
class FileMessageRenderer : public Component, public IConversationEntry, public IFileAttachmentEntry
{
public:
    const std::optional<user_support::FileAttachment>& GetFileAttachment() const override { return fileAttachment; }
    void SetFileAttachment(std::optional<user_support::FileAttachment> value) override
    {
        fileAttachment = std::move(value);
    }

    void Render(Ref<Message> message, float renderWidth) override;
    /// Throws: a file item holds no message.
    Ref<Message> GetMessage() const override;

    static void Describe(TypeBuilder<FileMessageRenderer>& type);

private:
    void Clicked(const ui::UIEvent&);

    Weak<ui::UITextureQuad> iconRenderer;
    std::optional<user_support::FileAttachment> fileAttachment;
};

/// A backup that support offers, marked pending, applied or dismissed.
class BackupMessageRenderer : public Component, public IConversationEntry
{
public:
    static constexpr float MARGIN_WIDTH = 25;

    void Render(Ref<Message> message, float renderWidth) override;
    Ref<Message> GetMessage() const override { return message; }

    static void Describe(TypeBuilder<BackupMessageRenderer>& type);

private:
    void SelectedClicked(const ui::UIEvent&);

    Ref<Message> message;
    float renderWidth = 0;
    Weak<ui::UIElement> pendingPivot;
    Weak<ui::UIElement> appliedPivot;
    Weak<ui::UIElement> dismissedPivot;
};

/// The first item of the list; its text names the player where it says "[Username]".
class GreetingMessageRenderer : public Component
{
public:
    void GreetUser(const std::optional<std::string>& name);

    static void Describe(TypeBuilder<GreetingMessageRenderer>& type);

private:
    Weak<ui::UILabel> label;
};

void RegisterMessageRendererTypes(TypeModule& module);

} // namespace fizzmere::user_support

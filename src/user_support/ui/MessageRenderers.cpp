/*
 * Draws the entries of a support conversation: text with its translation and gifts, pictures,
 * files, backup states and a greeting. The conversation entries are filled by Render, and those
 * that depend on the width use the one passed in to place or size their parts. Text is laid out at
 * once, while a picture is fetched on a fiber and replaces a loading indicator when it arrives.
 * Clicks leave as events, with gift clicks passing from MessageAttachmentRenderer to
 * MessageRenderer, which adds the message. Rendering an item again is allowed, so subscriptions
 * are removed before they are added.
 */
#include "user_support/ui/MessageRenderers.h"

#include "content/localization/L.h"
#include "content/url_caching/UrlCacher.h"
#include "content/url_caching/UrlCaching.h"
#include "core/Error.h"
#include "core/text/Text.h"
#include "core/time/DateTime.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"
#include "foundation/fibers/FiberCtrl.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/views/ViewParts.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/quads/UITextureQuad.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::user_support {
namespace {

/// An empty text for a date that is absent or cannot be read.
std::string RelativeDate(const std::string& createdAt)
{
    const std::optional<DateTime> created = DateTime::TryParse(createdAt);
    if (!created)
        return "";
    return L::FormatAge(*created).value_or("");
}

using ui::SetActive;

void MoveX(SceneObject& object, float x)
{
    // The position is set as a whole, so the current one is read first to keep y and z.
    Vector3 position = object.LocalPosition();
    position.x = x;
    object.SetLocalPosition(position);
}

/// The texture of a cached picture, or none when the file is missing or no picture the engine can read.
Ref<Texture> DecodeCached(const content::IUrlCacher& cacher, const std::string& url)
{
    if (!cacher.IsCached(url))
        return nullptr;
    try
    {
        // The string must stay alive during the decoding, because the span passed to Decode only
        // points into it.
        const std::string bytes = Files::ReadBytes(cacher.GetCachePath(url));
        return Texture::Decode(std::as_bytes(std::span(bytes)));
    }
    catch (const StorageError&)
    {
        // The file can disappear or fail to open after the IsCached check, so a storage error
        // counts as no picture. Other exceptions pass through to the caller.
        return nullptr;
    }
}

} // namespace

// MessageAttachmentRenderer

void MessageAttachmentRenderer::Render(std::vector<Attachment> value)
{
    attachments = std::move(value);
    // Everything is switched off first, so an item that showed a gift before shows nothing when
    // the new list is empty.
    HideGraphics();
    if (attachments.empty())
        return;
    SetActive(gift ? gift->Owner() : nullptr, true);
    // A single claimed attachment marks the whole set as claimed. With three attachments of which
    // one is claimed, the checkmark appears and the function returns with the collider still
    // disabled, so the gift is not offered again.
    if (std::ranges::any_of(attachments, &Attachment::Claimed))
    {
        SetActive(checkmark ? checkmark->Owner() : nullptr, true);
        return;
    }
    button = Owner()->GetComponent<ui::UIButton>();
    if (button)
    {
        // Removing the handler first leaves exactly one subscription however often the item is
        // rendered; otherwise one click would raise AttachmentClicked several times.
        button->Clicked.Unsubscribe(this, &MessageAttachmentRenderer::OnButtonClicked);
        button->Clicked.Subscribe(this, &MessageAttachmentRenderer::OnButtonClicked);
    }
    if (const Weak<BoxCollider> collider = Owner()->GetComponent<BoxCollider>())
        collider->SetEnabled(true);
}

void MessageAttachmentRenderer::HideGraphics()
{
    SetActive(gift ? gift->Owner() : nullptr, false);
    SetActive(checkmark ? checkmark->Owner() : nullptr, false);
    if (const Weak<BoxCollider> collider = Owner()->GetComponent<BoxCollider>())
        collider->SetEnabled(false);
}

void MessageAttachmentRenderer::OnButtonClicked(ui::UIButton&)
{
    AttachmentClicked.Raise();
}

void MessageAttachmentRenderer::Describe(TypeBuilder<MessageAttachmentRenderer>& type)
{
    type.Name("UserSupport.MessageAttachmentRenderer")
        .Base<Component>()
        .Field("checkmark", &MessageAttachmentRenderer::checkmark)
        .Field("gift", &MessageAttachmentRenderer::gift);
}

// MessageRenderer

void MessageRenderer::Render(Ref<Message> value, float width)
{
    message = std::move(value);
    renderWidth = width;
    if (const Weak<Toggle> toggle = TranslateToggle())
    {
        // As with the gift button, the handler is removed before it is added so that a repeated
        // Render does not report one switch twice.
        toggle->Toggled.Unsubscribe(this, &MessageRenderer::OnToggled);
        toggle->Toggled.Subscribe(this, &MessageRenderer::OnToggled);
    }
    SetProperties();
}

Weak<Toggle> MessageRenderer::TranslateToggle() const
{
    // Null when the item has no translate button or its instance carries no Toggle; callers have
    // to test the result.
    return translateButton ? translateButton->GetInstance<Toggle>() : nullptr;
}

// Lays out the bubble from the inside out: the text gets its width and content, the label is
// measured, and the bubble is sized around it.
void MessageRenderer::SetProperties()
{
    attachmentsRendererComp =
        attachmentsRenderer ? attachmentsRenderer->GetInstance<MessageAttachmentRenderer>() : nullptr;

    const Weak<ui::UIElement> label = ui::GetElement(*messageLabel);
    // The width is fixed before the text is set, so the text is laid out within it; the height is
    // kept for now.
    label->SetSize({renderWidth, label->Size().y});
    // Only messages from support are shown translated, and only while UseAutoTranslatedField is
    // on; other senders' messages keep their original body.
    const bool showsTranslation = UseAutoTranslatedField && message->Sender == MessageSender::SUPPORT;
    messageLabel->SetText(showsTranslation ? message->GetTranslatedMessageBodyOrDefault() : message->Body);
    DisplayTranslatedIndicator();
    // Brings the label's geometry up to date with the new text before its size is read below.
    // Without it the bubble could be sized for the previous text.
    messageLabel->UpdateGeometry();

    // Counts the switch under the same condition by which DisplayTranslatedIndicator shows it, so
    // a hidden switch takes no space. The two conditions must stay alike.
    const float switchHeight =
        translateButton && message->HasTranslatedMessageBody() ? ui::GetElementSize(*translateButton).y : 0;
    const Vector2 labelSize = ui::GetElementSize(*messageLabel);
    const float dateHeight = dateLabel ? ui::GetElementSize(*dateLabel).y : 0;
    const Weak<ui::UIElement> bubble = ui::GetElement(*this);
    // For example, a label of 200 by 40 with a renderWidth of 300, a horizontalMarginFactor of
    // 0.1, a date height of 12, a verticalMarginValue of 10 and no switch gives a bubble of 230 by
    // 62.
    bubble->SetSizeAndDoLayout({labelSize.x + renderWidth * horizontalMarginFactor,
                                labelSize.y + dateHeight + verticalMarginValue + switchHeight});

    RenderAttachments();
    DisplayDate();
}

void MessageRenderer::DisplayTranslatedIndicator()
{
    if (!translateButton)
        return;
    if (!message->HasTranslatedMessageBody())
    {
        translateButton->Owner()->SetActive(false);
        return;
    }
    translateButton->Owner()->SetActive(true);
    // Sets the switch to the setting that also chose the text in SetProperties.
    if (const Weak<Toggle> toggle = TranslateToggle())
        toggle->SetIsOn(UseAutoTranslatedField);
}

void MessageRenderer::RenderAttachments()
{
    if (!attachmentsRendererComp)
        return;
    // The handler is in place before the gifts are rendered, and it is attached only once however
    // often this runs.
    attachmentsRendererComp->AttachmentClicked.Unsubscribe(this, &MessageRenderer::OnAttachmentClicked);
    attachmentsRendererComp->AttachmentClicked.Subscribe(this, &MessageRenderer::OnAttachmentClicked);
    attachmentsRendererComp->Render(message->Attachments);
}

void MessageRenderer::DisplayDate()
{
    if (dateLabel)
        dateLabel->SetText(RelativeDate(message->CreatedAt));
}

void MessageRenderer::OnClick()
{
    Clicked.Raise(*this);
}

void MessageRenderer::OnToggled(Toggle& toggle)
{
    Toggled.Raise(toggle);
}

void MessageRenderer::OnAttachmentClicked()
{
    // The attachment renderer's event carries no data, so the message is added here to tell
    // listeners whose gifts were clicked.
    AttachmentClicked.Raise(message);
}

void MessageRenderer::Describe(TypeBuilder<MessageRenderer>& type)
{
    // The two margins are registered as fields next to the labels, so SetProperties takes them
    // from the item's data and not from constants.
    type.Name("UserSupport.MessageRenderer")
        .Base<Component>()
        .Implements<IConversationEntry>()
        .Field("messageLabel", &MessageRenderer::messageLabel)
        .Field("dateLabel", &MessageRenderer::dateLabel)
        .Field("translateButton", &MessageRenderer::translateButton)
        .Field("attachmentsRenderer", &MessageRenderer::attachmentsRenderer)
        .Field("verticalMarginValue", &MessageRenderer::verticalMarginValue)
        .Field("horizontalMarginFactor", &MessageRenderer::horizontalMarginFactor)
        .Method("OnClick", &MessageRenderer::OnClick);
}

// ImageMessageRenderer

void ImageMessageRenderer::Render(Ref<Message> value, float width)
{
    message = std::move(value);
    renderWidth = width;
    const Weak<ui::UIElement> element = ui::GetElement(*this);
    element->SetSize({renderWidth, element->Size().y});
    DisplayDate();
    // Starts with the indicator. It stays if there is no file attachment, if the download fails or
    // if the picture cannot be decoded.
    ShowImage(false);

    const Ref<content::IUrlCacher> cacher = urlCacherFactory->Create(CacheDomain);
    // The routine gets a weak reference, so a running download does not keep the item alive.
    if (fileAttachment)
        FiberCtrl::Pool().Run(Load(Weak<ImageMessageRenderer>(this), fileAttachment->Url, cacher));
}

// The address is taken by value and the cacher by Ref, so both last as long as the routine, even
// if the item is destroyed in the meantime.
Routine ImageMessageRenderer::Load(Weak<ImageMessageRenderer> item, std::string url, Ref<content::IUrlCacher> cacher)
{
    const auto success = New<EnumeratorResult<bool>>();
    // Waits for the cacher to finish; the outcome comes back through the shared result object,
    // because the yield itself returns nothing that is used here.
    co_yield cacher->Cache(url, success);
    if (!success->value)
        co_return;
    // A picture that the engine cannot read leaves the indicator, as a failed download does.
    const Ref<Texture> texture = DecodeCached(*cacher, url);
    // The item is tested only now, after the wait, since it may have been destroyed during the
    // download.
    if (texture && item)
        item->AssignImage(texture);
}

void ImageMessageRenderer::ShowImage(bool shown)
{
    // The indicator and the picture are always switched in opposite directions, and a part the
    // item lacks is skipped.
    SetActive(loadingIndicator ? loadingIndicator->Owner() : nullptr, !shown);
    SetActive(imageQuad ? imageQuad->Owner() : nullptr, shown);
}

void ImageMessageRenderer::AssignImage(Ref<Texture> texture)
{
    image = std::move(texture);
    if (!imageQuad)
        return;
    ShowImage(true);
    // The order matters: correcting the aspect can change the quad's size, and the width read
    // below has to be the corrected one.
    imageQuad->SetTexture(image);
    imageQuad->CorrectAspect(ui::AspectCorrection::Fit);

    const float quadWidth = ui::GetElementSize(*imageQuad).x;
    // The user's pictures go to the right and all others to the left. With a renderWidth of 400
    // and a quad 100 wide, x is 150 plus MARGIN_WIDTH for the user and -150 plus MARGIN_WIDTH for
    // the others.
    const float x = message && message->Sender == MessageSender::USER ? renderWidth / 2 - quadWidth / 2 + MARGIN_WIDTH
                                                                      : quadWidth / 2 - renderWidth / 2 + MARGIN_WIDTH;
    MoveX(*imageQuad->Owner(), x);
}

void ImageMessageRenderer::DisplayDate()
{
    if (dateLabel)
        dateLabel->SetText(RelativeDate(message->CreatedAt));
}

void ImageMessageRenderer::ImageClicked(const ui::UIEvent&)
{
    Selected.Raise(*this);
}

void ImageMessageRenderer::Describe(TypeBuilder<ImageMessageRenderer>& type)
{
    type.Name("UserSupport.ImageMessageRenderer")
        .Base<Component>()
        .Implements<IConversationEntry, IFileAttachmentEntry>()
        .Field("imageQuad", &ImageMessageRenderer::imageQuad)
        .Field("loadingIndicator", &ImageMessageRenderer::loadingIndicator)
        .Field("dateLabel", &ImageMessageRenderer::dateLabel)
        .Method("ImageClicked", &ImageMessageRenderer::ImageClicked);
}

// FileMessageRenderer

void FileMessageRenderer::Render(Ref<Message>, float)
{
    // The message and the width are not used; the item depends only on its file attachment, which
    // must be set before this call for an icon to be chosen.
    if (!fileAttachment || !iconRenderer)
        return;
    const std::string path = FileAttachment::GetIconPathForMimeType(fileAttachment->Type);
    // A type without an icon path keeps the texture that the item already has, and so does a path
    // whose resource cannot be loaded.
    if (path.empty())
        return;
    if (const Ref<Texture> icon = Resources::Load<Texture>(path))
    {
        iconRenderer->SetTexture(icon);
        iconRenderer->CorrectAspect(ui::AspectCorrection::Fit);
    }
}

// Part of the conversation entry interface, but a file item keeps no message. Code that walks over
// entries must not ask this kind for one.
Ref<Message> FileMessageRenderer::GetMessage() const
{
    throw Error(ErrorKind::NotSupported, "A file item holds no message");
}

void FileMessageRenderer::Clicked(const ui::UIEvent&)
{
    Selected.Raise(*this);
}

void FileMessageRenderer::Describe(TypeBuilder<FileMessageRenderer>& type)
{
    type.Name("UserSupport.FileMessageRenderer")
        .Base<Component>()
        .Implements<IConversationEntry, IFileAttachmentEntry>()
        .Field("iconRenderer", &FileMessageRenderer::iconRenderer)
        .Method("Clicked", &FileMessageRenderer::Clicked);
}

// BackupMessageRenderer

void BackupMessageRenderer::Render(Ref<Message> value, float width)
{
    message = std::move(value);
    renderWidth = width;
    const std::string state = message->Backup ? message->Backup->State : "";
    // The table holds pointers to the members, so the loop works on the item's own references and
    // can skip those that are not assigned.
    const std::pair<const Weak<ui::UIElement>*, const char*> marks[] = {
        {&pendingPivot, Backup::PENDING}, {&appliedPivot, Backup::APPLIED}, {&dismissedPivot, Backup::DISMISSED}};
    for (const auto& [mark, markState] : marks)
    {
        if (!*mark)
            continue;
        (*mark)->Owner()->SetActive(state == markState);
        // Aligns the mark to the left as for pictures: 80 wide in a renderWidth of 400 gives 40 -
        // 200 = -160, plus MARGIN_WIDTH.
        MoveX(*(*mark)->Owner(), (*mark)->Size().x / 2 - renderWidth / 2 + MARGIN_WIDTH);
    }
}

void BackupMessageRenderer::SelectedClicked(const ui::UIEvent&)
{
    Selected.Raise(*this);
}

void BackupMessageRenderer::Describe(TypeBuilder<BackupMessageRenderer>& type)
{
    type.Name("UserSupport.BackupMessageRenderer")
        .Base<Component>()
        .Implements<IConversationEntry>()
        .Field("pendingPivot", &BackupMessageRenderer::pendingPivot)
        .Field("appliedPivot", &BackupMessageRenderer::appliedPivot)
        .Field("dismissedPivot", &BackupMessageRenderer::dismissedPivot)
        .Method("SelectedClicked", &BackupMessageRenderer::SelectedClicked);
}

// GreetingMessageRenderer

void GreetingMessageRenderer::GreetUser(const std::optional<std::string>& name)
{
    // Replaces the placeholder in the label's own text: "Hello [Username]!" with the name "Ann"
    // becomes "Hello Ann!", and without a name "Hello !". The placeholder is then gone, so a later
    // call changes nothing unless the label's text is set anew.
    if (label)
        label->SetText(ReplaceAll(label->Text(), "[Username]", name.value_or("")));
}

void GreetingMessageRenderer::Describe(TypeBuilder<GreetingMessageRenderer>& type)
{
    type.Name("UserSupport.GreetingMessageRenderer").Base<Component>().Field("label", &GreetingMessageRenderer::label);
}

void RegisterMessageRendererTypes(TypeModule& module)
{
    // Both interfaces are named here because the renderers list them in Describe; picture and file
    // items implement the two together.
    module.AddInterface<IConversationEntry>("UserSupport.IConversationEntry");
    module.AddInterface<IFileAttachmentEntry>("UserSupport.IFileAttachmentEntry");
    // Toggle belongs to this list because MessageRenderer looks for it in the instance of its
    // translate button.
    module.Add<Toggle, MessageAttachmentRenderer, MessageRenderer, ImageMessageRenderer, FileMessageRenderer,
               BackupMessageRenderer, GreetingMessageRenderer>();
}

} // namespace fizzmere::user_support

/*
 * Lists a message's links as buttons and opens the one the player taps. The controller cuts the
 * list to MAX_URLS, wraps each address in a UrlModel and hands them to the view. The shortened
 * name serves only as the button's text; the model itself travels back with the click, so the full
 * address reaches the URL service.
 */
#include "user_support/ui/UrlsView.h"

#include "core/text/Unicode.h"
#include "core/types/TypeBuilder.h"
#include "ui/input/UIButton.h"
#include "ui/panels/UIListPanel.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "user_support/core/UrlsTextParser.h"
#include "user_support/ui/ConversationsViewMediator.h"

namespace fizzmere::user_support {

namespace {

// Removes each occurrence, not just a leading one, and resumes the search where the last one
// stood. The part must not be empty, since an empty one is found again and again and the loop
// would not end.
std::string RemoveAll(std::string text, std::string_view part)
{
    for (std::size_t found = text.find(part); found != std::string::npos; found = text.find(part, found))
        text.erase(found, part.size());
    return text;
}

} // namespace

std::string UrlModel::Name() const
{
    std::string name = RawUrl;
    if (name.starts_with("http://"))
        name = RemoveAll(name, "http://");
    else if (name.starts_with("https://"))
        name = RemoveAll(name, "https://");
    if (name.starts_with("www."))
        name = RemoveAll(name, "www.");
    return name;
}

void UrlButton::Describe(TypeBuilder<UrlButton>& type)
{
    type.Name("UserSupport.UrlButton")
        .Base<Component>()
        .Field("label", &UrlButton::label)
        .Method("Confirm", &UrlButton::Confirm);
}

std::string UrlsView::Truncate(const std::string& name, int maxLength)
{
    // A negative limit means no limit. The dots come on top of it: with 60, a name of 60 units
    // stays whole, while one of 61 is cut to at most 60 and grows to at most 63 with the dots.
    if (maxLength < 0 || Utf16Length(name) <= static_cast<std::size_t>(maxLength))
        return name;
    return CutToUtf16Length(name, static_cast<std::size_t>(maxLength)) + "...";
}

void UrlsView::ShowUrls(const std::vector<UrlModel>& urls)
{
    itemList->BeginAdding();
    for (const UrlModel& url : urls)
    {
        const Weak<UrlButton> button = Instantiate(urlButton, itemList->Owner());
        button->Owner()->SetLayerRecursively(Owner()->Layer());
        button->Owner()->SetActive(true);
        button->label->SetText(Truncate(url.Name(), urlMaxLength));
        itemList->AddToContent(ui::GetElement(*button));
        // Captures the model by value, because the caller's vector is gone by the time the player
        // taps. The link is announced before OnClosed.
        button->OnClicked.Subscribe(this, [this, url] {
            OnUrlClicked.Raise(url);
            OnClosed.Raise();
        });
    }
    itemList->EndAdding();
}

void UrlsView::OnClose(const ui::UIEvent& event)
{
    Close(Any(event));
}

void UrlsView::Describe(TypeBuilder<UrlsView>& type)
{
    type.Name("UserSupport.UrlsView")
        .Base<ui::UIView>()
        .Implements<IUrlsView>()
        .Field("urlButton", &UrlsView::urlButton)
        .Field("itemList", &UrlsView::itemList)
        .Field("urlMaxLength", &UrlsView::urlMaxLength)
        .Method("OnClose", &UrlsView::OnClose);
}

UrlsViewController::UrlsViewController(std::vector<std::string> urls, Ref<IConversationsViewMediator> viewMediator,
                                       Ref<IUrlService> urlService)
    : urls(std::move(urls)), viewMediator(std::move(viewMediator)), urlService(std::move(urlService))
{}

void UrlsViewController::ShowView()
{
    view = viewMediator->ShowUrlsView();
    // Resizes only a longer list: five links become the first three, whereas resizing a list of
    // two would add an empty one.
    if (urls.size() > MAX_URLS)
        urls.resize(MAX_URLS);
    std::vector<UrlModel> models;
    for (const std::string& url : urls)
        models.emplace_back(url);
    view->ShowUrls(models);
    view->OnUrlClicked.Subscribe(this, &UrlsViewController::UrlClicked);
    isShowing = true;
}

void UrlsViewController::UrlClicked(const UrlModel& url)
{
    // Opens the raw address, as the displayed name has lost its scheme.
    urlService->Open(url.RawUrl);
}

} // namespace fizzmere::user_support

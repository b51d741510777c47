#pragma once

#include "ui/views/UIView.h"
#include "user_support/ui/UIViewController.h"

// The list of the links in a support message, from which the player opens one.

namespace fizzmere::ui {
class UILabel;
class UIListPanel;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::user_support {

class IConversationsViewMediator;
class IUrlService;

/// A link of a message, and how the list names it.
class UrlModel
{
public:
    explicit UrlModel(std::string rawUrl) : RawUrl(std::move(rawUrl)) {}

    /// The address without its "http://" or "https://" and then its "www.".
    std::string Name() const;

    std::string RawUrl;
};

/// One entry of the link list.
class UrlButton : public Component
{
public:
    Event<> OnClicked;

    Weak<ui::UILabel> label;

    static void Describe(TypeBuilder<UrlButton>& type);

private:
    void Confirm() { OnClicked.Raise(); }
};

/// The links found in a message, to open one outside the game.
class IUrlsView : public virtual Object
{
public:
    Event<const UrlModel&> OnUrlClicked;

    virtual void ShowUrls(const std::vector<UrlModel>& urls) = 0;
};

class UrlsView : public ui::UIView, public IUrlsView
{
public:
    void ShowUrls(const std::vector<UrlModel>& urls) override;

    /// A longer name is cut there and ends in "...".
    static std::string Truncate(const std::string& name, int maxLength);

    static void Describe(TypeBuilder<UrlsView>& type);

private:
    void OnClose(const ui::UIEvent& event);

    Weak<UrlButton> urlButton;
    Weak<ui::UIListPanel> itemList;
    int urlMaxLength = 60;
};

/// Lists the first links of a message; the list closes itself through a link or its close button.
class UrlsViewController : public IUIViewController
{
public:
    static constexpr std::size_t MAX_URLS = 3;

    UrlsViewController(std::vector<std::string> urls, Ref<IConversationsViewMediator> viewMediator,
                       Ref<IUrlService> urlService);

    void ShowView() override;
    bool IsShowing() const override { return isShowing; }
    void Close() override {}

private:
    void UrlClicked(const UrlModel& url);

    std::vector<std::string> urls;
    Ref<IConversationsViewMediator> viewMediator;
    Ref<IUrlService> urlService;
    Weak<IUrlsView> view;
    bool isShowing = false;
};

} // namespace fizzmere::user_support

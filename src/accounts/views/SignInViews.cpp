/*
 * Fills the sign-in and switch views with a button for each provider, and writes the text of the
 * view for an account that is already connected. Both button views share one helper that creates,
 * wires and names the buttons and lays out the grid. A press raises the view's login event with
 * the button's account type. The Initialize routines end after a frame without waiting for a
 * choice, so callers learn of it through the events.
 */
#include "accounts/views/SignInViews.h"

#include "accounts/authentication_views/AssetModel.h"
#include "accounts/authentication_views/PlatformButton.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/text/Text.h"
#include "core/types/TypeBuilder.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/layouts/UIGridLayout.h"

#include <fmt/format.h>

namespace fizzmere::accounts {

namespace {

/// Lays the buttons out in the grid in the order of the types; returns how many it made.
std::size_t AddButtons(ui::UIView& view, ui::UIGridLayout& grid, const std::vector<std::string>& accountTypes,
                       const Event<const std::string&>& clicked)
{
    AssetModel assets;
    // Counts the buttons and numbers their names. Three digits keep the name order equal to the
    // list order: "Button 002" sorts before "Button 010", whereas "Button 10" would sort before
    // "Button 2".
    std::size_t count = 0;
    for (const std::string& accountType : accountTypes)
    {
        const Weak<PlatformButton> button = assets.CreatePlatformButton();
        const Weak<SceneObject> object = button->ButtonObject();
        object->SetParent(view.Owner(), Keep::Local);
        object->SetLayerRecursively(view.Owner()->Layer());
        button->Initialize(AuthenticationType::Login, accountType);
        // The handler keeps a reference to the event, not a copy, so the event must outlive the
        // button; both callers pass an event of the view that is also the subscriber.
        button->Clicked.Subscribe(
            &view, [&clicked](PlatformButton& pressed) { clicked.Raise(pressed.ExternalAccountType()); });

        // The grid orders its cells by name.
        object->SetName(fmt::format("Button {:03}", count++));
        object->SetParent(grid.Owner(), Keep::Local);
    }
    // Runs once, after the last button has its name and parent, since the order depends on the
    // names.
    grid.Layout();
    return count;
}

} // namespace

Routine LoginView::Initialize(std::vector<std::string> accountTypes)
{
    // The call builds the buttons as well as counting them. With one button or none the disclaimer
    // is hidden, and nothing here shows it again.
    if (AddButtons(*this, *grid, accountTypes, ExternalAccountTypeLoginClicked) <= 1)
        disclaimerInfo->Owner()->SetActive(false);
    co_yield NextFrame;
}

Routine LoginView::AnimateResult(AuthenticationResult)
{
    // Plays nothing and ignores the result; it only gives the caller a routine that lasts a frame.
    co_yield NextFrame;
}

void LoginView::Describe(TypeBuilder<LoginView>& type)
{
    type.Name("LoginView")
        .Base<UIView>()
        .Field("grid", &LoginView::grid)
        .Field("disclaimerInfo", &LoginView::disclaimerInfo)
        .Method("OnCloseClicked", &LoginView::OnCloseClicked)
        .Method("OnInfoClicked", &LoginView::OnInfoClicked);
}

Routine SwitchView::Initialize(ViewData data)
{
    // The data was passed by value, so the caller's list keeps the current provider. If that
    // provider is not in the list, nothing is removed.
    std::erase(data.validExternalAccounts, data.currentlyLoggedAccount);
    AddButtons(*this, *grid, data.validExternalAccounts, ExternalAccountTypeLoginClicked);
    co_yield NextFrame;
}

void SwitchView::Describe(TypeBuilder<SwitchView>& type)
{
    type.Name("SwitchView")
        .Base<UIView>()
        .Field("grid", &SwitchView::grid)
        .Method("OnCloseClicked", &SwitchView::OnCloseClicked);
}

void AlreadyLoggedInToThisAccountTypeView::Initialize(ViewData data)
{
    // The source text holds the two characters of "\n", not line breaks; its translations are found by it.
    const std::string text =
        Format(L::Get("The {0} account you want to use is already connected to Velmora.\\nYou can try using a "
                      "different one, or if you want to use the same {0} account, please contact user support.\\n"
                      "Please include the email address associated with the account you wish to use."),
               ProviderDisplayName(data.accountType));
    // Must follow the translation, because changing the source text earlier would break its
    // lookup. Written-out breaks in a translation are converted too.
    description->SetText(ReplaceAll(text, "\\n", "\n"));
}

void AlreadyLoggedInToThisAccountTypeView::Describe(TypeBuilder<AlreadyLoggedInToThisAccountTypeView>& type)
{
    type.Name("AlreadyLoggedInToThisAccountTypeView")
        .Base<UIView>()
        .Field("description", &AlreadyLoggedInToThisAccountTypeView::description)
        .Method("OnCloseClicked", &AlreadyLoggedInToThisAccountTypeView::OnCloseClicked)
        .Method("OnAcceptClicked", &AlreadyLoggedInToThisAccountTypeView::OnAcceptClicked);
}

} // namespace fizzmere::accounts

#pragma once

#include "ui/views/UIView.h"

// The panels under the lives bar: getting more lives, alone or among friends.

namespace fizzmere::ui {
class UIElement;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class LivesOverlay;

/// A panel under the lives bar. A tap on the bar closes it too, always with 0.
class GetMoreLifeView : public ui::UIView
{
public:
    void ClosePressed() { Close(0); }

protected:
    void ViewWillAppear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

private:
    Weak<LivesOverlay> livesOverlay;
};

/// Lives among friends. Its optional parameter tells that they are tournament lives, which cannot be sent.
class GetMoreLivesView : public GetMoreLifeView
{
public:
    static void Describe(TypeBuilder<GetMoreLivesView>& type);

private:
    void ViewWillAppear() override;
    void ViewGotFocus() override;
    void Update() override;
    void UpdateUI();
    void ShowSendLivesTimer();
    /// The dialog is drawn for every row; it closes up over the rows that are hidden.
    void FitDialog();

    Weak<ui::UIElement> dialog;
    Weak<SceneObject> sendLivesPivot;
    Weak<SceneObject> sendLivesButton;
    Weak<ui::UILabel> timerLabel;
    Weak<SceneObject> askFriendsButton;
    Weak<SceneObject> heart;
    /// The dialog's size, and the rows' heights, with every row shown.
    std::optional<Vector2> fullSize;
    float heartHeight = 0;
    float askHeight = 0;
    bool showSendLivesTimer = false;
    /// Toward the next refresh of the timer.
    float timer = 0;
};

/// Advertises the unlimited lives that come with the larger coin packs. Closes with 0, at once if no pack has them.
class UnlimitedLivesView : public ui::UIView
{
public:
    static std::optional<int> MinCoinsForUnlimitedLives();

    static void Describe(TypeBuilder<UnlimitedLivesView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void CloseClicked() { Close(0); }

    /// Opens the coin shop.
    void ContinueClicked();

    Weak<ui::UILabel> descriptionLabel;
};

} // namespace fizzmere::popups

#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::popups {

/// Invites the player to sign in. Closes with 0 whatever comes of it.
class PlayWithFriendsView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<PlayWithFriendsView>& type);

private:
    void ButtonFacebookLoginClicked();
    void Dismiss() { Close(0); }
    static Routine DoFacebookLogin(Weak<PlayWithFriendsView> view);
};

} // namespace fizzmere::popups

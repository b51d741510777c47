#pragma once

#include "accounts/authentication_views/AuthenticationFlow.h"

namespace fizzmere::accounts {

/// The switch of a detached player to an account type: the choice, the move of the progress and its result. When the
/// chosen account belongs to another user already, the player may accept that and choose again.
class SwitchViewController : public ISwitchViewController, FlowController
{
public:
    using FlowController::FlowController;

    Routine ShowView(AuthenticationResultHolder result) override;
};

} // namespace fizzmere::accounts

#pragma once

#include "accounts/authentication_views/AuthenticationResult.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "ui/views/ExtensibleVisual.h"

#include <vector>

// The account screen's buttons and panels for each sign-in provider.

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::accounts {

class IPlatformButtonExtension : public virtual Object
{
public:
    virtual void Initialize(AuthenticationType kind, const std::string& accountType) = 0;
};

/// A provider's sign-in or sign-out button. Its template's button calls OnPlatformButtonClicked.
class PlatformButton : public ui::ExtensibleVisual<IPlatformButtonExtension>
{
public:
    Event<PlatformButton&> Clicked;

    void Initialize(AuthenticationType kind, std::string accountType);
    const std::string& ExternalAccountType() const { return externalAccountType; }
    Weak<SceneObject> ButtonObject() const { return Owner(); }

    static void Describe(TypeBuilder<PlatformButton>& type);

private:
    void OnPlatformButtonClicked() { Clicked.Raise(*this); }

    std::string externalAccountType;
};

/// The game's look of the button: the provider's badge and the label of its kind.
class PlatformButtonExtension : public Component, public IPlatformButtonExtension
{
public:
    void Initialize(AuthenticationType kind, const std::string& accountType) override;
    AuthenticationType Kind() const { return kind; }

    Weak<SceneObject> applePivot;
    Weak<SceneObject> facebookPivot;
    Weak<SceneObject> googlePivot;
    Weak<ui::UILabel> signinLabel;
    Weak<ui::UILabel> signoutLabel;

    static void Describe(TypeBuilder<PlatformButtonExtension>& type);

private:
    AuthenticationType kind = AuthenticationType::Login;
};

/// What signing in with one provider brings, as a template sets it.
struct PlatformBenefitUIInfo
{
    std::string externalAccountType;
    std::string iconSpriteName;
    std::string backgroundSpriteName;

    /// At most the number of rings and of check marks.
    int benefits = 0;
};

class IPlatformBenefitsComponentExtension : public virtual Object
{
public:
    virtual Routine Animate(std::string accountType) = 0;
};

class IPlatformBenefitsComponent : public virtual Object
{
public:
    virtual const std::string& ExternalAccountType() const = 0;
    virtual void Initialize(std::string accountType) = 0;
    virtual Weak<SceneObject> ComponentObject() const = 0;
    virtual Routine Animate() = 0;
};

/// One provider's panel of the information view.
class PlatformBenefitsComponent : public ui::ExtensibleVisual<IPlatformBenefitsComponentExtension>,
                                  public IPlatformBenefitsComponent
{
public:
    const std::string& ExternalAccountType() const override { return externalAccountType; }
    void Initialize(std::string accountType) override { externalAccountType = std::move(accountType); }
    Weak<SceneObject> ComponentObject() const override { return Owner(); }

    /// Ends at once without an extension.
    Routine Animate() override;

    static void Describe(TypeBuilder<PlatformBenefitsComponent>& type);

private:
    std::string externalAccountType;
};

/// Ticks the provider's benefits one by one: the check marks fade in over a second.
class PlatformBenefitsComponentExtension : public Component, public IPlatformBenefitsComponentExtension
{
public:
    Routine Animate(std::string accountType) override;

    Weak<ui::UISprite> icon;
    Weak<ui::UISprite> background;
    std::vector<Weak<SceneObject>> rings;
    std::vector<Weak<ui::UISprite>> activeCheckMarks;
    std::vector<PlatformBenefitUIInfo> platformBenefitInfos;

    static void Describe(TypeBuilder<PlatformBenefitsComponentExtension>& type);
};

} // namespace fizzmere::accounts

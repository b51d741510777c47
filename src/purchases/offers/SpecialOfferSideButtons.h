#pragma once

#include "map/side_buttons/SideMapButtonControllers.h"
#include "purchases/offers/SpecialOfferFlow.h"

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ui {
class UILabel;
class UITextureQuad;
} // namespace fizzmere::ui

namespace fizzmere::purchases::offers {

/// An offer's button in the map's side columns: its picture and its time left.
class SpecialOfferSideMapButton : public map::SideMapButton
{
public:
    void SetTexture(Ref<Texture> texture);
    void SetTimeLeft(const std::string& text);
    const std::string& TimeLeft() const;

    static void Describe(TypeBuilder<SpecialOfferSideMapButton>& type);

private:
    Weak<ui::UITextureQuad> texture;
    Weak<ui::UILabel> timerLabel;
};

class ISpecialOfferButtonTemplateAssetFactory : public virtual Object
{
public:
    /// A new button, owned by the scene.
    virtual Weak<SpecialOfferSideMapButton> CreateSpecialOfferSideButton() = 0;
};

/// From the template "SpecialOffers/SpecialOfferSideButton".
class SpecialOfferButtonTemplateAssetFactory : public ISpecialOfferButtonTemplateAssetFactory
{
public:
    Weak<SpecialOfferSideMapButton> CreateSpecialOfferSideButton() override;
};

/// One offer's button: shown while the offer is activated, and a tap opens its view unless it is open already.
class SpecialOfferButtonController : public map::ISideMapButtonController
{
public:
    SpecialOfferButtonController(Ref<ISpecialOfferBase> offer, Ref<ISpecialOfferControllerFactory> controllers,
                                 Ref<ads::PlacementViewMediator> mediator,
                                 ISpecialOfferButtonTemplateAssetFactory& templates);

    /// Also shows the time left on a visible button.
    bool VisibilityChecker(const Ref<Object>& data) const override;
    Weak<map::SideMapButton> GetSideMapButtonInstance() const override { return button; }

private:
    void ButtonClicked();

    Ref<ISpecialOfferBase> offer;
    Ref<ISpecialOfferControllerFactory> controllers;
    Ref<ads::PlacementViewMediator> mediator;
    Ref<Fiber> fiber;
    Weak<SpecialOfferSideMapButton> button;
};

/// A button for every offer that is valid when an area is set up.
class SpecialOfferButtonControllerFactory : public map::ISideMapButtonControllerProvider
{
public:
    SpecialOfferButtonControllerFactory(Ref<ISpecialOfferButtonTemplateAssetFactory> templates,
                                        Ref<IAvailableSpecialOffers> offers,
                                        Ref<ISpecialOfferControllerFactory> controllers,
                                        Ref<ads::PlacementViewMediator> mediator);

    std::vector<Ref<map::ISideMapButtonController>> CreateButtonControllers() override;

private:
    Ref<ISpecialOfferButtonTemplateAssetFactory> templates;
    Ref<IAvailableSpecialOffers> offers;
    Ref<ISpecialOfferControllerFactory> controllers;
    Ref<ads::PlacementViewMediator> mediator;
};

/// Registers the offers' buttons with the map's side buttons.
foundation::SystemBuilder SpecialOffersForSideMapButtonsSystemBuilder();

void RegisterSpecialOfferSideButtonTypes(TypeModule& module);

} // namespace fizzmere::purchases::offers

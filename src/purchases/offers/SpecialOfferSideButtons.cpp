/*
 * Puts a button on the map for each valid special offer and opens that offer's flow on a tap. The
 * system builder registers one provider with the map's registry; when asked, the provider makes a
 * controller per valid offer, and each controller has its scene button made, fills it and
 * subscribes to its click. From then on the map's visibility check doubles as the timer refresh,
 * and a click runs the flow in the controller's fiber. The scene owns the buttons, so the
 * controllers hold them weakly.
 */
#include "purchases/offers/SpecialOfferSideButtons.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::purchases::offers {

void SpecialOfferSideMapButton::SetTexture(Ref<Texture> picture)
{
    texture->SetTexture(std::move(picture));
}

void SpecialOfferSideMapButton::SetTimeLeft(const std::string& text)
{
    timerLabel->SetText(text);
}

const std::string& SpecialOfferSideMapButton::TimeLeft() const
{
    // Reads the label itself, so no second copy of the text has to be kept in step with
    // SetTimeLeft.
    return timerLabel->Text();
}

void SpecialOfferSideMapButton::Describe(TypeBuilder<SpecialOfferSideMapButton>& type)
{
    type.Name("SpecialOfferSideMapButton")
        .Base<map::SideMapButton>()
        .Field("texture", &SpecialOfferSideMapButton::texture)
        .Field("timerLabel", &SpecialOfferSideMapButton::timerLabel);
}

Weak<SpecialOfferSideMapButton> SpecialOfferButtonTemplateAssetFactory::CreateSpecialOfferSideButton()
{
    return Instantiate(Resources::Require<SceneObject>("SpecialOffers/SpecialOfferSideButton"))
        ->GetComponent<SpecialOfferSideMapButton>();
}

SpecialOfferButtonController::SpecialOfferButtonController(Ref<ISpecialOfferBase> offer,
                                                           Ref<ISpecialOfferControllerFactory> controllers,
                                                           Ref<ads::PlacementViewMediator> mediator,
                                                           ISpecialOfferButtonTemplateAssetFactory& templates)
    : offer(std::move(offer)),
      controllers(std::move(controllers)),
      mediator(std::move(mediator)),
      fiber(New<Fiber>()),
      button(templates.CreateSpecialOfferSideButton())
{
    // The member is reached through this-> because the parameter of the same name has already been
    // moved from.
    button->Owner()->SetName("SpecialOfferButton_" + this->offer->GetAnalyticsId());
    button->SetTexture(this->offer->LoadButtonTexture());
    button->Clicked.Subscribe(this, &SpecialOfferButtonController::ButtonClicked);
}

bool SpecialOfferButtonController::VisibilityChecker(const Ref<Object>&) const
{
    if (!offer->IsActivated())
        return false;
    // The button may be gone with its scene while this controller lives on. An offer that is not
    // activated has returned above, so its label keeps the last text.
    if (button)
        button->SetTimeLeft(offer->GetTimeLeft());
    return true;
}

void SpecialOfferButtonController::ButtonClicked()
{
    // Activation is checked again because it can lapse between the last visibility check and the
    // tap. A fiber that has not terminated means this offer's flow still runs, so a second tap is
    // dropped; a new fiber must count as terminated for the first tap to work.
    if (!offer->IsActivated() || !fiber->IsTerminated())
        return;
    fiber->Start(controllers->CreateFlow()->Run(mediator, offer, FlowStartedReason::UserClick));
}

SpecialOfferButtonControllerFactory::SpecialOfferButtonControllerFactory(
    Ref<ISpecialOfferButtonTemplateAssetFactory> templates, Ref<IAvailableSpecialOffers> offers,
    Ref<ISpecialOfferControllerFactory> controllers, Ref<ads::PlacementViewMediator> mediator)
    : templates(std::move(templates)),
      offers(std::move(offers)),
      controllers(std::move(controllers)),
      mediator(std::move(mediator))
{}

std::vector<Ref<map::ISideMapButtonController>> SpecialOfferButtonControllerFactory::CreateButtonControllers()
{
    std::vector<Ref<map::ISideMapButtonController>> created;
    // Each controller has its own fiber, so the guard against a second tap works per offer. An
    // offer that becomes valid later gets a controller only at the next call.
    for (const Ref<ISpecialOfferBase>& offer : offers->GetValidOffers())
        created.push_back(New<SpecialOfferButtonController>(offer, controllers, mediator, *templates));
    return created;
}

foundation::SystemBuilder SpecialOffersForSideMapButtonsSystemBuilder()
{
    return [](Ref<IAvailableSpecialOffers> offers, Ref<ISpecialOfferControllerFactory> controllers,
              Ref<map::ISideMapButtonControllerProviderRegistry> registry, Ref<ui::UIViewManager> views,
              Ref<ui::IViewPresentation> presentation) {
        // Made once per run of the builder, so all offer buttons share one mediator.
        const auto mediator = New<ads::PlacementViewMediator>(views, presentation);
        registry->Register(New<SpecialOfferButtonControllerFactory>(New<SpecialOfferButtonTemplateAssetFactory>(),
                                                                    offers, controllers, mediator));
    };
}

void RegisterSpecialOfferSideButtonTypes(TypeModule& module)
{
    module.Add<SpecialOfferSideMapButton>();
}

} // namespace fizzmere::purchases::offers

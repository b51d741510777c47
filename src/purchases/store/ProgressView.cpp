/*
 * Creates, shows and closes the waiting view of a purchase. The factory makes a controller, which
 * gets a view instance from the asset model and passes it to the view presentation. The controller
 * holds the view weakly, so it does not keep it alive and can tell when it is gone.
 */
#include "purchases/store/ProgressView.h"

#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/SystemBuilder.h"
#include "ui/text/UILabel.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::purchases::iap {

void ProgressView::Describe(TypeBuilder<ProgressView>& type)
{
    // The field name ties the template's label to the member, so the two have to agree.
    type.Name("VelmoraModules.InAppPurchase.ProgressView").Base<ui::UIView>().Field("label", &ProgressView::label);
}

void ProgressView::Initialize(const std::string& text)
{
    // A template without a label still gives a working view, just without text.
    if (label)
        label->SetText(text);
}

void ProgressView::Close()
{
    // The qualified call is needed because the Close without arguments declared here hides the
    // base's version.
    UIView::Close(0);
}

Weak<ProgressView> AssetModel::CreateProgressView()
{
    const Ref<SceneObject> viewTemplate = Resources::Load<SceneObject>(ProgressViewResource);
    return viewTemplate ? Instantiate(viewTemplate)->GetComponent<ProgressView>() : nullptr;
}

ProgressViewController::ProgressViewController(Ref<IAssetModel> assetModel, Ref<ui::IViewPresentation> viewPresentation)
    : assetModel(std::move(assetModel)), viewPresentation(std::move(viewPresentation))
{}

// Call it once before CloseView: a second call would replace the reference to the first view,
// which CloseView could then no longer reach.
void ProgressViewController::ShowView()
{
    // A template without the view is shown as nothing: the purchase goes on without it.
    progressView = assetModel->CreateProgressView();
    if (!progressView)
        return;
    // The text is set before the view is presented, so it does not appear with the template's own
    // text.
    progressView->Initialize(L::Get("Please wait..."));
    viewPresentation->ShowView(progressView);
}

void ProgressViewController::CloseView()
{
    if (progressView)
        viewPresentation->CloseAndDestroyView(progressView);
}

ProgressViewControllerFactory::ProgressViewControllerFactory(Ref<IAssetModel> assetModel,
                                                             Ref<ui::IViewPresentation> viewPresentation)
    : assetModel(std::move(assetModel)), viewPresentation(std::move(viewPresentation))
{}

Ref<IProgressViewController> ProgressViewControllerFactory::CreateProgressViewController()
{
    // A new controller for each call, since one controller keeps track of a single view.
    return New<ProgressViewController>(assetModel, viewPresentation);
}

foundation::SystemBuilder InAppPurcahaseClientSystemComposer()
{
    return [](Ref<ui::IViewPresentation> viewPresentation) {
        return foundation::Publish<IProgressViewControllerFactory>(
            New<ProgressViewControllerFactory>(New<AssetModel>(), viewPresentation));
    };
}

} // namespace fizzmere::purchases::iap

/*
 * Builds the development ad views by instantiating a scene template and returning the component
 * that implements the wanted interface.
 */
#include "ads/mediation/AssetModel.h"

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "ui/views/UIView.h"
#include "ui/views/ViewFramework.h"

namespace fizzmere::ads::mediation {
namespace {

template <class View>
Weak<View> CreateView(const std::string& path)
{
    const auto viewTemplate = Resources::Load<SceneObject>(path);
    if (!viewTemplate)
        return {};
    const Weak<SceneObject> instance = Instantiate(viewTemplate);
    const Weak<View> view = instance->GetComponent<View>();
    // The instance is already in the scene here, so one without such a component is destroyed
    // rather than left behind, and the caller gets an empty handle.
    if (!view)
        instance->Destroy();
    return view;
}

} // namespace

Weak<IInterstitialView> AssetModel::CreateEditorInterstitialView()
{
    return CreateView<IInterstitialView>("Views/EditorInterstitialView");
}

Weak<IRewardedVideoView> AssetModel::CreateEditorRewardedVideoView()
{
    return CreateView<IRewardedVideoView>("Views/EditorRewardedVideoView");
}

} // namespace fizzmere::ads::mediation

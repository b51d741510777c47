#pragma once

#include "engine/scene/SceneObject.h"

namespace fizzmere {
class Camera;
class Material;
} // namespace fizzmere

namespace fizzmere::popups {

/// Gives some objects a layer and a camera of their own, and tells its material which rectangle that camera sees.
class UIClipArea : public Component
{
public:
    /// The first camera that draws exactly the object's layer, or every layer.
    static Weak<Camera> FindCameraFromGO(const SceneObject& object);

    static void Describe(TypeBuilder<UIClipArea>& type);

private:
    void LateUpdate() override;
    void TakeOverContent();

    Weak<Camera> camera;
    int layerToRenderTo = 0;
    std::vector<Weak<SceneObject>> cameraObjects;
    Ref<Material> material;
};

} // namespace fizzmere::popups

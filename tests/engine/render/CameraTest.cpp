/*
 * Checks which camera FindDrawingLayer picks: the first enabled one whose mask is the asked layer
 * alone or all layers, or none.
 */
#include "engine/render/Camera.h"

#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace fizzmere {
namespace {

using CameraTest = EngineTest;

Weak<Camera> AddCamera(LayerMask layers)
{
    const auto camera = SceneObject::Create()->AddComponent<Camera>();
    camera->cullingMask = layers;
    return camera;
}

TEST_F(CameraTest, TheCameraOfALayerDrawsItAloneOrDrawsEverything)
{
    AddCamera(MaskOfLayer(3) | MaskOfLayer(4));
    EXPECT_FALSE(Camera::FindDrawingLayer(3)) << "a camera that draws other layers too";

    const auto alone = AddCamera(MaskOfLayer(3));
    const auto everything = AddCamera(AllLayers);
    AddCamera(MaskOfLayer(5));
    EXPECT_EQ(Camera::FindDrawingLayer(3), alone);
    EXPECT_EQ(Camera::FindDrawingLayer(4), everything);
    // A camera for layer 5 alone exists too, but it was added later; neither kind takes precedence
    // over the other.
    EXPECT_EQ(Camera::FindDrawingLayer(5), everything) << "the first that was enabled";

    alone->SetEnabled(false);
    EXPECT_EQ(Camera::FindDrawingLayer(3), everything);
    // The camera of layers 3 and 4 is still on, but does not count.
    everything->Owner()->SetActive(false);
    EXPECT_FALSE(Camera::FindDrawingLayer(3));
}

} // namespace
} // namespace fizzmere

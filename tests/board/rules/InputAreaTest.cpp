/*
 * Posts one press through the shared Input to an InputArea that two cameras could place
 * differently, and checks the position and number of the touches it reports.
 */
#include "board/rules/InputArea.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::board {
namespace {

using InputAreaTest = EngineTest;

TEST_F(InputAreaTest, APressIsReportedOnceWhereItsOwnCameraSeesIt)
{
    // A decoy at the origin whose mask leaves out the area's layer; using it would give a point
    // 500 units off in x.
    SceneObject::Create()->AddComponent<Camera>()->cullingMask = MaskOfLayer(20);
    const auto camera = SceneObject::Create()->AddComponent<Camera>();
    camera->cullingMask = MaskOfLayer(21);
    camera->Owner()->SetPosition({500, 0, 0});
    const auto area = SceneObject::Create()->AddComponent<InputArea>();
    area->Owner()->SetLayer(21);

    std::vector<Vector3> downs;
    int ups = 0;
    area->TouchDown.Subscribe([&](InputArea::MouseButtonEvent touch) { downs.push_back(touch.position); });
    area->TouchUp.Subscribe([&](InputArea::MouseButtonEvent) { ++ups; });
    Input::PostMouseMove({30, 40});
    // The second true stands for a button still held, so it must not add another entry to downs.
    for (const bool isDown : {true, true, false})
    {
        Input::PostMouseButton(MouseButton::Left, isDown);
        Step();
        area->Owner()->SendMessage("OnPress", isDown);
    }
    EXPECT_THAT(downs, testing::ElementsAre(camera->ScreenToWorldPoint({30, 40, 0})));
    EXPECT_EQ(ups, 1);
}

} // namespace
} // namespace fizzmere::board

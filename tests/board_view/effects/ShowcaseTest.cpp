/*
 * Builds one scene from a template that mixes a skeleton, a clip, particles and a label, runs it
 * for half a second and captures the frame. The red and green checks read pixels that the arm and
 * the ball cover only once they have moved, so a scene that is drawn but stands still fails.
 */
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Pixels.h"
#include "tests/support/Templates.h"

namespace fizzmere {
namespace {

using ShowcaseTest = EngineTest;

TEST_F(ShowcaseTest, ATemplateWithASkeletonAClipParticlesAndTextIsSeenMoving)
{
    // With an orthographic half height of 200, one world unit is one pixel here, and world (x, y)
    // lands on pixel (x + 200, y + 200).
    Screen::Resize(400, 400);
    GraphicsDevice device;
    InstantiateJson(R"({
      "#Camera": {"z": -10, "Camera": {"orthographicSize": 200, "backgroundColor": "#000000"}},
      "#Puppet": {"position": [-100, 20], "SkeletonPlayer": {"animation": "Raise", "loop": false, "data": {
        "sheet": "UI/Default",
        "bones": {"arm": {}, "hand": {"parent": "arm", "position": [100, 0]}},
        "slots": {"arm": {"sprites": "white", "position": [50, 0], "size": [100, 20], "color": "#FF0000"},
                  "hand": {"sprites": "heart"}},
        "animations": {"Raise": {"rotate": {"arm": [[0, 0], [0.4, 90]]}}}}}},
      "ClipPlayer": {"playOnEnable": true, "clips": [{"curves": {"Ball:position.x": [[0, 0], [0.4, 100]]}}]},
      "#Ball": {"position": [0, 100], "UIElement": {"size": 80}, "UISprite": {"spriteName": "circle", "color": "#00FF00"}},
      "#Sparks": {"position": [-100, -100], "ParticleEmitter": {"playOnEnable": true, "sheet": "UI/Default",
        "sprites": ["sparkle"], "colors": ["#0000FF"], "burst": 30, "lifetime": 2, "size": 40, "speed": [20, 140]}},
      "#Text": {"position": [100, -100], "UIElement": {"size": [180, 80]}, "UILabel": {}, "text": "Purr", "color": "#FFFF00"}
    })");
    // Past the last keys at 0.4, so the arm and the ball are at their end poses.
    StepSeconds(0.5f);
    const Image image = device.Capture(Graphics::Frame());

    const auto quarter = [&](int left, int bottom) {
        std::vector<Pixel> pixels;
        for (int y = bottom; y < bottom + 200; ++y)
            for (int x = left; x < left + 200; ++x)
                pixels.push_back(image.At(x, y));
        return pixels;
    };
    // The arm has turned upright about (-100, 20) and covers y 220 to 320; lying flat it would end
    // at 230.
    EXPECT_THAT(image.At(100, 250), IsRgb(255, 0, 0));
    // The ball's centre went from pixel x 200 to 300; with a size of 80 it reached only 240 at
    // first.
    EXPECT_THAT(image.At(300, 300), IsRgb(0, 255, 0));
    EXPECT_THAT(quarter(0, 0), testing::Contains(IsRgb(0, 0, 255)));
    EXPECT_THAT(quarter(200, 0), testing::Contains(IsRgb(255, 255, 0)));
}

} // namespace
} // namespace fizzmere

// The pictures that the workers make ready before the first drawn frame.
#include "core/Error.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/GraphicsTest.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Pixels.h"
#include "tests/support/Process.h"

#include <chrono>
#include <optional>
#include <thread>

namespace fizzmere {
namespace {

TEST_F(GraphicsTest, PicturesMadeReadyBeforeTheFirstDrawnFrameShowAsIfThatFrameHadMadeThem)
{
    Screen::Resize(400, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({200, 200, 0});
    // How far the first frames before the device draws shrink each picture, the last of them, and the first drawn one:
    // the same, with smaller levels from the last frame before on, with smaller levels only then, at another held
    // size, and not at all.
    const struct
    {
        Vector2Int size;
        float first;
        float last;
        std::optional<float> drawn;
    } cases[] = {
        {{128, 64}, 1, 1, 1},           {{200, 100}, 2.5f, 2.5f, 2.5f}, {{200, 100}, 2.5f, 4.8f, 4.8f},
        {{200, 100}, 2.5f, 2.5f, 4.8f}, {{96, 96}, 1.6f, 1.6f, 3},      {{64, 64}, 1, 1, {}},
    };
    enum class Frame
    {
        First,
        Last,
        Drawn
    };
    const auto draw = [&](const std::vector<Ref<Texture>>& pictures, Frame frame) {
        std::vector<Weak<MeshRenderer>> quads;
        for (std::size_t index = 0; index < pictures.size(); ++index)
        {
            const auto& [size, first, last, drawn] = cases[index];
            const std::optional<float> shrink = frame == Frame::First ? first : frame == Frame::Last ? last : drawn;
            if (shrink)
                quads.push_back(AddQuad({static_cast<float>(index) * 60, static_cast<float>(index) * 40,
                                         static_cast<float>(size.x) / *shrink, static_cast<float>(size.y) / *shrink},
                                        Color::White(), New<Material>("Unlit/Transparent Colored", pictures[index])));
        }
        Step();
        for (const Weak<MeshRenderer>& quad : quads)
            quad->Owner()->DestroyNow();
    };
    const auto pictures = [&] {
        std::vector<Ref<Texture>> made;
        for (const auto& picture : cases)
            made.push_back(Texture::DecodeWhenUsed(ToPng(Patterned(picture.size.x, picture.size.y))));
        return made;
    };

    PicturesAhead ahead;
    std::vector<Ref<Texture>> madeAhead = pictures();
    const Weak<Texture> undrawn(*madeAhead.back());
    draw(madeAhead, Frame::First);
    ahead.Prepare(Graphics::Frame());
    ahead.Prepare(Graphics::Frame());
    draw(madeAhead, Frame::Last);
    ahead.Prepare(Graphics::Frame());
    EXPECT_EQ(ahead.MadeCount(), std::size(cases)) << "made again for smaller levels";
    device.TakeAhead(ahead);
    draw(madeAhead, Frame::Drawn);
    const Image seen = device.Capture(Graphics::Frame());
    std::vector<Vector2Int> heldAhead;
    for (const Ref<Texture>& picture : madeAhead)
        heldAhead.push_back(device.HeldSize(*picture));

    const std::vector<Ref<Texture>> madeThen = pictures();
    draw(madeThen, Frame::Drawn);
    EXPECT_TRUE(std::ranges::equal(seen.Pixels(), device.Capture(Graphics::Frame()).Pixels()));
    for (std::size_t index = 0; index < madeThen.size(); ++index)
        EXPECT_EQ(heldAhead[index], device.HeldSize(*madeThen[index])) << cases[index].size.x;

    // What no drawn frame took is let go of once the workers are done with it.
    madeAhead.clear();
    for (int frame = 0; frame < 100 && undrawn; ++frame)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        PixelAt();
    }
    EXPECT_FALSE(undrawn) << "made ahead and kept";
}

TEST_F(GraphicsTest, PicturesMadeAheadAreReadyOnceEachHasBeenMadeAtSomeSize)
{
    Screen::Resize(400, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({200, 200, 0});
    PicturesAhead ahead;
    const auto show = [&](const Ref<Texture>& picture, float side) {
        const auto quad =
            AddQuad({0, 0, side, side}, Color::White(), New<Material>("Unlit/Transparent Colored", picture));
        Step();
        ahead.Prepare(Graphics::Frame());
        quad->Owner()->DestroyNow();
    };
    EXPECT_TRUE(ahead.IsReady()) << "nothing to wait for";

    // Shown smaller than it is but larger than half, it is held at the size that it is shown.
    const Ref<Texture> picture = Texture::DecodeWhenUsed(ToPng(Patterned(512, 512)));
    show(picture, 300);
    ASSERT_TRUE(Eventually([&] { return ahead.IsReady(); }));
    EXPECT_EQ(ahead.MadeCount(), 1);
    // Shown a little larger in each frame, as it grows in, it is not waited for, nor made again at each size; once two
    // frames show it at the same size, it is made again at that one, once.
    for (int frame = 1; frame <= 5; ++frame)
    {
        show(picture, 300 + 15.f * frame);
        EXPECT_TRUE(ahead.IsReady()) << frame;
    }
    EXPECT_EQ(ahead.MadeCount(), 1);
    show(picture, 375);
    EXPECT_TRUE(ahead.IsReady());
    EXPECT_EQ(ahead.MadeCount(), 2);
    ASSERT_TRUE(Eventually([&] { return ahead.IsReady(); }));
    show(picture, 375);
    EXPECT_EQ(ahead.MadeCount(), 2);

    // A picture that no frame showed before is waited for, however the workers are doing.
    const Ref<Texture> another = Texture::DecodeWhenUsed(ToPng(Patterned(64, 64)));
    show(another, 64);
    EXPECT_TRUE(Eventually([&] { return ahead.IsReady(); }));
}

TEST_F(GraphicsTest, PicturesMadeAheadOutlastAFrameOrTwoThatLeaveThemOut)
{
    Screen::Resize(400, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({200, 200, 0});
    PicturesAhead ahead;
    const Ref<Texture> picture = Texture::DecodeWhenUsed(ToPng(Patterned(64, 64)));
    const auto prepare = [&](int framesLeftOut) {
        const auto quad = AddQuad({0, 0, 64, 64}, Color::White(), New<Material>("Unlit/Transparent Colored", picture));
        Step();
        ahead.Prepare(Graphics::Frame());
        quad->Owner()->DestroyNow();
        for (int frame = 0; frame < framesLeftOut; ++frame)
        {
            Step();
            ahead.Prepare(Graphics::Frame());
        }
    };

    // As a flash that fades out fully before it starts over: the frame without it lets go of nothing.
    prepare(1);
    ASSERT_TRUE(Eventually([&] { return ahead.IsReady(); }));
    prepare(2);
    prepare(0);
    EXPECT_EQ(ahead.MadeCount(), 1);
    // Gone for longer, as with the screen that showed it, it goes, and is made again if it comes back.
    prepare(3);
    prepare(0);
    EXPECT_EQ(ahead.MadeCount(), 2);
}

TEST_F(GraphicsTest, PicturesAheadPrepareTheSameFrameAgainWithoutAllocating)
{
    // Every frame while the window opens is prepared, and those of a screen at rest show the same pictures.
    Screen::Resize(400, 400);
    camera->orthographicSize = 200;
    camera->Owner()->SetPosition({200, 200, 0});
    std::vector<Ref<Texture>> pictures;
    for (int index = 0; index < 6; ++index)
    {
        const int width = 32 + 16 * index;
        pictures.push_back(Texture::DecodeWhenUsed(ToPng(Patterned(width, 48))));
        AddQuad({index * 64.f, index * 50.f, static_cast<float>(width), 48}, Color::White(),
                New<Material>("Unlit/Transparent Colored", pictures.back()));
    }
    Step();
    PicturesAhead ahead;
    ahead.Prepare(Graphics::Frame());
    ASSERT_TRUE(Eventually([&] { return ahead.IsReady(); }));

    const std::optional<int> allocations = CountAllocations([&] { ahead.Prepare(Graphics::Frame()); });
    EXPECT_EQ(allocations.value_or(0), 0);
    EXPECT_TRUE(ahead.IsReady()) << "what was made ready is made again";
}

} // namespace

} // namespace fizzmere

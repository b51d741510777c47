#pragma once

#include "engine/render/DrawKinds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/PicturesAhead.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

// Shows the frames' draw lists on the graphics card.

struct SDL_Window;

namespace fizzmere {

class DrawList;
class Texture;

/// Shows draw lists through OpenGL ES 2, and owns the context. Only one may exist at a time.
/// The constructors throw when there is no usable driver.
///
/// After every frame, call either Draw or DrawTargets with Graphics::Frame().
class GraphicsDevice
{
public:
    /// A shipped picture that no frame's draw list has shown for this many frames leaves the graphics card; it is
    /// decoded from its file again when it is drawn once more.
    static constexpr int UndrawnFramesKept = 5 * 60;

    /// Call after starting SDL's video and before making the window, which needs SDL_WINDOW_OPENGL.
    static void RequestWindowFormat();

    /// Draws into the window, which must outlive the device. The caller swaps its buffers.
    explicit GraphicsDevice(SDL_Window* window);

    /// Draws into memory, at the size of the Screen. Needs no display.
    GraphicsDevice();
    ~GraphicsDevice();

    /// The device draws on one thread at a time, at first the one that made it. The thread that drew until now lets go
    /// of it; then the next one takes it.
    void LetGo();
    void TakeOn();

    /// Before the first frame: the pictures made ahead go to the frame that shows them.
    void TakeAhead(PicturesAhead& ahead);

    /// The kinds of the draws that the list makes, each once, as a first frame would make them. Any thread may ask
    /// once a device has been made; the list and its pictures are only read.
    static std::vector<DrawKind> KindsOf(const DrawList& list);

    /// Has the driver make ready what the draws of these kinds need, as the first draw of each would: their programs
    /// are built, and a speck of each is drawn in a corner that the next frame paints over. The frames that wait
    /// for their pictures once the window has opened do so, which takes that work off the first shown frame. Once a
    /// stop is asked, it leaves the kinds that it has not begun, which the first draw of each makes ready then.
    void PrepareDraws(std::span<const DrawKind> kinds, std::stop_token stop = {});

    void Draw(const DrawList& list);

    /// Whether the list would paint the screen as the latest Draw did: nothing drawn twice. Never so for a list that
    /// draws into textures or shows one whose pixels changed, nor after ForgetDrawn.
    bool IsDrawnAlready(const DrawList& list);
    void ForgetDrawn();

    /// Draws only what goes into render textures, which later frames may show: enough for a frame that nobody sees.
    void DrawTargets(const DrawList& list);

    /// Draws the screen's part of the list (again) and reads it back, opaque.
    Image Capture(const DrawList& list);

    /// How many programs frames have built once they had begun to send their pictures and draw. Each frame builds
    /// what its draws pick first, so that the compiler's library is gone before the pictures come.
    int ProgramsBuiltWhileDrawing() const;

    /// The size at which the graphics card holds the texture: its own, or smaller while every draw shows it smaller.
    /// Zero when it has not been drawn.
    Vector2Int HeldSize(Texture& texture) const;

private:
    class Context;
    class Painter;

    std::unique_ptr<Context> context;
    std::unique_ptr<Painter> painter;

    /// What the screen showed of the latest drawn list. Its memory is kept from frame to frame, and let go of when the
    /// screen changes, as behind a fill.
    std::vector<std::byte> drawnSeen;
    bool isDrawnDescribed = false;
    int describedReleases = 0;
};

} // namespace fizzmere

#pragma once

#include "app/PointerEvents.h"
#include "core/math/Vector.h"
#include "engine/render/GraphicsDevice.h"
#include "platform/host/Heap.h"
#include "platform/host/StartUpCode.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace fizzmere::app {

/// The desktop window: shows the engine's frames, and passes on what the player and the desktop do.
///
/// Starting the graphics driver takes longer than most of the game's boot, so the window opens on a thread of its own
/// while the game boots; the frames that come before it is open are not drawn, since nobody could see them. Once it is
/// open, the frames that wait for their pictures go on with the boot, while that thread has the driver make ready the
/// kinds of draw that they make.
class Window
{
public:
    /// Without a size, a portrait window that fits the display. The Screen has the window's size when this returns.
    /// Throws, here or from a later call, when there is no display.
    explicit Window(std::optional<Vector2Int> size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles whatever has happened, first waiting up to `milliseconds` for something to.
    void PumpEvents(int milliseconds);

    /// Call one of these after every frame.
    void Show();
    void SkipFrame();

    /// Whether the window has opened, and shows frames from now on. Once it has opened, the frames go on unshown for
    /// a moment at most, until the pictures that they show have been made ready, so that the first drawn frame does
    /// not decode them itself.
    bool IsOpen();
    void WaitUntilOpen();

private:
    void Open(Vector2Int size);
    /// On the window's thread, which holds the driver until the main thread wants it. What the driver's compiler frees
    /// there goes back to the system once the kinds asked for so far are ready, or the main thread wants the driver.
    void PrepareDrawKindsUntilTaken();
    void PrepareDrawKinds();
    /// False when the latest frame has been prepared already.
    bool PrepareAhead();
    bool ArePicturesReady();
    /// The driver goes to the main thread once the window has opened and the pictures are ready; the first frame is
    /// shown then.
    void TakeDriver();
    void TakeOver();
    void Handle(const SDL_Event& event);
    void HandleWindowChange(int change);
    void UpdateScreenSize();

    SDL_Window* window = nullptr;
    std::unique_ptr<GraphicsDevice> device;
    PointerEvents pointers;

    /// The pictures that the frames before the window opens show, made ready for its first frame.
    PicturesAhead picturesAhead;
    int preparedFrame = -1;
    std::optional<std::chrono::steady_clock::time_point> openedAt;

    /// The first drawn frame builds the driver's programs, whose compiler takes several megabytes in small blocks of
    /// the main thread's heap, and then lets them go: while the window opens, their pages are made ready beside the
    /// frames that go on. That first frame holds the most memory of the start, so the room is no larger than what its
    /// first program takes.
    static constexpr std::size_t FirstFrameRoom = 6 << 20;
    std::optional<platform::HeapRoom> firstFrameRoom;
    bool isFirstFrameRoomMade = false;
    /// The room starts a thread of its own, which would wait until the driver's libraries have loaded.
    std::atomic<bool> isDriverLoaded = false;
    /// The boot lets go of its start-up code once the driver has loaded, not while it loads.
    std::optional<platform::StartUpCodeKept> startUpCodeKept;

    /// Opens the window and starts the driver, then makes ready the kinds of draw that the waiting frames make; once
    /// it has let go of the driver, the window and the device belong to the main thread.
    std::thread opener;
    std::atomic<bool> isOpened = false;
    std::atomic<bool> isOpenFailed = false;
    /// The window's thread's own; the main thread reads it once that has let go of the driver.
    std::exception_ptr failure;
    bool isDriverTaken = false;
    bool isTakenOver = false;

    /// What the two threads tell each other while the window's thread holds the driver: the kinds that it is to make
    /// ready next, whether the main thread wants the driver, and whether it has been let go of.
    std::mutex handover;
    std::condition_variable handoverChanged;
    std::vector<DrawKind> kindsToPrepare;
    bool isDriverWanted = false;
    bool isLetGo = false;
    std::stop_source stopPreparing;

    /// The kinds of draw asked for so far, in order.
    std::vector<DrawKind> kindsPrepared;
};

} // namespace fizzmere::app

#include "app/Window.h"

#include "app/DesktopNotifications.h"
#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/workers/Workers.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "platform/device/Activity.h"
#include "platform/device/NativeAlert.h"
#include "platform/device/UrlOpener.h"
#include "platform/oauth/OAuthPlugin.h"
#include "platform/store/StoreStandIn.h"

#include <SDL2/SDL.h>
#include <sanitizer/lsan_interface.h>

#include <algorithm>
#include <chrono>
#include <future>

namespace fizzmere::app {

namespace {

[[noreturn]] void ThrowWindowError()
{
    throw Error(std::string("Cannot open a window: ") + SDL_GetError());
}

void StartVideo()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        ThrowWindowError();

    // Without a display SDL falls back on a driver that shows nothing, which nobody wants unless they asked for it.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        throw Error("Cannot open a window: there is no display");
}

Vector2Int SizeThatFits()
{
    SDL_Rect usable{.h = 1080};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int height = std::min(960, usable.h * 9 / 10);
    return {height * 9 / 16, height};
}

void PostKey(SDL_Keycode key, bool isDown)
{
    static constexpr std::pair<SDL_Keycode, KeyCode> known[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_w, KeyCode::W},
        {SDLK_a, KeyCode::A},
        {SDLK_s, KeyCode::S},
        {SDLK_d, KeyCode::D},
    };
    for (const auto& [desktopKey, code] : known)
        if (desktopKey == key)
            Input::PostKey(code, isDown);
}

/// The first button answers Return, and the last Escape. Nothing when the box was closed or could not be shown.
std::optional<std::string> ShowChoice(SDL_Window* window, const std::string& title, const std::string& message,
                                      const std::vector<std::string>& captions)
{
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t index = 0; index < captions.size(); ++index)
    {
        Uint32 flags = index == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        if (index + 1 == captions.size() && index > 0)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, static_cast<int>(index), captions[index].c_str()});
    }

    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,       window,        title.c_str(), message.c_str(),
                                 static_cast<int>(buttons.size()), buttons.data()};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed < 0)
        return std::nullopt;
    return At(captions, pressed);
}

std::optional<std::string> ShowAlert(SDL_Window* window, const platform::Alert& alert)
{
    std::vector<std::string> captions{alert.positiveButton};
    if (alert.negativeButton)
        captions.push_back(*alert.negativeButton);
    return ShowChoice(window, alert.title, alert.message, captions);
}

} // namespace

Window::Window(std::optional<Vector2Int> size)
{
    // Before the window's thread starts to load the driver, and the boot to let go of its start-up code.
    startUpCodeKept.emplace();
    // The boot starts the workers while the window opens, but starting a thread waits while the window's thread loads
    // the graphics driver, which takes tens of milliseconds.
    Workers::Start();
    // The game lays its first frames out for the window, so the size is known before the boot starts.
    std::promise<Vector2Int> sizeOnScreen;
    std::future<Vector2Int> chosenSize = sizeOnScreen.get_future();
    opener = std::thread([this, size, sizeOnScreen = std::move(sizeOnScreen)]() mutable {
#if __has_feature(address_sanitizer)
        // The graphics driver leaks a little while it starts.
        const __lsan::ScopedDisabler ignoreLeaks;
#endif
        bool isSizeChosen = false;
        try
        {
            StartVideo();
            const Vector2Int wanted = size.value_or(SizeThatFits());
            sizeOnScreen.set_value(wanted);
            isSizeChosen = true;
            Open(wanted);
            isOpened = true;
            PrepareDrawKindsUntilTaken();
        }
        catch (...)
        {
            failure = std::current_exception();
            if (!isSizeChosen)
                sizeOnScreen.set_exception(failure);
            if (!isOpened)
            {
                isOpenFailed = true;
                isOpened = true;
            }
        }
        {
            const std::scoped_lock lock(handover);
            isLetGo = true;
        }
        handoverChanged.notify_all();
    });
    Vector2Int wanted;
    try
    {
        wanted = size ? *size : chosenSize.get();
    }
    catch (...)
    {
        opener.join();
        throw;
    }
    Screen::Resize(wanted.x, wanted.y);
    Graphics::ExpectShownFrames();

    platform::NativeAlert::SetPresenter(
        [this](const platform::Alert& alert) { return IsOpen() ? ShowAlert(window, alert) : std::nullopt; });
    platform::StoreStandIn::SetPresenter(
        [this](const std::string& title, const std::string& message, const std::vector<std::string>& buttons) {
            return IsOpen() ? ShowChoice(window, title, message, buttons) : std::nullopt;
        });
    platform::OAuthPlugin::SetPresenter(
        [this](const std::string& title, const std::string& message, const std::vector<std::string>& buttons) {
            return IsOpen() ? ShowChoice(window, title, message, buttons) : std::nullopt;
        });
    // A person in front of the window closes an ad with its button.
    platform::AdNetworkStandIn::Instance().viewer = platform::AdViewer::Person;
    platform::UrlOpener::WebLinkRequested.Subscribe([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    StartDesktopNotifications();
}

Window::~Window()
{
    platform::NativeAlert::SetPresenter(nullptr);
    platform::StoreStandIn::SetPresenter(nullptr);
    platform::OAuthPlugin::SetPresenter(nullptr);
    StopDesktopNotifications();
    {
        const std::scoped_lock lock(handover);
        isDriverWanted = true;
    }
    stopPreparing.request_stop();
    handoverChanged.notify_all();
    if (opener.joinable())
        opener.join();
    if (device && !isDriverTaken)
        device->TakeOn();
    device.reset();
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
}

void Window::Open(Vector2Int size)
{
    GraphicsDevice::RequestWindowFormat();
    window = SDL_CreateWindow("Fizzmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        ThrowWindowError();
    // Making a window for drawing loads the driver.
    isDriverLoaded = true;
    SDL_SetWindowMinimumSize(window, std::min(240, size.x), std::min(240, size.y));
    device = std::make_unique<GraphicsDevice>(window);
}

void Window::PrepareDrawKindsUntilTaken()
{
    std::unique_lock lock(handover);
    for (;;)
    {
        handoverChanged.wait(lock, [this] { return isDriverWanted || !kindsToPrepare.empty(); });
        if (isDriverWanted)
            break;
        const std::vector<DrawKind> kinds = std::exchange(kindsToPrepare, {});
        lock.unlock();
        device->PrepareDraws(kinds, stopPreparing.get_token());
        lock.lock();
        // Unless more kinds are to be made ready here, which would take them again, the pages that the driver's
        // compiler freed go back before the first drawn frame, the start's largest in memory, which could not take them
        // from this thread's part of the heap.
        if (kindsToPrepare.empty() || isDriverWanted)
        {
            lock.unlock();
            platform::ReturnPagesFreedBetweenBlocks();
            lock.lock();
        }
    }
    lock.unlock();
    device->LetGo();
}

/// On a frame that waits for its pictures: the window's thread has the driver make ready the kinds of draw that it
/// makes and that no frame before made, while the boot goes on here.
void Window::PrepareDrawKinds()
{
    std::vector<DrawKind> kinds = GraphicsDevice::KindsOf(Graphics::Frame());
    std::erase_if(kinds, [this](const DrawKind& kind) { return std::ranges::binary_search(kindsPrepared, kind); });
    if (kinds.empty())
        return;
    const auto middle = kindsPrepared.insert(kindsPrepared.end(), kinds.begin(), kinds.end());
    std::inplace_merge(kindsPrepared.begin(), middle, kindsPrepared.end());
    {
        const std::scoped_lock lock(handover);
        kindsToPrepare.insert(kindsToPrepare.end(), kinds.begin(), kinds.end());
    }
    handoverChanged.notify_all();
}

bool Window::IsOpen()
{
    if (isTakenOver)
        return true;
    if (!isOpened)
        return false;
    if (!isOpenFailed && !ArePicturesReady())
        return false;
    TakeOver();
    return true;
}

bool Window::PrepareAhead()
{
    if (!isOpened && isDriverLoaded && !std::exchange(isFirstFrameRoomMade, true))
        firstFrameRoom.emplace(FirstFrameRoom);
    if (isDriverLoaded)
        startUpCodeKept.reset();
    if (std::exchange(preparedFrame, Time::FrameCount()) == Time::FrameCount())
        return false;
    picturesAhead.Prepare(Graphics::Frame());
    return true;
}

bool Window::ArePicturesReady()
{
    // A frame that brings a picture that the frames before did not show, as the map's first does, would decode it
    // before it could draw: the workers make it ready meanwhile, beside the frames that go on. Frames that bring a
    // new picture each are not waited for long.
    constexpr std::chrono::milliseconds mostWaited(250);
    const bool isNewFrame = PrepareAhead();
    const auto now = std::chrono::steady_clock::now();
    if (!openedAt)
        openedAt = now;
    const bool isReady = picturesAhead.IsReady() || now - *openedAt >= mostWaited;
    // While the frames wait for their pictures, the driver builds what they draw; the first shown frame builds what
    // is left.
    if (isNewFrame && !isReady)
        PrepareDrawKinds();
    return isReady;
}

void Window::WaitUntilOpen()
{
    if (!isTakenOver)
        TakeOver();
}

void Window::TakeDriver()
{
    if (isDriverTaken)
        return;
    startUpCodeKept.reset();
    {
        std::unique_lock lock(handover);
        isDriverWanted = true;
        stopPreparing.request_stop();
        handoverChanged.notify_all();
        handoverChanged.wait(lock, [this] { return isLetGo; });
    }
    if (failure)
    {
        opener.join();
        std::rethrow_exception(failure);
    }
    isDriverTaken = true;
    if (firstFrameRoom)
        firstFrameRoom->HandOver();
    device->TakeOn();
    SDL_GL_SetSwapInterval(1);
    UpdateScreenSize();
}

void Window::TakeOver()
{
    TakeDriver();
    isTakenOver = true;
    device->TakeAhead(picturesAhead);
}

void Window::PumpEvents(int milliseconds)
{
    if (!IsOpen())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, milliseconds)));
        return;
    }
    SDL_Event event;
    for (bool any = SDL_WaitEventTimeout(&event, milliseconds); any; any = SDL_PollEvent(&event))
        Handle(event);
}

void Window::Show()
{
    if (!IsOpen())
    {
        PrepareAhead();
        return;
    }
    // A frame that shows what the window shows already is not drawn again.
    if (!device->IsDrawnAlready(Graphics::Frame()))
    {
        device->Draw(Graphics::Frame());
        SDL_GL_SwapWindow(window);
        firstFrameRoom.reset();
    }
    Graphics::CountShownFrame();
}

void Window::SkipFrame()
{
    if (IsOpen())
        device->DrawTargets(Graphics::Frame());
    else
        PrepareAhead();
}

void Window::Handle(const SDL_Event& event)
{
    Vector2Int size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    if (pointers.Post(event, size))
        return;
    switch (event.type)
    {
    // SDL also sends this for SIGINT and SIGTERM.
    case SDL_QUIT: Engine::Quit(); break;
    case SDL_WINDOWEVENT: HandleWindowChange(event.window.event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: PostKey(event.key.keysym.sym, event.type == SDL_KEYDOWN); break;
    case SDL_TEXTINPUT: Input::PostText(event.text.text); break;
    default: break;
    }
}

void Window::HandleWindowChange(int change)
{
    using platform::Activity;
    switch (change)
    {
    case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
    // What the desktop laid over the window has to be painted again.
    case SDL_WINDOWEVENT_EXPOSED: device->ForgetDrawn(); break;
    case SDL_WINDOWEVENT_MINIMIZED: Activity::MoveToBackground(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: Activity::MoveToForeground(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Activity::SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Activity::SetFocused(false); break;
    default: break;
    }
}

void Window::UpdateScreenSize()
{
    Vector2Int pixels;
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    Screen::Resize(pixels.x, pixels.y);
}

} // namespace fizzmere::app

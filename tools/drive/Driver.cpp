#include "tools/drive/Driver.h"

#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/audio/SoundOutput.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

constexpr int SoundRate = 48000;

} // namespace

Driver::Driver(bool draw, bool sound) : device(draw ? std::make_unique<GraphicsDevice>() : nullptr), sound(sound)
{
    if (sound)
        SoundOutput::OpenRecording(SoundRate);
}

Driver::~Driver()
{
    if (sound)
        SoundOutput::Close();
}

void Driver::RunFrames(int count)
{
    if (Engine::IsPaused())
        throw Error("The game is in the background, where no frames pass");
    for (int i = 0; i < count && !Engine::IsQuitRequested(); ++i)
    {
        Engine::RunFrame();
        if (sound)
            SoundOutput::Record(SoundRate / Engine::FramesPerSecond);
        if (device)
            device->DrawTargets(Graphics::Frame());
        ThrowEscapedErrors();
        if (frameWatcher)
            frameWatcher();
    }
}

void Driver::RunUntil(const std::function<bool()>& condition, double seconds, std::string_view awaited)
{
    for (int frames = 0; !condition(); ++frames)
    {
        if (Engine::IsQuitRequested())
            throw Error(fmt::format("The game quit while waiting for {}", awaited));
        if (frames >= seconds * Engine::FramesPerSecond)
            throw Error(ErrorKind::Timeout, fmt::format("Waited {} s in vain for {}", seconds, awaited));
        RunFrames();
    }
}

void Driver::Tap(Vector2 point)
{
    Input::PostMouseMove(point);
    Input::PostMouseButton(MouseButton::Left, true);
    Input::PostMouseButton(MouseButton::Left, false);
    RunFrames(2);
}

void Driver::Drag(Vector2 from, Vector2 to)
{
    constexpr int steps = 12;
    Input::PostMouseMove(from);
    Input::PostMouseButton(MouseButton::Left, true);
    for (int step = 1; step <= steps; ++step)
    {
        RunFrames();
        Input::PostMouseMove(glm::mix(from, to, static_cast<float>(step) / steps));
    }
    RunFrames();
    Input::PostMouseButton(MouseButton::Left, false);
    RunFrames();
}

void Driver::PressBack()
{
    Input::PostKey(KeyCode::Escape, true);
    Input::PostKey(KeyCode::Escape, false);
    RunFrames(2);
}

void Driver::SaveScreenshot(const std::filesystem::path& file)
{
    if (!device)
        throw Error("There is nothing to save with --no-draw");
    device->Capture(Graphics::Frame()).SavePng(file);
}

void ThrowEscapedErrors()
{
    if (const std::vector<std::string> errors = EngineLog::TakeEscapedErrors(); !errors.empty())
        throw Error("An error escaped the game: " + errors.front());
}

} // namespace fizzmere::drive

/*
 * Steps the engine frame by frame and feeds it input, while it draws, records sound and turns
 * escaped errors into exceptions. RunFrames is the centre: waiting, taps, drags and the back key
 * all pass their time through it, so sound, drawing, the error check and the frame watcher happen
 * in the same order for each. Input is posted first and takes effect in the frames run after it. A
 * sound recording spans many calls: it is started, grows with the frames that pass, and is written
 * out and emptied by the save.
 */
#include "tools/drive/Driver.h"

#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/audio/SoundOutput.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>

#include <bit>

namespace fizzmere::drive {

namespace {

constexpr int SoundRate = 48000;

} // namespace

// Without drawing, the device stays null, which RunFrames and SaveScreenshot test. The sound flag
// is kept so that the destructor closes only an output that was opened here.
Driver::Driver(bool draw, bool sound) : device(draw ? std::make_unique<GraphicsDevice>() : nullptr), sound(sound)
{
    if (sound)
        SoundOutput::OpenRecording(SoundRate, true);
}

Driver::~Driver()
{
    if (sound)
        SoundOutput::Close();
}

void Driver::RunFrames(int count)
{
    // This throws rather than returning, since a wait in the background would otherwise count
    // turns in which nothing moves.
    if (Engine::IsPaused())
        throw Error("The game is in the background, where no frames pass");
    for (int i = 0; i < count && !Engine::IsQuitRequested(); ++i)
    {
        Engine::RunFrame();
        if (sound)
            KeepSound();
        if (device)
            device->DrawTargets(Graphics::Frame());
        ThrowEscapedErrors();
        if (frameWatcher)
            frameWatcher();
    }
}

// Called once a frame with sound on, even when nothing is being kept: starts, ends and samples are
// taken from the card regardless, so that old ones do not turn up in a later recording. Samples
// are stereo pairs: 96000 floats heard are 48000 pairs, which puts a voice at second 1.0.
void Driver::KeepSound()
{
    // A voice begun in this frame sounds from the first sample rendered after it.
    const double second = static_cast<double>(heard.size() / 2) / SoundRate;
    for (SoundOutput::RecordedStart& start : SoundOutput::TakeRecordedStarts())
        if (isKeepingSound)
            heardVoices.push_back({second, std::move(start)});
    // An end whose start was not kept finds no voice and is passed over, and an end already noted
    // is not overwritten.
    for (const int id : SoundOutput::TakeRecordedEnds())
        if (const auto voice = std::ranges::find(heardVoices, id, [](const HeardVoice& v) { return v.start.id; });
            voice != heardVoices.end() && voice->endSecond < 0)
            voice->endSecond = second;
    const std::vector<float> samples = SoundOutput::Record(SoundRate / Engine::FramesPerSecond);
    if (isKeepingSound)
        heard.insert(heard.end(), samples.begin(), samples.end());
}

void Driver::StartSoundRecording()
{
    if (!sound)
        throw Error("There is no sound to record with --mute");
    isKeepingSound = true;
    // Starting again during a recording drops what was kept so far.
    heard.clear();
    heardVoices.clear();
}

void Driver::SaveSoundRecording(const std::filesystem::path& file)
{
    if (!isKeepingSound)
        throw Error("No sound is being recorded");
    isKeepingSound = false;

    std::string wav;
    // Writes the lowest byte first, as WAV wants, whatever the machine's own order: 18 in 4 bytes
    // becomes 18, 0, 0, 0.
    const auto append = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto dataBytes = static_cast<std::uint32_t>(heard.size() * sizeof(float));
    wav += "RIFF";
    // The size counts all that follows it: 4 for "WAVE", 8 + 18 for the format chunk, 8 + 4 for
    // the fact chunk, 8 for the data chunk's header, then the samples. A change to a chunk must
    // change its term here.
    append(4 + 26 + 12 + 8 + dataBytes, 4);
    // Floats need the fact chunk, which counts frames.
    wav += "WAVEfmt ";
    constexpr int FloatFormat = 3;
    constexpr int Channels = 2;
    constexpr int BytesPerFrame = Channels * sizeof(float);
    for (const auto [value, bytes] : {std::pair(18, 4),
                                      {FloatFormat, 2},
                                      {Channels, 2},
                                      {SoundRate, 4},
                                      {SoundRate * BytesPerFrame, 4},
                                      {BytesPerFrame, 2},
                                      {32, 2},
                                      {0, 2}})
        append(static_cast<std::uint32_t>(value), bytes);
    wav += "fact";
    append(4, 4);
    append(static_cast<std::uint32_t>(heard.size() / Channels), 4);
    wav += "data";
    append(dataBytes, 4);
    for (const float sample : heard)
        append(std::bit_cast<std::uint32_t>(sample), 4);
    Files::Write(file, wav);

    std::string list;
    for (const auto& [second, start, endSecond] : heardVoices)
        list += fmt::format("{:.6f}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{:.6f}\n", second, start.clip, start.clipSampleRate,
                            start.clipSamples, start.startSample, start.volume, start.pitch,
                            start.isSounding ? 1 : (start.isTwin ? 2 : 0), endSecond);
    // The extension is added, not replaced: "a.wav" gets its list in "a.wav.txt".
    Files::Write(std::filesystem::path(file) += ".txt", list);
    heard.clear();
    heardVoices.clear();
}

// The condition is tested before the first frame, so one that already holds costs no time, and it
// is tested once more before the time limit is applied. Only this loop's own frames count towards
// the limit; those that a condition runs itself do not.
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

// The first frame sees the press at the start point, and each later one a twelfth of the way more:
// from x = 0 to x = 120 the pointer moves 10 pixels a frame. The end point gets a frame with the
// button still down before the release.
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
    // When several errors escaped, only the first is reported.
    if (const std::vector<std::string> errors = EngineLog::TakeEscapedErrors(); !errors.empty())
        throw Error("An error escaped the game: " + errors.front());
}

} // namespace fizzmere::drive

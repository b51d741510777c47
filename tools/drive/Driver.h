#pragma once

#include "core/math/Vector.h"
#include "engine/audio/SoundOutput.h"
#include "engine/scene/SceneObject.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace fizzmere {
class GraphicsDevice;
}

namespace fizzmere::drive {

/// Plays the game as a person would, on a simulated clock. Points are pixels from the bottom left of the screen.
/// Whatever cannot be done, and any error that escapes the game, is thrown.
class Driver
{
public:
    /// With sound, the game plays on a card that records it, a frame's worth in each frame, as a device would.
    explicit Driver(bool draw, bool sound = false);
    ~Driver();

    /// Stops early when the game quits.
    void RunFrames(int count = 1);
    void RunUntil(const std::function<bool()>& condition, double seconds, std::string_view awaited);

    void Tap(Vector2 point);
    void Drag(Vector2 from, Vector2 to);
    void PressBack();
    void SaveScreenshot(const std::filesystem::path& file);

    /// Keeps what the recording card hears from now on, and the clips that begin on it.
    void StartSoundRecording();

    /// Writes what was kept as a stereo WAV of floats, and beside it FILE.txt with a line for each clip that began: its
    /// second in the recording, name, rate, samples, first sample, volume, pitch, 1 when the card had a voice for it (2
    /// when it sounds in a twin's), and the second at which the game dropped it (-1 while it sounds on). Then keeps no
    /// more.
    void SaveSoundRecording(const std::filesystem::path& file);

    /// Runs after every frame that passes, whoever asked for it, and may throw to stop the run. Empty stops it.
    void WatchFrames(std::function<void()> watcher) { frameWatcher = std::move(watcher); }

    /// Runs once the script has ended, by its last line or by a kill.
    void AtEnd(std::function<void()> action) { endAction = std::move(action); }
    void End() const
    {
        if (endAction)
            endAction();
    }

private:
    void KeepSound();

    std::unique_ptr<GraphicsDevice> device;
    bool sound;
    bool isKeepingSound = false;
    std::vector<float> heard;
    struct HeardVoice
    {
        double second;
        SoundOutput::RecordedStart start;
        double endSecond = -1;
    };
    std::vector<HeardVoice> heardVoices;
    std::function<void()> frameWatcher;
    std::function<void()> endAction;
};

void ThrowEscapedErrors();

} // namespace fizzmere::drive

#pragma once

#include "board_view/audio/SoundDefinition.h"
#include "core/routine/Routine.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::board_view {

/// The player's two sound switches, and the background music.
class AudioManager : public Object
{
public:
    /// The device records of the two switches.
    static constexpr std::string_view KEY_SFX = "AudioManager_sfx";
    static constexpr std::string_view KEY_MUSIC = "AudioManager_music";

    static Ref<AudioManager> CreateInstance();

    /// Empty before CreateInstance.
    static const Ref<AudioManager>& Instance();

    // A change is stored on the device. Sound effects that are already playing go on.
    bool SoundEffectsActive() const { return soundEffectsActive; }
    void SetSoundEffectsActive(bool value);
    bool MusicActive() const { return musicActive; }
    void SetMusicActive(bool value);

    /// Drops a queued switch. A clip that is already playing goes on; an empty definition, `{}`, is silence.
    void SetMusic(const SoundDefinition& music, bool loop);

    /// Switches as soon as no music is playing, in place of any switch queued earlier.
    void EnqueueMusic(SoundDefinition music, bool loop);
    void PauseMusic(bool pause);

    /// The music stays silent until the next SetMusic.
    Routine FadeMusicDown();
    void RefreshMusicState();

    const Weak<SoundSource>& BackgroundMusic() const { return backgroundMusic; }

    void Save() const;
    void Load();

private:
    friend Access;
    AudioManager();

    Routine SwitchWhenSilent(SoundDefinition music, bool loop);

    bool soundEffectsActive = true;
    bool musicActive = true;
    Weak<SoundSource> backgroundMusic;
    Ref<Fiber> enqueueFiber;
};

} // namespace fizzmere::board_view

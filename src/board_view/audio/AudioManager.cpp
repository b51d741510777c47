#include "board_view/audio/AudioManager.h"

#include "engine/audio/SoundSource.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::board_view {
namespace {

using runtime::VelmoraPlayerPrefs;

constexpr float FadeSeconds = 0.3f;

/// A move that fires a board's rockets, or sets off a burst on most of its pieces, starts this many sounds at once.
constexpr std::size_t UnheldSourcesAhead = 32;

Ref<AudioManager> instance;

} // namespace

Ref<AudioManager> AudioManager::CreateInstance()
{
    return instance = New<AudioManager>();
}

const Ref<AudioManager>& AudioManager::Instance()
{
    return instance;
}

AudioManager::AudioManager() : enqueueFiber(New<Fiber>())
{
    const Weak<SceneObject> object = SceneObject::Create("[AudioManager]");
    object->KeepAcrossScenes();
    backgroundMusic = object->AddComponent<SoundSource>();
    SoundDefinition::SetSoundDisablerFunction([self = Weak(this)] { return self && !self->soundEffectsActive; });
    SoundDefinition::ReserveUnheldSources(UnheldSourcesAhead);
    Load();
}

void AudioManager::SetSoundEffectsActive(bool value)
{
    soundEffectsActive = value;
    RefreshMusicState();
    Save();
}

void AudioManager::SetMusicActive(bool value)
{
    musicActive = value;
    RefreshMusicState();
    Save();
}

void AudioManager::SetMusic(const SoundDefinition& music, bool loop)
{
    const SoundDefinition::SoundData variant = music.GetRandomSoundData();
    enqueueFiber->Terminate();
    backgroundMusic->SetClip(variant.clip);
    backgroundMusic->SetVolume(variant.clip ? variant.volume : 0);
    backgroundMusic->SetLoop(loop);
    RefreshMusicState();
}

void AudioManager::EnqueueMusic(SoundDefinition music, bool loop)
{
    enqueueFiber->Start(SwitchWhenSilent(std::move(music), loop));
}

Routine AudioManager::SwitchWhenSilent(SoundDefinition music, bool loop)
{
    while (backgroundMusic->IsPlaying())
        co_yield NextFrame;
    SetMusic(music, loop);
}

void AudioManager::PauseMusic(bool pause)
{
    if (!musicActive || !backgroundMusic)
        return;
    if (pause)
        backgroundMusic->Pause();
    else
        RefreshMusicState();
}

Routine AudioManager::FadeMusicDown()
{
    const float startVolume = backgroundMusic->Volume();
    co_yield FiberAnimation::Animate(FadeSeconds,
                                     [=, this](float t) { backgroundMusic->SetVolume((1 - t) * startVolume); });
}

void AudioManager::RefreshMusicState()
{
    if (!musicActive)
        backgroundMusic->Stop();
    else if (!backgroundMusic->IsPlaying())
        backgroundMusic->Play();
}

void AudioManager::Save() const
{
    VelmoraPlayerPrefs::SetBool(KEY_SFX, soundEffectsActive);
    VelmoraPlayerPrefs::SetBool(KEY_MUSIC, musicActive);
}

void AudioManager::Load()
{
    soundEffectsActive = VelmoraPlayerPrefs::GetBool(KEY_SFX, true);
    musicActive = VelmoraPlayerPrefs::GetBool(KEY_MUSIC, true);
}

} // namespace fizzmere::board_view

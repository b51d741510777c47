/*
 * Checks how sounds and music are started, shared and released, using silent clips of a known
 * length in place of real ones. A held play gives its caller a source that goes away when its
 * sound is over, whereas an unheld play borrows from a set of sources that stay for reuse. Many
 * tests therefore count the sources in the scene after moving the clock past the end of certain
 * clips.
 */
#include "board_view/audio/AudioManager.h"
#include "board_view/audio/SoundReference.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/Scene.h"
#include "level/data/SoundDatabase.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Process.h"
#include "tests/support/Templates.h"

namespace fizzmere::board_view {
namespace {

SoundDefinition Lasting(int seconds)
{
    SoundDefinition definition;
    // At 100 samples a second in one channel, 100 samples make one second of silence. Each call
    // creates a clip of its own, though under the same name.
    definition.sound.clip = New<SoundClip>("Hush", 100, 1, std::vector<std::int16_t>(100 * seconds));
    return definition;
}

using AudioTest = EngineTest;

TEST_F(AudioTest, QueuedMusicWaitsForTheOneShotBeforeIt)
{
    const Ref<AudioManager> audio = AudioManager::CreateInstance();
    const Weak<SoundSource> music = audio->BackgroundMusic();
    const SoundDefinition& menu = level::SoundDatabase::Instance()->menuMusic;
    audio->SetMusic(Lasting(2), false);
    audio->EnqueueMusic(Lasting(9), true);
    // The second piece queued replaces the first, so the menu music follows directly when the two
    // seconds are over.
    audio->EnqueueMusic(menu, true);
    StepSeconds(1.9f);
    EXPECT_FALSE(menu.ReferencesAudioClip(music->GetClip()));
    StepSeconds(0.2f);
    EXPECT_TRUE(menu.ReferencesAudioClip(music->GetClip()));

    audio->EnqueueMusic(Lasting(9), true);
    RunToEnd(audio->FadeMusicDown());
    EXPECT_EQ(music->Volume(), 0);
    // Setting music gives it its volume back after a fade, even if the same piece was playing.
    audio->SetMusic(menu, true);
    EXPECT_EQ(music->Volume(), menu.sound.volume);

    audio->SetMusicActive(false);
    // Ending a pause must not start music that is switched off.
    audio->PauseMusic(false);
    Step();
    EXPECT_FALSE(music->IsPlaying());
    // Music resumes at once, and it is still the menu music, not the piece queued before the fade.
    audio->SetMusicActive(true);
    EXPECT_TRUE(music->IsPlaying() && menu.ReferencesAudioClip(music->GetClip()));
}

TEST_F(AudioTest, WithEffectsOffASourceIsSetUpButSilentAlsoAfterARestart)
{
    const auto expectSilent = [] {
        const Weak<SoundSource> source = Lasting(1).Play();
        // The caller still gets a source with its clip, so code that goes on to adjust the source
        // needs no special case for muted effects.
        EXPECT_TRUE(source->GetClip() && !source->IsPlaying());
    };
    RunInOwnProcess([&] {
        AudioManager::CreateInstance();
        EXPECT_TRUE(Lasting(1).Play()->IsPlaying());
        AudioManager::Instance()->SetSoundEffectsActive(false);
        expectSilent();
        Engine::Shutdown();
    });
    // A new process shares no memory with the first, so the setting must come from what was
    // stored. The music setting is separate and still on.
    RunInOwnProcess([&] {
        EXPECT_TRUE(AudioManager::CreateInstance()->MusicActive());
        expectSilent();
    });
}

TEST_F(AudioTest, PitchCountsSemitonesAndAlternativesShareTheMainVolume)
{
    // The mode is shared by all definitions, so a test that depends on it sets it itself.
    SoundDefinition::SetMode(SoundDefinition::PitchMode::Tonal);
    SoundDefinition sound = Lasting(1);
    sound.sequentialPitch = 1;
    // The sequence starts at step 11 and the next call goes on to 12. Twelve semitones are an
    // octave, which doubles the pitch.
    sound.PlaySequential(11);
    sound.PlaySequential();
    EXPECT_NEAR(Scene::FindComponents<SoundSource>().back()->Pitch(), 2, 0.0001f);

    sound.pitchForAllVariations = 2;
    sound.sound.volume = 0.8f;
    // With no chance for the main sound the alternative is certain to be picked.
    sound.sound.probability = 0;
    sound.additional = {{.clip = sound.sound.clip, .volume = 0.5f}};
    const Weak<SoundSource> source = sound.Play();
    // A pitch of 1 is unshifted in this mode, so 2 is one semitone up: 2 to the power of 1/12.
    EXPECT_FLOAT_EQ(source->Pitch(), 1.0594631f);
    // The volumes multiply: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
}

TEST_F(AudioTest, OnlyLoopingSourcesOutliveTheirClip)
{
    const Weak<SoundSource> once = Lasting(1).Play();
    const Weak<SoundSource> forced = Lasting(1).Play(true);
    StepSeconds(3);
    EXPECT_FALSE(once);
    EXPECT_TRUE(forced && forced->IsPlaying());
}

TEST_F(AudioTest, APlayThatNobodyHoldsTakesASourceWhoseClipIsOverAndCutsNoSoundShort)
{
    SoundDefinition::SetMode(SoundDefinition::PitchMode::Multiplier);
    const auto sources = [] { return Scene::FindComponents<SoundSource>(); };
    SoundDefinition one = Lasting(1);
    SoundDefinition other = Lasting(2);
    // The other name makes it visible that a reused source is renamed along with its clip.
    other.sound.clip = New<SoundClip>("Murmur", 100, 1, std::vector<std::int16_t>(200));
    one.PlayUnheld();
    StepSeconds(0.5f);
    one.PlayUnheld();
    ASSERT_EQ(sources().size(), 2u);
    EXPECT_TRUE(sources()[0]->IsPlaying() && sources()[1]->IsPlaying());

    StepSeconds(0.7f);
    // At 1.2 seconds the first clip is over and the second, started at 0.5, is not, so the first
    // source is taken. The argument is the pitch.
    other.PlayUnheld(2);
    ASSERT_EQ(sources().size(), 2u);
    const Weak<SoundSource> reused = sources()[0];
    EXPECT_EQ(reused->GetClip(), other.sound.clip);
    EXPECT_EQ(reused->Owner()->Name(), "Murmur");
    EXPECT_TRUE(reused->IsPlaying() && reused->PlaybackTime() == 0 && reused->Pitch() == 2);
    EXPECT_TRUE(sources()[1]->IsPlaying());

    // One that is handed out reads empty once its sound is over, so it never takes a lent source.
    StepSeconds(1.2f);
    // Both lent sources are free here: the second clip ended at 1.5 seconds, and the two-second
    // clip at double pitch at 2.2, while the clock is at 2.4. A third source appears all the same.
    const Weak<SoundSource> held = one.Play();
    EXPECT_EQ(sources().size(), 3u);
    StepSeconds(1.5f);
    EXPECT_FALSE(held);
    one.PlayUnheld();
    other.PlayUnheld();
    // The held source is gone, and the two lent ones serve both plays.
    EXPECT_EQ(sources().size(), 2u);
}

TEST_F(AudioTest, TheFirstPlaysThatNobodyHoldsTakeTheReservedSources)
{
    SoundDefinition::ReserveUnheldSources(2);
    // The number is a total to be reached, not an addition, so asking for fewer than exist changes
    // nothing.
    SoundDefinition::ReserveUnheldSources(1);
    ASSERT_EQ(Scene::FindComponents<SoundSource>().size(), 2u);

    SoundDefinition sound = Lasting(1);
    sound.PlayUnheld();
    sound.PlayUnheld();
    const auto sources = Scene::FindComponents<SoundSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_TRUE(std::ranges::all_of(sources, [&](const Weak<SoundSource>& source) {
        return source->IsPlaying() && source->GetClip() == sound.sound.clip;
    }));
    // The reserve is no upper limit: with both sources busy, another one is made.
    sound.PlayUnheld();
    EXPECT_EQ(Scene::FindComponents<SoundSource>().size(), 3u);
}

TEST_F(AudioTest, CooldownAndTheSharedPoolKeepSoundsFromPilingUp)
{
    SoundDefinition slow = Lasting(10);
    SoundDefinition quick = Lasting(2);
    slow.sharedPool = quick.sharedPool = true;
    slow.cooldownTime = 0.5f;
    Step(4, 0.25f);
    const Weak<SoundSource> first = slow.Play();
    Step(1, 0.25f);
    // Only a quarter of a second has passed since the last play, less than the cooldown, so an
    // empty source comes back and callers must check for it.
    EXPECT_FALSE(slow.Play());

    const Weak<SoundSource> second = quick.Play();
    Step(1, 0.25f);
    // The cooldown is over after exactly 0.5 seconds. As the third sound in the pool it pushes out
    // the one furthest through its clip: the quick one is at 0.25 of 2 seconds, or 12.5%, the slow
    // one at 0.5 of 10, or 5%.
    EXPECT_TRUE(slow.Play());
    // The sound that made way is gone only after a step.
    Step();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST_F(AudioTest, ASharedSoundThatNobodyHoldsTakesTheSourceThatMadeWay)
{
    SoundDefinition slow = Lasting(10);
    SoundDefinition quick = Lasting(2);
    slow.sharedPool = quick.sharedPool = true;
    slow.PlayUnheld();
    Step(1, 0.25f);
    quick.PlayUnheld();
    Step(1, 0.25f);
    // The quick sound is furthest through its clip.
    slow.PlayUnheld();
    auto sources = Scene::FindComponents<SoundSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_TRUE(std::ranges::all_of(sources, [&](const Weak<SoundSource>& source) {
        return source->IsPlaying() && source->GetClip() == slow.sound.clip;
    }));

    // Once their time is up they serve any sound, and no longer count for the pool.
    StepSeconds(10.5f);
    quick.sharedPool = false;
    quick.PlayUnheld();
    slow.PlayUnheld();
    quick.PlayUnheld();
    // The first two plays take the free sources; the third finds both busy and gets a new one.
    EXPECT_EQ(Scene::FindComponents<SoundSource>().size(), 3u);
}

TEST_F(AudioTest, AReferenceIsFoundByNameAndPlaysAfterItsDelay)
{
    const auto sounds =
        InstantiateJson(R"({"SoundReferenceDatabase": {}, "#Pop": {"SoundReference": {"sound": "Sounds/Pop"}}})")
            ->GetComponent<SoundReferenceDatabase>();
    EXPECT_FALSE(sounds->GetSound("Bang"));

    bool played = false;
    // The delay runs first, and the callback receives a source that is already playing.
    sounds->GetSound("Pop")->Play(0.5f, [&](Weak<SoundSource> source) { played = source->IsPlaying(); });
    StepSeconds(0.45f);
    EXPECT_FALSE(played);
    StepSeconds(0.15f);
    EXPECT_TRUE(played);
}

} // namespace
} // namespace fizzmere::board_view

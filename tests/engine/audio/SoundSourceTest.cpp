/*
 * Checks a sound source's playback position, its spectrum and its life after the sound output
 * closes. The tone lasts one second, so positions and bins can be worked out by hand. Two tests
 * open no output and move time by steps alone; the last closes the output under a playing source.
 */
#include "engine/audio/SoundSource.h"

#include "core/math/Scalar.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace fizzmere {
namespace {

class SoundSourceTest : public EngineTest
{
protected:
    /// A second of a sine at half of full scale, in band 8 of 64.
    SoundSourceTest()
    {
        std::vector<std::int16_t> samples(8000);
        // A period of 16 samples at 8000 a second is 500 Hz; 64 bands up to 4000 Hz are 62.5 Hz
        // wide, and 500 / 62.5 = 8.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(16384 * std::sin(2 * pi * static_cast<float>(i % 16) / 16));
        source->SetClip(New<SoundClip>("Tone", 8000, 1, std::move(samples)));
    }

    Weak<SoundSource> source = SceneObject::Create()->AddComponent<SoundSource>();
};

TEST_F(SoundSourceTest, FollowsTheFrameClockWithoutACard)
{
    source->SetPitch(2);
    source->Play();
    Step(1, 0.125f);
    source->Pause();
    Step(9, 0.125f);
    // One frame at pitch 2 covers 0.25 seconds, or 2000 samples; the paused frames add nothing.
    EXPECT_EQ(source->PlaybackSample(), 2000);

    source->Play();
    Step(2, 0.125f);
    EXPECT_TRUE(source->IsPlaying());
    Step(1, 0.125f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    // Starting again from 0, five frames cover 1.25 seconds of the clip, which wraps to 0.25.
    Step(5, 0.125f);
    EXPECT_EQ(source->PlaybackTime(), 0.25f);
    source->Owner()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, TheSpectrumShowsWhatIsHeard)
{
    std::array<float, 64> bins{};
    source->Play();
    source->ReadSpectrum(bins);
    EXPECT_THAT(bins, testing::Each(0));

    Step(10);
    source->ReadSpectrum(bins);
    // Taking the tone's bin out and leaving 0 lets the next check cover all the bins.
    EXPECT_NEAR(std::exchange(bins[8], 0), 0.5f, 0.001f);
    EXPECT_THAT(bins, testing::Each(testing::Lt(0.001f)));
}

TEST_F(SoundSourceTest, VoicesMayOutliveTheCard)
{
    // OpenAL Soft reads this when it starts, so it must be set before Open; its null driver needs
    // no sound device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    SoundOutput::Open();
    source->Play();
    source->SetPlaybackTime(0.5f);
    SoundOutput::SetSuspended(true);
    SoundOutput::Close();

    source->SetVolume(0.5f);
    Step(1, 0.25f);
    EXPECT_EQ(source->PlaybackTime(), 0.75f);
}

} // namespace
} // namespace fizzmere

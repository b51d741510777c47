#include "engine/audio/SoundOutput.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <cmath>

namespace fizzmere {
namespace {

/// What the card would play, heard through a card that records, with the game's own music and sounds.
class SoundOutputTest : public EngineTest
{
protected:
    static constexpr int Rate = 44100;

    SoundOutputTest() { SoundOutput::OpenRecording(Rate); }
    ~SoundOutputTest() override { SoundOutput::Close(); }

    static Weak<SoundSource> Play(std::string_view clip, float volume, bool loop = false, float from = 0)
    {
        const Weak<SoundSource> source = SceneObject::Create()->AddComponent<SoundSource>();
        source->SetClip(Resources::Require<SoundClip>(clip));
        source->SetVolume(volume);
        source->SetLoop(loop);
        source->SetPlaybackTime(from);
        source->Play();
        return source;
    }

    /// The left channel.
    static std::vector<float> Left(const std::vector<float>& stereo)
    {
        std::vector<float> left;
        for (std::size_t i = 0; i < stereo.size(); i += 2)
            left.push_back(stereo[i]);
        return left;
    }

    static float LargestStep(std::span<const float> samples)
    {
        float largest = 0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
        return largest;
    }

    static float Peak(std::span<const float> samples)
    {
        float peak = 0;
        for (const float sample : samples)
            peak = std::max(peak, std::abs(sample));
        return peak;
    }
};

TEST_F(SoundOutputTest, LoopingMusicRunsOnOverItsEndWithoutAJump)
{
    for (const std::string_view name : {"Music/Game", "Music/Menu"})
    {
        SCOPED_TRACE(name);
        const Ref<SoundClip> clip = Resources::Require<SoundClip>(name);
        ASSERT_EQ(clip->SampleRate(), Rate);
        ASSERT_EQ(clip->Channels(), 1);

        // A tenth of a second that has the end of the clip in its middle, as the clip itself has it when looped.
        constexpr int Half = Rate / 20;
        std::vector<float> wrapped;
        for (int i = clip->SampleCount() - Half; i < clip->SampleCount() + Half; ++i)
            wrapped.push_back(clip->Samples()[i % clip->SampleCount()] / 32768.f);

        const Weak<SoundSource> music = Play(name, 1, true, clip->Length() - static_cast<float>(Half) / Rate);
        const std::vector<float> heard = Left(SoundOutput::Record(2 * Half));
        ASSERT_EQ(heard.size(), wrapped.size());
        ASSERT_GT(Peak(heard), 0.01f) << "the music is not heard";

        // The card plays it at some gain; across the end it moves no more sharply than the clip does.
        const float gain = Peak(heard) / Peak(wrapped);
        EXPECT_LE(LargestStep(heard), 1.2f * gain * LargestStep(wrapped));
        const float seam = std::abs(wrapped[Half] - wrapped[Half - 1]);
        EXPECT_LE(seam, LargestStep(std::span(wrapped).first(Half - 1))) << "the clip jumps where it loops";
        // Each piece on a card of its own, as the game plays one at a time.
        music->Owner()->Destroy();
        Step();
        SoundOutput::Close();
        SoundOutput::OpenRecording(Rate);
    }
}

TEST_F(SoundOutputTest, TheLoudestMomentIsLimitedRatherThanClipped)
{
    // The game's music under the loudest sounds of a big combination, all starting together.
    const std::pair<std::string_view, float> played[] = {{"Music/Game", 0.55f}, {"Sounds/Bomb", 1},
                                                         {"Sounds/Rocket", 1},  {"Sounds/MagicExplode", 1},
                                                         {"Sounds/Star", 1},    {"Sounds/Pop", 1}};
    float sumOfPeaks = 0;
    for (const auto& [name, volume] : played)
    {
        Play(name, volume);
        const Ref<SoundClip> clip = Resources::Require<SoundClip>(name);
        const auto loudest = std::ranges::max(clip->Samples(), {}, [](std::int16_t s) { return std::abs(s); });
        sumOfPeaks += volume * std::abs(loudest) / 32768.f;
    }
    ASSERT_GT(sumOfPeaks, 1.5f) << "the sounds together could not clip";

    const std::vector<float> heard = SoundOutput::Record(Rate);
    EXPECT_GT(Peak(heard), 0.3f);
    // Unlimited, this moment reaches 1.38 of full scale.
    EXPECT_LE(Peak(heard), 1.0f);
}

} // namespace
} // namespace fizzmere

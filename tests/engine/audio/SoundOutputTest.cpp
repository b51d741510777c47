#include "engine/audio/SoundOutput.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/resources/AssetFormat.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Wav.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/Allocations.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fizzmere {
namespace {

/// What the card would play, heard through a card that records, with the game's own music and sounds.
class SoundOutputTest : public EngineTest
{
public:
    static constexpr int Rate = 44100;

protected:
    SoundOutputTest() { SoundOutput::OpenRecording(Rate); }
    ~SoundOutputTest() override { SoundOutput::Close(); }

    static Weak<SoundSource> Play(std::string_view clip, float volume, bool loop = false, float from = 0,
                                  float pitch = 1)
    {
        const Weak<SoundSource> source = SceneObject::Create()->AddComponent<SoundSource>();
        source->SetClip(Resources::Require<SoundClip>(clip));
        source->SetVolume(volume);
        source->SetPitch(pitch);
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

TEST_F(SoundOutputTest, ShippedMusicStaysInItsFileAndLeavesMemoryOnceTheCardHasIt)
{
    const std::size_t heapBefore = HeapBytes();
    const Ref<SoundClip> clip = Resources::Require<SoundClip>("Music/Game");
    const std::size_t sampleBytes = clip->Samples().size_bytes();
    ASSERT_GT(sampleBytes, std::size_t(1) << 20);
    // The system may map a large block of the file around its header when that is read.
    EXPECT_LT(ResidentBytesOfFile("/Music/Game.wav"), std::size_t(64) << 10) << "reading the header holds the file";
    EXPECT_LT(HeapBytes() - heapBefore, sampleBytes / 10) << "the samples were copied";

    const std::optional<AssetFile> file = Resources::Library().Open("Music/Game", ".wav");
    const Ref<SoundClip> decoded = DecodeWav("Game", file->Content());
    EXPECT_TRUE(std::ranges::equal(clip->Samples(), decoded->Samples()));
    ASSERT_GT(ResidentBytesOfFile("/Music/Game.wav"), sampleBytes / 2) << "the samples just read are not in place";

    Play("Music/Game", 1);
    EXPECT_LT(ResidentBytesOfFile("/Music/Game.wav"), std::size_t(64) << 10) << "the card's copy is held twice";
    EXPECT_EQ(std::accumulate(clip->Samples().begin(), clip->Samples().end(), std::int64_t(0)),
              std::accumulate(decoded->Samples().begin(), decoded->Samples().end(), std::int64_t(0)))
        << "the samples do not come back";
}

/// How alike the two are in shape, whatever their gains: 1 when one is the other scaled.
float Likeness(std::span<const float> heard, std::span<const std::int16_t> samples)
{
    double product = 0;
    double heardEnergy = 0;
    double sampleEnergy = 0;
    for (std::size_t i = 0; i < heard.size(); ++i)
    {
        product += heard[i] * double(samples[i]);
        heardEnergy += heard[i] * double(heard[i]);
        sampleEnergy += samples[i] * double(samples[i]);
    }
    return static_cast<float>(product / std::sqrt(heardEnergy * sampleEnergy));
}

/// The same, allowing for the few milliseconds by which the card's limiter delays what it plays.
float LikenessAfterTheCardsDelay(std::span<const float> heard, std::span<const std::int16_t> samples)
{
    constexpr int MostDelay = SoundOutputTest::Rate / 100;
    constexpr int Probe = SoundOutputTest::Rate / 10;
    int delay = 0;
    for (int each = 1; each < MostDelay; ++each)
        if (Likeness(heard.subspan(each, Probe), samples) > Likeness(heard.subspan(delay, Probe), samples))
            delay = each;
    return Likeness(heard.subspan(delay), samples);
}

TEST_F(SoundOutputTest, LongMusicIsHeardWholeThoughTheCardHoldsOnlyItsNextSeconds)
{
    const Ref<SoundClip> clip = Resources::Require<SoundClip>("Music/Game");
    ASSERT_GT(clip->Length(), 50);
    const std::size_t heapBefore = HeapBytes();
    const Weak<SoundSource> music = Play("Music/Game", 1);
    EXPECT_LT(HeapBytes() - heapBefore, clip->Samples().size_bytes() / 4) << "the card holds all of it";

    // Frame by frame, for longer than the card holds at once.
    const auto playFrames = [](float seconds) {
        std::vector<float> heard;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame)
        {
            Step();
            std::ranges::copy(Left(SoundOutput::Record(Rate / 60)), std::back_inserter(heard));
        }
        return heard;
    };
    const std::vector<float> start = playFrames(6);
    EXPECT_GT(LikenessAfterTheCardsDelay(start, clip->Samples()), 0.99f);

    music->SetPlaybackTime(40);
    const std::vector<float> later = playFrames(6);
    EXPECT_GT(LikenessAfterTheCardsDelay(later, clip->Samples().subspan(40 * Rate)), 0.99f) << "a seek is not heard";

    // No frame for longer than the card holds: it falls silent, and goes on with the next frame.
    const std::vector<float> waited = Left(SoundOutput::Record(8 * Rate));
    EXPECT_LT(Peak(std::span(waited).last(Rate)), 0.001f);
    const std::vector<float> resumed = playFrames(1);
    EXPECT_GT(Peak(resumed), 0.01f) << "the music stops after a long frame";
}

TEST_F(SoundOutputTest, AClipInMemoryComesBeforeTheShippedFile)
{
    // A tenth of a second of near silence, as a bundle or a tool would give it.
    const std::int16_t sample = 7;
    std::string wav = "RIFF----WAVEfmt ";
    const auto add = [&wav](auto value) { wav.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
    add(std::uint32_t(16));
    add(std::uint16_t(1));
    add(std::uint16_t(1));
    add(std::int32_t(8000));
    add(std::uint32_t(16000));
    add(std::uint16_t(2));
    add(std::uint16_t(16));
    wav += "data";
    add(std::uint32_t(1600));
    for (int i = 0; i < 800; ++i)
        add(sample);

    Resources::Override("Music/Game.wav", wav);
    const Ref<SoundClip> clip = Resources::Require<SoundClip>("Music/Game");
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->SampleCount(), 800);
    EXPECT_EQ(clip->Samples().back(), sample);
    EXPECT_EQ(ResidentBytesOfFile("/Music/Game.wav"), 0u);

    Resources::Override("Music/Menu.wav", std::nullopt);
    EXPECT_FALSE(Resources::Load<SoundClip>("Music/Menu")) << "a hidden file is still played";
}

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

TEST_F(SoundOutputTest, TheLoudestMomentsStayBelowFullScale)
{
    // The card stops at full scale, so a sample there is one that a device would clip.
    constexpr float FullScale = 1 - 1.0f / 65536;
    // What the card heard, and how many of its samples reached full scale.
    // Each sound again at another pitch plays on a voice of its own.
    const auto hear = [](const std::vector<std::pair<std::string_view, float>>& played, int pitches = 1) {
        std::vector<Weak<SoundSource>> sources;
        for (const auto& [name, volume] : played)
            for (int i = 0; i < pitches; ++i)
                sources.push_back(Play(name, volume, false, 0, 1 + 0.01f * static_cast<float>(i)));
        const std::vector<float> heard = SoundOutput::Record(Rate);
        for (const Weak<SoundSource>& source : sources)
            source->Owner()->Destroy();
        Step();
        return std::pair(Peak(heard), std::ranges::count_if(heard, [](float x) { return std::abs(x) >= FullScale; }));
    };

    // The game's music under the loudest sounds of a big combination, all starting together: 1.38 of full scale as
    // the clips add up.
    const std::vector<std::pair<std::string_view, float>> combination = {
        {"Music/Game", 0.55f},      {"Sounds/Bomb", 1}, {"Sounds/Rocket", 1},
        {"Sounds/MagicExplode", 1}, {"Sounds/Star", 1}, {"Sounds/Pop", 1}};
    const float combined = hear(combination).first;
    EXPECT_GT(combined, 0.3f);
    EXPECT_LT(combined, 0.9f) << "the busiest moments of play are left no headroom";

    // A board's worth of rockets, all fired in one frame, sound as one rocket rather than piling past full scale.
    const float one = hear({{"Sounds/Rocket", 0.8f}}).first;
    const float many = hear(std::vector<std::pair<std::string_view, float>>(9, {"Sounds/Rocket", 0.8f})).first;
    EXPECT_GT(one, 0.1f);
    EXPECT_NEAR(many, one, 0.01f);

    // Different sounds far past any headroom: the limiter lowers them but for the few samples of its attack, where
    // the card alone flattens hundreds of crests.
    std::vector<std::pair<std::string_view, float>> pile;
    for (const std::string_view name :
         {"Sounds/MagicRay", "Sounds/Bomb", "Sounds/Rocket", "Sounds/MagicExplode", "Sounds/Star", "Sounds/Pop",
          "Sounds/PopLow", "Sounds/PopHigh", "Sounds/Crunch", "Sounds/Merge", "Sounds/Land", "Sounds/Crack"})
        pile.emplace_back(name, 1);
    const auto [loudest, atFullScale] = hear(pile, 3);
    EXPECT_GT(loudest, 0.5f);
    EXPECT_LE(atFullScale, 16);
}

} // namespace
} // namespace fizzmere

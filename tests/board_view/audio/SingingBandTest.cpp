/*
 * Checks a band of four singers, the handing out of voices, and the Fourier transform. The fixture
 * builds a stage from the band prefab, shows it and gives the band a song before a test body runs.
 * Singing is then judged by stepping frames and watching the mouth attachments on the skeletons,
 * which also works when nothing is audible. The last two tests need neither stage nor song of the
 * fixture.
 */
#include "board_view/audio/SingingBand.h"

#include "board_view/audio/AudioManager.h"
#include "board_view/audio/FFT.h"
#include "core/math/Scalar.h"
#include "engine/audio/SoundSource.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "tests/support/Templates.h"
#include "tests/support/ViewTest.h"
#include "ui/widgets/UIElement.h"

#include <set>

namespace fizzmere::board_view {
namespace {

struct Band : ViewTest
{
    Band()
    {
        AudioManager::CreateInstance();
        const auto stage = InstantiateJson(R"({"UIElement": {"size": [640, 960]},
            "UIView": {"backgroundColor": "#FFF6E3"}, "#Band": "SingerPrefabs/Band"})");
        band = stage->GetComponentInChildren<SingingBand>();
        views->ShowViewInstance(stage->GetComponent<ui::UIView>());
        band->ConfigureSingers(true);
        // The song is picked at random, so the expectations below have to hold for whichever one
        // comes up.
        band->SetMultiTrack(MultiTrackDatabase::Instance()->GetRandomVictorySong());
    }

    /// How often the mouth of the singer who moves it least opens or shuts in the next seconds.
    int FewestMouthMoves(int seconds)
    {
        const auto slots = band->Slots();
        std::vector<int> moves(slots.size());
        std::vector<const Attachment*> mouths(slots.size());
        // Mouths are read before the frame is stepped, so frame 0 sees the state the caller left.
        for (int frame = 0; frame < 60 * seconds; ++frame, Step())
            for (std::size_t i = 0; i < slots.size(); ++i)
            {
                const Attachment* mouth = slots[i]->Spine()->GetSkeleton().FindSlot("mouth")->attachment;
                // The first sample only fills in the starting mouth and is not counted. After
                // that, attachments A, A, B, A give two moves.
                moves[i] += std::exchange(mouths[i], mouth) != mouth && frame > 0;
            }
        return std::ranges::min(moves);
    }

    Weak<SingingBand> band;
};

TEST_F(Band, EverySingerMouthsAVoiceOfItsOwnUntilTheSongEnds)
{
    std::set<const SoundClip*> clips;
    // The set keeps a shared clip once, so a size of 4 means no two singers have the same one.
    for (const auto& slot : band->Slots())
        clips.insert(slot->AudioSource().GetClip().Get());
    EXPECT_EQ(clips.size(), 4u);
    EXPECT_EQ(FewestMouthMoves(1), 0);

    band->StartSinging(false);
    EXPECT_GE(FewestMouthMoves(4), 4);
    SaveScreenshot("band");
    EXPECT_TRUE(StepUntil([&] { return !band->AnySinging(); }));
}

TEST_F(Band, WithSoundOffTheyStillSing)
{
    AudioManager::Instance()->SetMusicActive(false);
    AudioManager::Instance()->SetSoundEffectsActive(false);
    band->StartSinging(false);
    // AnySinging stays false with the sound off, so only the mouths can show that they sing.
    EXPECT_FALSE(band->AnySinging());
    EXPECT_GE(FewestMouthMoves(2), 4);
}

TEST_F(Band, OnlyALoneSingerNarrowsIt)
{
    const float width = ui::GetElementSize(*band).x;
    band->DisableSingers({0, 3});
    EXPECT_EQ(ui::GetElementSize(*band).x, width);
    // Three of the four places are now off, and the one left takes a quarter of the width.
    band->DisableSingers({0, 2, 3});
    EXPECT_EQ(ui::GetElementSize(*band).x, width / 4);
}

TEST_F(Band, ATakenVoiceGivesWayToTheNextFreeOneUpwards)
{
    const auto clip = Resources::Require<SoundClip>("Sounds/Meow");
    const auto song = New<MultiTrack>();
    // The start times double as labels. The search goes 2, 3, then wraps round to 0; entry 1 has
    // no clip and is passed over, so the fourth grab finds nothing.
    song->voices = {{clip, 0}, {nullptr, 1}, {clip, 2}, {clip, 3}};
    VoiceAssigner assigner(*song);
    for (const float expected : {2.f, 3.f, 0.f})
        EXPECT_EQ(assigner.GrabVoice(VoiceType::Tenor).value().audioStartTime, expected);
    EXPECT_FALSE(assigner.GrabVoice(VoiceType::Tenor));
}

TEST(FourierTransform, FindsAToneAndUndoesItself)
{
    std::vector<FFT::ComplexNumber> data;
    for (float i = 0; i < 16; ++i)
        data.emplace_back(std::cos(2 * pi * 3 * i / 16));
    const auto original = data;
    FFT::Forward(data);
    // A cosine of 3 turns in 16 samples splits evenly between bin 3 and its mirror 16 - 3 = 13,
    // each with 16 / 2 = 8.
    for (int bin = 0; bin < 16; ++bin)
        EXPECT_NEAR(std::abs(data[bin]), bin == 3 || bin == 13 ? 8 : 0, 1e-4) << bin;
    // The way back leaves the values 16 times too large, hence the division below.
    FFT::Process(data, false);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(std::abs(data[i] / 16.f - original[i]), 0, 1e-5);
}

} // namespace
} // namespace fizzmere::board_view

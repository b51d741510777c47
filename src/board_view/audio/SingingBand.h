#pragma once

#include "board_view/audio/AudioAnalyser.h"
#include "board_view/audio/Songs.h"
#include "core/math/Vector.h"
#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"

// The band of characters who sing after a won level.

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::content {
class Instantiator;
}

namespace fizzmere::ui {
class UIWidget;
}

namespace fizzmere::board_view {

/// One place in the band. Its singer stretches and opens its mouth with the loudness of its own voice.
class SingingCharacter : public AudioAnalyser
{
public:
    void SetSinger(std::string id);
    void SetVoice(const MultiTrack& song, std::optional<MultiTrack::Voice> value);

    const std::string& SingerId() const { return singerId; }
    const SingerInfo* GetSingerInfo() const;
    const std::optional<MultiTrack::Voice>& Voice() const { return voice; }
    const Weak<SkeletonPlayer>& Spine() const { return spine; }

    static void Describe(TypeBuilder<SingingCharacter>& type);

    Weak<ui::UIWidget> shadow;

    /// The parent of the singer.
    Weak<SceneObject> squashStretchPivot;
    Weak<SceneObject> dropPivot;

    /// The mouth is shut at its start and open at its end.
    std::string openCloseAnimName = "Singing";

private:
    void SingingUpdated(float rawLevel) override;
    bool IsAudioEnabled() const override;
    void Update() override;
    void PoseMouth(bool open);

    SmoothingValue bodyReactionValue{5, 20, 0, 0};
    SmoothingValue mouthReactionValue{200, 0, 0.1f, 0.05f};
    std::string singerId;
    Weak<SkeletonPlayer> spine;
    std::optional<MultiTrack::Voice> voice;
};

/// The singers who perform after a won level. Configure them, set the song, perhaps hide some, then start.
class SingingBand : public Component
{
public:
    std::vector<Weak<SingingCharacter>> Slots() const;

    /// Without a lineup, the default band.
    void ConfigureSingers(bool randomize, std::optional<std::vector<std::string>> lineup = {});
    void SetMultiTrack(Ref<MultiTrack> song);
    const Ref<MultiTrack>& GetMultiTrack() const { return multiTrack; }
    void DisableSingers(const std::vector<int>& indices);

    void StartSinging(bool looping);
    bool AnySinging() const;

    static void Describe(TypeBuilder<SingingBand>& type);

    AnimationCurve dropCurve;
    AnimationCurve landCurve;
    std::vector<Weak<content::Instantiator>> slotInstantiators;

private:
    SoundSource& Backing();
    void SetWidth(float width);

    Ref<MultiTrack> multiTrack;
};

} // namespace fizzmere::board_view

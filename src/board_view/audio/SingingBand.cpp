#include "board_view/audio/SingingBand.h"

#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/AudioManager.h"
#include "content/instantiator/Instantiator.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "runtime/collections/CollectionExtensions.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/UIWidget.h"
#include "ui/widgets/layouts/UIGridLayout.h"

#include <set>

namespace fizzmere::board_view {

namespace {

bool IsAnySoundOn()
{
    const Ref<AudioManager>& audio = AudioManager::Instance();
    return audio && (audio->SoundEffectsActive() || audio->MusicActive());
}

} // namespace

void SingingCharacter::Describe(TypeBuilder<SingingCharacter>& type)
{
    type.Name("SingingCharacter")
        .Base<AudioAnalyser>()
        .Field("shadow", &SingingCharacter::shadow)
        .Field("squashStretchPivot", &SingingCharacter::squashStretchPivot)
        .Field("dropPivot", &SingingCharacter::dropPivot)
        .Field("openCloseAnimName", &SingingCharacter::openCloseAnimName);
}

void SingingCharacter::SetSinger(std::string id)
{
    singerId = std::move(id);
    const Ref<SceneObject> prefab = SingerDatabase::Instance()->LoadPrefabFromResources(singerId);
    if (!prefab)
        return;
    if (spine)
        spine->Owner()->Destroy();

    const Weak<SceneObject> singer = Instantiate(prefab, squashStretchPivot);
    singer->SetLocalPosition({0, 0, -1});
    singer->SetLocalScale(Vector3(1));
    singer->SetLayerRecursively(Owner()->Layer());
    spine = singer->GetComponent<SkeletonPlayer>();
    shadow->Owner()->SetActive(true);
}

void SingingCharacter::SetVoice(const MultiTrack& song, std::optional<MultiTrack::Voice> value)
{
    voice = std::move(value);
    lowFFTBand = MultiTrackDatabase::Instance()->lowBand;
    highFFTBand = MultiTrackDatabase::Instance()->highBand;
    bodyReactionValue.coolDownThreshold = song.mouthThreshold;
    mouthReactionValue.coolDownThreshold = song.mouthThreshold;
    AudioSource().SetClip(voice ? voice->clip : nullptr);
}

const SingerInfo* SingingCharacter::GetSingerInfo() const
{
    return SingerDatabase::Instance()->FindInfo(singerId);
}

void SingingCharacter::SingingUpdated(float rawLevel)
{
    bodyReactionValue.Feed(std::min(5 * rawLevel * rawLevel, 1.f));
    mouthReactionValue.Feed(rawLevel);
    squashStretchPivot->SetLocalScale(Lerp(Vector3(1), Vector3(0.85f, 1.2f, 1), bodyReactionValue.value));
    PoseMouth(mouthReactionValue.value > mouthReactionValue.coolDownThreshold);
}

bool SingingCharacter::IsAudioEnabled() const
{
    return IsAnySoundOn();
}

void SingingCharacter::Update()
{
    AudioAnalyser::Update();
    if (!IsSinging())
        PoseMouth(false);
}

void SingingCharacter::PoseMouth(bool open)
{
    if (const auto mouth = spine ? spine->Data()->FindAnimation(openCloseAnimName) : nullptr)
        mouth->Apply(spine->GetSkeleton(), open ? mouth->duration : 0);
}

void SingingBand::Describe(TypeBuilder<SingingBand>& type)
{
    type.Name("SingingBand")
        .Base<Component>()
        .Field("dropCurve", &SingingBand::dropCurve)
        .Field("landCurve", &SingingBand::landCurve)
        .Field("slotInstantiators", &SingingBand::slotInstantiators);
}

std::vector<Weak<SingingCharacter>> SingingBand::Slots() const
{
    return runtime::CollectionExtensions::Map(slotInstantiators, [](const Weak<content::Instantiator>& slot) {
        if (!slot->GetInstance())
            slot->CreateInstance();
        return slot->GetInstance<SingingCharacter>();
    });
}

void SingingBand::ConfigureSingers(bool randomize, std::optional<std::vector<std::string>> lineup)
{
    std::vector<std::string> ids = lineup ? std::move(*lineup) : SingerDatabase::Instance()->GetDefaultBand();
    if (randomize)
        runtime::CollectionExtensions::Shuffle(ids);

    const auto slots = Slots();
    float width = 0;
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        slotInstantiators[i]->Owner()->SetActive(i < ids.size());
        if (i >= ids.size())
            continue;
        slots[i]->SetSinger(ids[i]);
        width += ui::GetElementSize(*slotInstantiators[i]).x;
    }
    Owner()->GetComponent<ui::UIGridLayout>()->numColums = static_cast<int>(ids.size());
    SetWidth(width);
}

void SingingBand::SetMultiTrack(Ref<MultiTrack> song)
{
    multiTrack = std::move(song);
    auto singers = runtime::CollectionExtensions::Filter(
        Slots(), [](const auto& slot) { return slot->GetSingerInfo() != nullptr; });
    const auto favourite = [](const Weak<SingingCharacter>& singer) { return singer->GetSingerInfo()->preferredVoice; };
    std::ranges::stable_sort(singers, std::greater(), favourite);
    VoiceAssigner assigner(*multiTrack);
    for (const Weak<SingingCharacter>& singer : singers)
        singer->SetVoice(*multiTrack, assigner.GrabVoice(favourite(singer)));

    std::set<const SoundClip*> heard;
    for (const Weak<SingingCharacter>& slot : Slots())
        if (SoundSource& source = slot->AudioSource(); source.GetClip())
            source.SetVolume(heard.insert(source.GetClip().Get()).second ? 1 : 0);
    Backing().SetClip(multiTrack->backgroundAudio);
}

void SingingBand::DisableSingers(const std::vector<int>& indices)
{
    const auto slots = Slots();
    std::vector<float> widths;
    for (int i = 0; i < std::ssize(slots); ++i)
    {
        if (std::ranges::find(indices, i) != indices.end())
            slots[i]->Owner()->SetActive(false);
        else
            widths.push_back(ui::GetElementSize(*slots[i]).x);
    }
    if (widths.size() == 1)
        SetWidth(widths.front());
}

void SingingBand::StartSinging(bool looping)
{
    // Sources that start in one frame keep the same position, so there is nothing to synchronise.
    for (const Weak<SingingCharacter>& slot : Slots())
        if (slot->Owner()->IsActiveInHierarchy())
            slot->StartSinging(looping);
    if (!IsAnySoundOn())
        return;
    Backing().SetLoop(looping);
    Backing().Play();
}

bool SingingBand::AnySinging() const
{
    return std::ranges::any_of(Slots(), [](const auto& slot) { return slot->AudioSource().IsPlaying(); });
}

SoundSource& SingingBand::Backing()
{
    return *Owner()->GetOrAddComponent<SoundSource>();
}

void SingingBand::SetWidth(float width)
{
    ui::GetElement(*this)->SetSizeAndDoLayout({width, ui::GetElementSize(*this).y});
}

} // namespace fizzmere::board_view

/*
 * Shows collected pieces as attachments in fixed places of a character's skeleton, and starts the
 * eating animation once the goal is reached. A finished flight adds its image to the contents, and
 * ShowContents writes those contents into the slots after each skeleton update, over whatever the
 * animation has just set. The number of items also decides where the next piece flies. Once the
 * goal is marked complete, the forced poses and bowl images stop and the animation takes over.
 */
#include "board_view/goals/CollectGoalIntoBowl.h"

#include "board/rules/components/CollectGoal.h"
#include "board_view/audio/SoundReference.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"

#include <algorithm>

namespace fizzmere::board_view {

namespace {

/// Makes every animation but `source` hold the first key of one of its timelines. All who show the skeleton share
/// the data, so an earlier level may have done so already.
void HoldEverywhere(SkeletonData& data, const SkeletalAnimation& source, const Timeline& timeline)
{
    const TimelineKey& key = At(timeline.keys, 0);
    // Only a timeline with a single key of the same value counts as held. This makes a repeated
    // call add nothing, so the shared data does not grow with each level.
    const auto holdsKey = [&](const Timeline& other) {
        return other.kind == timeline.kind && other.target == timeline.target && other.keys.size() == 1 &&
               other.keys.front().value == key.value;
    };

    for (const Ref<SkeletalAnimation>& animation : data.animations)
    {
        // The source must be skipped for more than its looks: FixBowlPose is looping over its
        // timelines, and `key` points into them, so adding one there could invalidate both.
        if (animation != &source && std::ranges::none_of(animation->timelines, holdsKey))
            animation->timelines.push_back({timeline.kind, timeline.target, {key}});
    }
}

} // namespace

void CollectGoalIntoBowl::Describe(TypeBuilder<CollectGoalIntoBowl>& type)
{
    type.Name("CollectGoalIntoBowl")
        .Base<ScalingCollectGoalAnimator>()
        .Field("bowlBoneNames", &CollectGoalIntoBowl::bowlBoneNames)
        .Field("bowlSlotNames", &CollectGoalIntoBowl::bowlSlotNames)
        .Field("pieceIdToSlotNames", &CollectGoalIntoBowl::pieceIdToSlotNames)
        .Field("bowlImageSlots", &CollectGoalIntoBowl::bowlImageSlots)
        .Field("bowlImageAttachments", &CollectGoalIntoBowl::bowlImageAttachments)
        .Field("bonePoseAnimation", &CollectGoalIntoBowl::bonePoseAnimation)
        .Field("eatAnimation", &CollectGoalIntoBowl::eatAnimation)
        .Field("eatSound", &CollectGoalIntoBowl::eatSound)
        .Field("eatSoundDelay", &CollectGoalIntoBowl::eatSoundDelay)
        .Field("pieceIntoBowlSound", &CollectGoalIntoBowl::pieceIntoBowlSound);
}

void CollectGoalIntoBowl::ActivateShowBowlOnly()
{
    // Runs after each update, because an animation may set the slot colours again.
    Character()->Spine()->UpdateCompleted.Subscribe(this, &CollectGoalIntoBowl::HideAllButTheBowl);
}

void CollectGoalIntoBowl::Initialized()
{
    Character()->IterateAnimators<CollectGoalIntoBowl>([this](CollectGoalIntoBowl& bowl) {
        if (!contents)
            contents = bowl.contents ? bowl.contents : std::make_shared<Contents>();
    });

    // The two name lists run in parallel: bone i and slot i make up place i.
    for (std::size_t i = 0; i < bowlBoneNames.size(); ++i)
        places.push_back({GetSkeleton().FindBone(bowlBoneNames[i]), GetSkeleton().FindSlot(At(bowlSlotNames, i)), {}});
    // Needs the places filled in, since it looks them up by their bone.
    FixBowlPose();
    Character()->Spine()->UpdateCompleted.Subscribe(this, &CollectGoalIntoBowl::ShowContents);
}

void CollectGoalIntoBowl::Destroyed()
{
    // Removes the handler of ActivateShowBowlOnly too, as both are subscribed under this object.
    if (Character() && Character()->Spine())
        Character()->Spine()->UpdateCompleted.UnsubscribeAll(this);
}

Vector3 CollectGoalIntoBowl::GetTargetPosition(const Flight& flight)
{
    // Besides giving a fallback target, this keeps places.size() - 1 below from wrapping around at
    // zero.
    if (places.empty())
        return CollectGoalAnimator::GetTargetPosition(flight);

    // The number of items landed is the index of the next free place. With three places, the first
    // piece aims at place 0 and the third at place 2; later ones stay at place 2.
    const Place& next = places[std::min(places.size() - 1, contents->items.size())];
    return Character()->Spine()->Owner()->TransformPoint({next.bone->WorldPosition(), 0});
}

void CollectGoalIntoBowl::CollectEnded(const Flight& flight, bool isLast)
{
    // A piece whose id is not listed adds no item, so it takes up no place.
    for (const auto& [id, image] : pieceIdToSlotNames)
    {
        if (id == flight.goal->goalType.id)
            contents->items.push_back(image);
    }
    // With no eating animation the goal is never marked complete here, and the pieces stay in the
    // bowl.
    if (isLast && flight.animatorGoalReached && !eatAnimation.empty())
    {
        Character()->PlayAnimation(eatAnimation, 1, true);
        eatSound->Play(eatSoundDelay);
        contents->isGoalComplete = true;
    }
    pieceIntoBowlSound->sound.PlaySequential(flight.streakIndex);
}

void CollectGoalIntoBowl::FixBowlPose()
{
    SkeletonData& data = GetSkeleton().Data();
    const Ref<SkeletalAnimation> posing = data.FindAnimation(bonePoseAnimation);
    if (!posing)
        return;

    for (const Timeline& timeline : posing->timelines)
    {
        // A place's pose is filled from a position and a rotation, so other kinds of timeline are
        // left out.
        if (timeline.kind != TimelineKind::Translate && timeline.kind != TimelineKind::Rotate)
            continue;
        const auto place = std::ranges::find(places, GetSkeleton().Bones()[timeline.target].Get(),
                                             [](const Place& each) { return each.bone.Get(); });
        if (place == places.end())
            continue;

        // Only the first key counts, as the pose is meant to stand still. A rotation uses just the
        // x of the value.
        const Vector4 value = At(timeline.keys, 0).value;
        if (timeline.kind == TimelineKind::Translate)
            place->pose.position = value;
        else
            place->pose.rotation = value.x;
        HoldEverywhere(data, *posing, timeline);
    }
}

void CollectGoalIntoBowl::ShowContents() const
{
    const Skeleton& skeleton = GetSkeleton();
    for (std::size_t i = 0; i < places.size(); ++i)
    {
        const auto& [bone, slot, pose] = places[i];
        // Places past the last item get null, which empties their slots while the goal is open:
        // two items in four places clear places 2 and 3. After completion, the item is put back
        // only where the slot still shows something.
        const Attachment* item =
            i < contents->items.size() ? skeleton.FindAttachment(bowlSlotNames[i], contents->items[i]) : nullptr;

        // From the first bite on, the animation decides which places are empty.
        if (!contents->isGoalComplete || (item && slot->attachment))
            slot->attachment = item;
        // The fixed pose is dropped on completion, so that the eating animation can move the
        // bones.
        if (!contents->isGoalComplete && !bonePoseAnimation.empty())
        {
            bone->SetWorldPosition(pose.position);
            bone->local.rotation = pose.rotation;
        }
    }

    for (std::size_t i = 0; !contents->isGoalComplete && i < bowlImageSlots.size(); ++i)
        skeleton.FindSlot(bowlImageSlots[i])->attachment =
            skeleton.FindAttachment(bowlImageSlots[i], At(bowlImageAttachments, i));
}

void CollectGoalIntoBowl::HideAllButTheBowl() const
{
    for (const Ref<Slot>& slot : GetSkeleton().Slots())
    {
        const std::string& name = slot->Data().name;
        // A sum of zero means that neither list names the slot. Only its alpha changes; the
        // attachment stays.
        if (std::ranges::count(bowlImageSlots, name) + std::ranges::count(bowlSlotNames, name) == 0)
            slot->color.a = 0;
    }
}

Skeleton& CollectGoalIntoBowl::GetSkeleton() const
{
    return Character()->Spine()->GetSkeleton();
}

} // namespace fizzmere::board_view

/*
 * Passes colours from components to the skeleton of the SkeletonPlayer on the same object, either
 * as one tint or slot by slot. The pulsator works through the colorizer beside it: it takes its
 * starting colour from there, recolours the slots in each update and hands the tint back when
 * disabled.
 */
#include "board_view/animation/SkeletonColors.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Time.h"

namespace fizzmere::board_view {

namespace {

// Null when there is no player or it is not valid yet, which callers take as nothing to do. They
// ask again on each call, so no pointer outlives a change of skeleton.
Skeleton* SkeletonBeside(const Component& component)
{
    const auto player = component.Owner()->GetComponent<SkeletonPlayer>();
    return player && player->IsValid() ? &player->GetSkeleton() : nullptr;
}

} // namespace

void SpineColorizer::Describe(TypeBuilder<SpineColorizer>& type)
{
    type.Name("SpineColorizer").Base<Component>().Field("color", &SpineColorizer::color);
}

void SpineColorizer::SetColor(const Color& tint)
{
    if (Skeleton* skeleton = SkeletonBeside(*this))
        skeleton->tint = tint;
}

void SpineColorizer::SetSlotsColor(const Color& tint, const SlotFilter& filter)
{
    Skeleton* skeleton = SkeletonBeside(*this);
    if (!skeleton)
        return;
    skeleton->tint = Color::White();
    for (const Ref<Slot>& slot : skeleton->Slots())
        slot->color = !filter || filter(*slot) ? tint : color;
}

void SpineColorPulsator::Describe(TypeBuilder<SpineColorPulsator>& type)
{
    type.Name("SpineColorPulsator").Base<Component>();
    DescribeMembers(type);
}

void SpineColorPulsator::OnEnabled()
{
    spineColorizer = Owner()->GetComponent<SpineColorizer>();
    if (spineColorizer)
        colorA = startColor = spineColorizer->color;
    elapsed = 0;
}

void SpineColorPulsator::Update()
{
    if (!spineColorizer)
        return;
    // Colouring comes before the clock moves on, so the first update shows the pulse at time 0.
    spineColorizer->SetSlotsColor(At(elapsed), slotFilter);
    elapsed += Time::DeltaTime();
}

void SpineColorPulsator::OnDisabled()
{
    if (!spineColorizer)
        return;
    // SetSlotsColor also turns the skeleton's tint white, so SetColor has to come second or the
    // starting tint would be lost.
    spineColorizer->SetSlotsColor(Color::White());
    spineColorizer->SetColor(startColor);
}

void SkeletonColorer::Describe(TypeBuilder<SkeletonColorer>& type)
{
    type.Name("SkeletonColorer").Base<Component>().Field("color", &SkeletonColorer::color);
}

void SkeletonColorer::Update()
{
    if (Skeleton* skeleton = SkeletonBeside(*this))
        skeleton->tint = color;
}

} // namespace fizzmere::board_view

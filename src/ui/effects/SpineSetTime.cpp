/*
 * Each enabling jumps track 0 to a share of its length.
 */
#include "ui/effects/SpineSetTime.h"

#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace fizzmere::ui {

void SpineSetTime::OnEnabled()
{
    const auto spine = Owner()->GetComponent<SkeletonPlayer>();
    // An EndTime of 2 and a startTime of 0.25 give 0.5; without a current entry nothing happens.
    if (const Ref<TrackEntry> entry = spine && spine->IsValid() ? spine->Tracks().Current(0) : nullptr)
        entry->time = entry->EndTime() * startTime;
}

} // namespace fizzmere::ui

/*
 * Plays a definition's sound now or after a delay, and finds such a sound by name.
 */
#include "board_view/audio/SoundReference.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"

namespace fizzmere::board_view {

void SoundReference::Describe(TypeBuilder<SoundReference>& type)
{
    type.Name("SoundReference").Base<Component>().Field("Sound", &SoundReference::sound);
}

void SoundReference::Play(float delay, std::function<void(Weak<SoundSource>)> onPlay)
{
    // The strong reference keeps `sound` alive until a delayed play runs. Without a callback
    // nobody receives the source, so it can be reused.
    const auto play = [self = Ref(this), onPlay = std::move(onPlay)] {
        if (onPlay)
            onPlay(self->sound.Play());
        else
            self->sound.PlayUnheld();
    };
    if (delay > 0)
        FiberCtrl::Pool().Run(FiberHelper::RunDelayed(delay, play));
    else
        play();
}

Weak<SoundReference> SoundReferenceDatabase::GetSound(std::string_view name) const
{
    const auto& children = Owner()->ChildList();
    // The first child with the name wins; no match gives an empty result.
    const auto found = std::ranges::find(children, name, &SceneObject::Name);
    return found == children.end() ? nullptr : (*found)->GetComponent<SoundReference>();
}

} // namespace fizzmere::board_view

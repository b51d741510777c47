/*
 * Lets templates set the animation or skin of a skeleton by name, through properties that the
 * registered types share from SkeletonExposer. The getters and setters go through Target, which
 * looks the player up anew at each call. SpineInstantiator instead starts a random animation on
 * the instance it creates.
 */
#include "board_view/animation/TemplateExposers.h"

#include "board_view/animation/SpineExtensions.h"
#include "content/instantiator/SerializeProperty.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "runtime/collections/CollectionExtensions.h"

namespace fizzmere::board_view {

void RegisterTemplateExposers(TypeModule& module)
{
    using Exposer = SkeletonExposer;
    // Goes with the properties below but not with the plain fields.
    const content::SerializeProperty exposed;
    module.Add<Exposer>("SkeletonExposer").Base<Component>();
    module.Add<ExposeSkeletonForInstantiator>("ExposeSkeletonForInstantiator")
        .Base<Exposer>()
        .Field("skeleton", &Exposer::skeleton)
        .Property("OctopusAnimation", &Exposer::AnimationName, &Exposer::SetAnimationName, exposed);
    // Registers no field for the skeleton; if none is set, Target falls back on the player of its
    // own object.
    module.Add<ExposeSpineForInstantiator>("ExposeSpineForInstantiator")
        .Base<Exposer>()
        .Property("AnimationName", &Exposer::AnimationName, &Exposer::SetAnimationName, exposed);
    module.Add<ExposeSpineSkinForInstantiator>("ExposeSpineSkinForInstantiator")
        .Base<Exposer>()
        .Field("skeletonAnimation", &Exposer::skeleton)
        .Property("SkinName", &Exposer::SkinName, &Exposer::SetSkinName, exposed);
    module.Add<SpineProps>("SpineProps")
        .Base<Exposer>()
        .Field("SpineAnimation", &Exposer::skeleton)
        .Property("animation", &Exposer::AnimationName, &Exposer::SetAnimationName, exposed);

    module.Add<SpineInstantiator>("SpineInstantiator")
        .Base<content::Instantiator>()
        .Field("animationChoices", &SpineInstantiator::animationChoices)
        .Field("loop", &SpineInstantiator::loop);
}

// A skeleton that is set takes precedence over one on the same object, even if it is not valid;
// there is no second try. Null tells the callers to answer with an empty name or to drop the
// change.
Weak<SkeletonPlayer> SkeletonExposer::Target() const
{
    const Weak<SkeletonPlayer> player = skeleton ? skeleton : Owner()->GetComponent<SkeletonPlayer>();
    return player && player->IsValid() ? player : nullptr;
}

std::string SkeletonExposer::AnimationName() const
{
    return Target() ? Target()->AnimationName() : "";
}

void SkeletonExposer::SetAnimationName(std::string name)
{
    if (Target())
        Target()->SetAnimationName(std::move(name));
}

std::string SkeletonExposer::SkinName() const
{
    return Target() ? Target()->GetSkeleton().SkinName() : "";
}

void SkeletonExposer::SetSkinName(std::string name)
{
    // An empty name leaves the present skin on.
    if (Target() && !name.empty())
        Target()->GetSkeleton().SetSkin(name);
}

void SpineInstantiator::CreateInstance()
{
    // The base class has to run first, since the instance that is asked for its player next comes
    // from there.
    Instantiator::CreateInstance();
    // An instance without a player, or an empty list of choices, is left as created; GetRandom is
    // not called on an empty list.
    if (const auto spine = GetInstance<SkeletonPlayer>(); spine && !animationChoices.empty())
        SpineExtensions::PlayAnimation(*spine, 0, runtime::CollectionExtensions::GetRandom(animationChoices), loop);
}

} // namespace fizzmere::board_view

#pragma once

#include "content/instantiator/Instantiator.h"

namespace fizzmere {
class SkeletonPlayer;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::board_view {

/// Offers a skeleton's animation and skin as properties that an instantiator's overrides can set. The described
/// subclasses differ only in the names under which templates know them.
class SkeletonExposer : public Component
{
public:
    // Without a skeleton these read empty and change nothing.
    std::string AnimationName() const;
    void SetAnimationName(std::string name);
    std::string SkinName() const;
    void SetSkinName(std::string name);

    /// The one on this object, unless it is set.
    Weak<SkeletonPlayer> skeleton;

private:
    Weak<SkeletonPlayer> Target() const;
};

class ExposeSkeletonForInstantiator : public SkeletonExposer
{};

class ExposeSpineForInstantiator : public SkeletonExposer
{};

class ExposeSpineSkinForInstantiator : public SkeletonExposer
{};

class SpineProps : public SkeletonExposer
{};

/// Starts one of several animations, at random, on the skeleton that it creates.
class SpineInstantiator : public content::Instantiator
{
public:
    void CreateInstance() override;

    std::vector<std::string> animationChoices;
    bool loop = false;
};

void RegisterTemplateExposers(TypeModule& module);

} // namespace fizzmere::board_view

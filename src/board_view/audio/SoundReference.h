#pragma once

#include "board_view/audio/SoundDefinition.h"
#include "engine/scene/Component.h"

namespace fizzmere::board_view {

/// Gives a scene object a sound that others can point at.
class SoundReference : public Component
{
public:
    /// `onPlay` receives the source, which is empty when the play was refused. A delayed sound still plays if this
    /// component is destroyed in the meantime.
    void Play(float delay = 0, std::function<void(Weak<SoundSource>)> onPlay = {});

    static void Describe(TypeBuilder<SoundReference>& type);

    SoundDefinition sound;
};

/// Finds sounds among its children, each of which is named after its sound.
class SoundReferenceDatabase : public Component
{
public:
    Weak<SoundReference> GetSound(std::string_view name) const;
};

} // namespace fizzmere::board_view

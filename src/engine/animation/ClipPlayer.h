#pragma once

#include "engine/animation/Clip.h"
#include "engine/scene/Component.h"

namespace fizzmere {

/// Plays one of its clips at a time on its object, between the updates and the late updates. Disabling it stops it.
class ClipPlayer : public Component
{
public:
    /// From the start. Without a name it plays the first clip, if there is one; an unknown name throws.
    void Play();
    void Play(std::string_view name);

    /// The pose stays as it is.
    void Stop();

    /// A clip that clamps stops by itself on its last pose.
    bool IsPlaying() const { return playing.has_value(); }
    bool IsPlaying(std::string_view name) const { return playing && At(clips, *playing).name == name; }

    /// Moves the playing clip to that many seconds, passing over the events in between.
    void SetClipTime(float seconds) { time = eventsDueFrom = seconds; }

    /// Poses the objects now, if a clip is playing.
    void Sample() const;

    /// Throws for an unknown name.
    const Clip& GetClip(std::string_view name) const { return clips[IndexOf(name)]; }

    static void Describe(TypeBuilder<ClipPlayer>& type);

    std::vector<Clip> clips;
    bool playOnEnable = false;

private:
    static void AdvanceAll();

    void OnEnabled() override;
    void OnDisabled() override;
    std::size_t IndexOf(std::string_view name) const;
    void Start(std::size_t index);
    void Advance(float seconds);

    std::optional<std::size_t> playing;
    float time = 0;
    float eventsDueFrom = 0;

    /// Tells a step that the method of an event has stopped or restarted the player.
    int playCount = 0;
};

} // namespace fizzmere

/*
 * Advances the enabled players once per frame and calls the events that their clips pass. Enabling
 * a player lists it for AdvanceAll, which runs each playing one under EngineLog::Guard, so an
 * exception in one does not keep the others from their step. Starting goes through Stop, so each
 * play begins at time 0 with a new playCount, by which Advance notices that an event's method has
 * stopped or restarted the player.
 */
#include "engine/animation/ClipPlayer.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

namespace fizzmere {
namespace {

std::vector<Weak<ClipPlayer>> enabledPlayers;

/// The players that one frame advances: a player that another's clip enables or disables waits for the next frame.
/// It keeps its room from frame to frame, and holds nothing between them.
std::vector<Weak<ClipPlayer>> advancingPlayers;

/// The events at `from` and later, up to but not including `to`, in the order of time.
std::vector<ClipEvent> EventsBetween(const Clip& clip, float from, float to)
{
    // Going back and forth takes twice the length, so such a clip calls each event once per round
    // trip, on the way forward.
    const float period = clip.Length() * (clip.wrap == WrapMode::PingPong ? 2 : 1);
    const bool repeats = clip.wrap != WrapMode::Clamp && period > 0;

    std::vector<ClipEvent> due;
    for (ClipEvent event : clip.events)
    {
        // Moves a past event to its first repeat at or after `from`: with a period of 2, an event
        // at 1 and `from` at 5.5, it adds 3 periods and gives 7. An event comes up at most once
        // per call, however long the step.
        if (repeats && event.time < from)
            event.time += std::ceil((from - event.time) / period) * period;
        if (from <= event.time && event.time < to)
            due.push_back(std::move(event));
    }
    std::ranges::stable_sort(due, {}, &ClipEvent::time);
    return due;
}

} // namespace

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& type)
{
    type.Name("ClipPlayer")
        .Base<Component>()
        .Field("clips", &ClipPlayer::clips)
        .Field("playOnEnable", &ClipPlayer::playOnEnable);
}

void ClipPlayer::Play()
{
    if (!clips.empty())
        Start(0);
}

void ClipPlayer::Play(std::string_view name)
{
    Start(IndexOf(name));
}

void ClipPlayer::Stop()
{
    playing.reset();
    SetClipTime(0);
    ++playCount;
}

void ClipPlayer::Sample() const
{
    if (playing)
        At(clips, *playing).Sample(*Owner(), time);
}

void ClipPlayer::AdvanceAll()
{
    advancingPlayers.assign(enabledPlayers.begin(), enabledPlayers.end());
    for (const Weak<ClipPlayer>& player : advancingPlayers)
    {
        // The lock keeps the player alive through its step. Whether it plays is asked only now,
        // since an earlier player's events may have stopped it.
        if (const Ref<ClipPlayer> held = player.Lock(); held && held->IsPlaying())
            EngineLog::Guard([&] { held->Advance(Time::DeltaTime()); });
    }
    advancingPlayers.clear();
}

void ClipPlayer::OnEnabled()
{
    // A static is initialized once, so only the first player ever enabled adds the frame step.
    [[maybe_unused]] static const bool joined = (Engine::AddFrameStep(FramePhase::Clips, &AdvanceAll), true);
    enabledPlayers.emplace_back(this);
    if (playOnEnable && !playing)
        Play();
}

void ClipPlayer::OnDisabled()
{
    std::erase(enabledPlayers, this);
    Stop();
}

std::size_t ClipPlayer::IndexOf(std::string_view name) const
{
    const auto found = std::ranges::find(clips, name, &Clip::name);
    if (found == clips.end())
        throw Error(ErrorKind::Argument, fmt::format("'{}' has no clip '{}'", Owner()->Path(), name));
    return static_cast<std::size_t>(found - clips.begin());
}

void ClipPlayer::Start(std::size_t index)
{
    Stop();
    playing = index;
}

void ClipPlayer::Advance(float seconds)
{
    const Clip& clip = At(clips, *playing);
    time += seconds;
    // Strictly later, because EventsBetween leaves out its end: a step that ends exactly on the
    // clip's length has not yet called an event there, and the next step does.
    const bool isOver = clip.wrap == WrapMode::Clamp && time > clip.Length();
    const std::vector<ClipEvent> events = EventsBetween(clip, std::exchange(eventsDueFrom, time), time);

    const int thisPlay = playCount;
    // The pose comes before the events, so their methods find the objects where this step puts
    // them.
    Sample();
    for (const ClipEvent& event : events)
    {
        // Once a method has stopped or restarted the player, the remaining events of the old play
        // are dropped without an error.
        if (playCount == thisPlay && !Owner()->SendMessage(event.method, event.argument))
            EngineLog::Error(
                fmt::format("Nothing on '{}' receives the clip event '{}'", Owner()->Path(), event.method));
    }
    if (isOver && playCount == thisPlay)
        Stop();
}

} // namespace fizzmere

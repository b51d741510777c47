/*
 * Runs the clocks of animations on numbered tracks, poses the skeleton from them and raises their
 * events. Advance moves the time and hands a track over to its next queued entry; Apply then poses
 * what is current and ends what has played out. Handlers run in the middle of these steps and may
 * replace an entry, so the code holds its own reference and checks that the entry is still current
 * before it goes on.
 */
#include "engine/skeleton/AnimationTracks.h"

#include "core/Error.h"
#include "engine/skeleton/Skeleton.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere {

std::vector<std::string> TrackEntry::TakePassedEvents()
{
    // The mark moves even when nothing is passed, so after a jump back in time the keys count
    // again from there. It starts at -1, which lets a key at 0 pass the first time.
    const float from = std::exchange(appliedTime, time);
    const std::vector<TimelineKey> keys = animation->Events();
    if (keys.empty() || !(time > from))
        return {};

    // A key at the very end of one round is passed as the next round begins, so start one round early.
    const float length = EndTime();
    const bool repeats = loop && length > 0;
    // With a length of 2 and a key at 0.5, a move from 1.9 to 4.6 tries rounds 0 to 2 and passes
    // the key at 2.5 and 4.5.
    const int firstRound = repeats ? std::max(0, static_cast<int>(from / length) - 1) : 0;
    const int lastRound = repeats ? static_cast<int>(time / length) : 0;

    std::vector<std::string> passed;
    for (int round = firstRound; round <= lastRound; ++round)
    {
        for (const TimelineKey& key : keys)
        {
            const float keyTime = static_cast<float>(round) * length + key.time;
            if (from < keyTime && keyTime <= time)
                passed.push_back(key.name);
        }
    }
    return passed;
}

AnimationTracks::AnimationTracks(Ref<Skeleton> skeleton) : skeleton(std::move(skeleton)) {}

Ref<TrackEntry> AnimationTracks::Set(int track, std::string_view animation, bool loop)
{
    // Made first, so that an unknown name throws before the track is touched.
    Ref<TrackEntry> entry = NewEntry(animation, loop);
    AnnounceEnd(track);
    tracks[track].queue.clear();
    Start(track, entry);
    return entry;
}

Ref<TrackEntry> AnimationTracks::Queue(int track, std::string_view animation, bool loop, float delay)
{
    auto& [current, queue] = tracks[track];
    // An ended entry is still current while its Ended handlers run; with nothing waiting, what
    // they queue starts at once.
    if (!current || (current->hasEnded && queue.empty()))
        return Set(track, animation, loop);

    const TrackEntry& previous = queue.empty() ? *current : *queue.back();
    Ref<TrackEntry> entry = NewEntry(animation, loop);
    // After an entry of 2 seconds, with a default mix of 0.2, a delay of 0 gives 1.8 and one of
    // -0.3 gives 1.5.
    entry->startTime = delay > 0 ? delay : previous.EndTime() - skeleton->Data().defaultMix + delay;
    queue.push_back(entry);
    return entry;
}

void AnimationTracks::Clear(int track)
{
    const Ref<TrackEntry> entry = Current(track);
    AnnounceEnd(track);
    // A handler of Ended may have started something else, which must stay.
    if (Current(track) == entry)
        tracks[track] = {};
}

void AnimationTracks::ClearAll()
{
    for (const auto& [index, track] : tracks)
        Clear(index);
}

Ref<TrackEntry> AnimationTracks::Current(int track) const
{
    const auto found = tracks.find(track);
    return found == tracks.end() ? nullptr : found->second.current;
}

std::vector<Ref<TrackEntry>> AnimationTracks::CurrentEntries() const
{
    std::vector<Ref<TrackEntry>> entries;
    for (const auto& [index, track] : tracks)
        if (track.current)
            entries.push_back(track.current);
    return entries;
}

void AnimationTracks::Advance(float seconds)
{
    for (auto& [index, track] : tracks)
    {
        if (!track.current)
            continue;
        const float step = seconds * track.current->timeScale;
        track.current->time += step;
        StartNextIfDue(index, step);
    }
}

void AnimationTracks::Apply()
{
    for (auto& [index, track] : tracks)
    {
        const Ref<TrackEntry> entry = track.current;
        if (!entry)
            continue;
        Pose(index, entry);
        // An entry with a successor waiting stays current past its end, until Advance hands over.
        if (track.current == entry && !entry->loop && entry->time >= entry->EndTime() && track.queue.empty())
            Clear(index);
    }
}

Ref<TrackEntry> AnimationTracks::NewEntry(std::string_view animation, bool loop) const
{
    Ref<SkeletalAnimation> found = skeleton->Data().FindAnimation(animation);
    if (!found)
        throw Error(ErrorKind::Argument, fmt::format("The skeleton has no animation '{}'", animation));
    return New<TrackEntry>(std::move(found), loop);
}

void AnimationTracks::Start(int track, Ref<TrackEntry> entry)
{
    // Set before the event is raised, so that handlers find the new entry with Current.
    tracks[track].current = std::move(entry);
    Started.Raise(track);
}

void AnimationTracks::StartNextIfDue(int track, float step)
{
    auto& [current, queue] = tracks[track];
    if (queue.empty() || current->time < queue.front()->startTime)
        return;

    // The leaving entry gets the part of the step up to the hand-over, with its pose and events; the next, the rest.
    const Ref<TrackEntry> leaving = current;
    const Ref<TrackEntry> next = queue.front();
    // If the clock went from 1.75 to 1.85 and the next starts at 1.8, the leaving entry is posed
    // at 1.8 and 0.05 is left over. The limit to one step matters when the start time was long
    // past, as behind a looping entry: the next then gets no more than this step.
    const float overshoot = std::min(leaving->time - next->startTime, step);
    leaving->time = std::max(next->startTime, leaving->time - step);
    Pose(track, leaving);
    if (current == leaving)
        AnnounceEnd(track);
    if (current != leaving)
        return;

    queue.pop_front();
    // The rest is on the leaving entry's clock, so it is turned into real seconds and then into
    // the next one's: 0.05 at scale 2 becomes 0.025 at scale 1. A scale of 0 made no step, and
    // cannot be divided by.
    if (leaving->timeScale != 0)
        next->time += overshoot / leaving->timeScale * next->timeScale;
    Start(track, next);
}

void AnimationTracks::Pose(int track, const Ref<TrackEntry>& entry)
{
    entry->Animation().Apply(*skeleton, entry->time, entry->loop, entry->weight);
    for (const std::string& name : entry->TakePassedEvents())
    {
        // Asked before each event, because the handler before it may have changed the track; the
        // remaining names are then dropped.
        if (Current(track) == entry)
            entry->EventPassed.Raise(name);
        if (Current(track) == entry)
            EventPassed.Raise(track, name);
    }
}

void AnimationTracks::AnnounceEnd(int track)
{
    const Ref<TrackEntry> entry = Current(track);
    // Marked before the events are raised, so a handler that calls Set or Clear does not announce
    // the same end again.
    if (!entry || std::exchange(entry->hasEnded, true))
        return;

    // The listeners of the tracks look the entry up, and the entry's own listeners tend to replace it.
    Ended.Raise(track);
    entry->Ended.Raise();
}

} // namespace fizzmere

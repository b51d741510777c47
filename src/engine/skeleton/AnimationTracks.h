#pragma once

#include "core/object/Event.h"
#include "engine/skeleton/SkeletalAnimation.h"

#include <deque>
#include <map>
#include <string_view>

// What plays on a character's skeleton: its tracks, and each playing of an animation on them.

namespace fizzmere {

/// One playing of an animation. It stays readable after it has left its track.
class TrackEntry : public Object
{
public:
    TrackEntry(Ref<SkeletalAnimation> animation, bool loop) : loop(loop), animation(std::move(animation)) {}

    const SkeletalAnimation& Animation() const { return *animation; }
    float EndTime() const { return animation->duration; }

    /// Seconds into the animation; it keeps growing while the entry loops.
    float time = 0;
    float timeScale = 1;
    float weight = 1;
    bool loop;

    /// Gives the name of each event key that the time moves forward over.
    Event<const std::string&> EventPassed;
    Event<> Ended;

private:
    friend class AnimationTracks;

    std::vector<std::string> TakePassedEvents();

    Ref<SkeletalAnimation> animation;
    float appliedTime = -1;

    /// For a queued entry: when it starts, on the clock of the entry before it.
    float startTime = 0;
    bool hasEnded = false;
};

/// What plays on a skeleton: numbered tracks, applied from the lowest up. Handlers may change any track.
class AnimationTracks : public Object
{
public:
    explicit AnimationTracks(Ref<Skeleton> skeleton);

    /// Replaces what plays and waits on the track. Throws for a name that the skeleton lacks.
    Ref<TrackEntry> Set(int track, std::string_view animation, bool loop);

    /// Plays behind the track's last entry, or at once on an empty track. A positive delay is a time on that entry's
    /// clock; any other counts from its end, less the skeleton's default mix.
    Ref<TrackEntry> Queue(int track, std::string_view animation, bool loop, float delay = 0);

    /// The pose stays as it is.
    void Clear(int track);
    void ClearAll();

    /// Empty when nothing plays on the track.
    Ref<TrackEntry> Current(int track) const;

    /// What plays now, track by track; the empty tracks are left out.
    std::vector<Ref<TrackEntry>> CurrentEntries() const;

    /// Moves the clocks on, and starts the queued entries that are due.
    void Advance(float seconds);

    /// Poses the skeleton and raises the events passed. An entry that has played to its end then leaves its track.
    void Apply();

    // Each gives the track. The entry concerned is the current one, for Ended too.
    Event<int> Started;
    Event<int> Ended;
    Event<int, const std::string&> EventPassed;

private:
    struct Track
    {
        Ref<TrackEntry> current;
        std::deque<Ref<TrackEntry>> queue;
    };

    Ref<TrackEntry> NewEntry(std::string_view animation, bool loop) const;
    void Start(int track, Ref<TrackEntry> entry);
    void StartNextIfDue(int track, float step);
    void Pose(int track, const Ref<TrackEntry>& entry);
    void AnnounceEnd(int track);

    Ref<Skeleton> skeleton;

    /// Tracks are never removed, so handlers cannot upset a walk over them.
    std::map<int, Track> tracks;
};

} // namespace fizzmere

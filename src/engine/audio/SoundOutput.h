#pragma once

#include "core/object/Ref.h"

#include <string>
#include <vector>

namespace fizzmere {

class SoundClip;

/// The sound card. It only echoes what the sound sources play, so the game runs the same while it is closed.
namespace SoundOutput {

/// Without a device this warns once and leaves the game silent. Loud moments are limited rather than clipped.
void Open();
void Close();

/// In place of the device, a card that plays into memory, in stereo at that rate, to hear what a player would. Listing
/// its voices, it keeps each begun and dropped voice until they are taken.
void OpenRecording(int sampleRate, bool listVoices = false);

/// The next frames of what the recording card plays, left and right in turn, with full scale at 1. Empty when the
/// card is not recording.
std::vector<float> Record(int frames);

/// A clip that a voice began on the recording card, from that sample of the clip, and whether the card had a voice
/// to spare for it.
struct RecordedStart
{
    int id = 0;
    std::string clip;
    int clipSampleRate = 0;
    int clipSamples = 0;
    int startSample = 0;
    float volume = 1;
    float pitch = 1;
    bool isSounding = false;

    /// Begun in the same frame as the same clip at the same pitch, it sounds in that one's voice.
    bool isTwin = false;
};

/// The voices begun since the last call, on a recording card that lists them; empty on any other.
std::vector<RecordedStart> TakeRecordedStarts();

/// The ids of the voices that the game has dropped since the last call, on a recording card that lists them.
std::vector<int> TakeRecordedEnds();

/// Holds every voice while the game is in the background.
void SetSuspended(bool suspended);

/// Frees the card's copy of a clip that no voice plays any more.
void Forget(const SoundClip& clip);

} // namespace SoundOutput

/// One clip sounding on the card, until the voice is dropped. Silent when the card is closed or has no voice to spare.
class Voice
{
public:
    struct Settings
    {
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    Voice(Ref<SoundClip> clip, int startSample, const Settings& settings);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    void Apply(const Settings& settings);
    void Seek(int sample);

    /// Tops up what the card holds of a long clip; once a frame. A short clip lies on the card whole.
    void Feed();

private:
    bool IsSounding() const;
    bool IsStreamed() const { return !queue.empty(); }
    void Restart(int sample);

    /// Gives the buffer the clip's next moments; false when the clip is over.
    bool Fill(unsigned buffer);

    Ref<SoundClip> clip;
    unsigned source = 0;

    /// The buffers that take turns with a long clip, and the sample at which the next one starts.
    std::vector<unsigned> queue;
    int nextSample = 0;
    bool loop = false;
    int recordedId = 0;
};

} // namespace fizzmere

#pragma once

#include "core/object/Ref.h"

#include <string>
#include <string_view>

// Reads sounds from WAV files.

namespace fizzmere {

class MappedFile;
class SoundClip;

/// None unless the bytes are a whole WAV file of 16-bit samples in one or two channels.
Ref<SoundClip> DecodeWav(std::string name, std::string_view bytes);

/// The same, with the samples left in the file, which the clip keeps.
Ref<SoundClip> ReadWavInPlace(std::string name, Ref<MappedFile> file);

} // namespace fizzmere

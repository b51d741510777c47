/*
 * Holds the music and jingles as plain members of one singleton asset; a member added here enters
 * the type's description only once Describe names it too.
 */
#pragma once

#include "board_view/audio/SoundDefinition.h"
#include "runtime/assets/SingletonAsset.h"

namespace fizzmere::level {

/// The game's music and jingles.
class SoundDatabase : public runtime::SingletonAsset<SoundDatabase>
{
public:
    static void Describe(TypeBuilder<SoundDatabase>& type);

    board_view::SoundDefinition gameMusic;
    board_view::SoundDefinition menuMusic;
    board_view::SoundDefinition victoryScreenJingle;
    board_view::SoundDefinition failedLevelJingle;
};

} // namespace fizzmere::level

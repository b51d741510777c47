/*
 * Ties the sound fields to names and the singleton to its asset path; the names are separate
 * strings, so renaming a C++ member leaves the described name as it was.
 */
#include "level/data/SoundDatabase.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::level {

void SoundDatabase::Describe(TypeBuilder<SoundDatabase>& type)
{
    type.Name("SoundDatabase")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/SoundDatabase.asset"})
        .Field("gameMusic", &SoundDatabase::gameMusic)
        .Field("menuMusic", &SoundDatabase::menuMusic)
        .Field("victoryScreenJingle", &SoundDatabase::victoryScreenJingle)
        .Field("failedLevelJingle", &SoundDatabase::failedLevelJingle);
}

} // namespace fizzmere::level

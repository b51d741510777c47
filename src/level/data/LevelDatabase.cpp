/*
 * Answers questions about the entries of a map's level list: difficulty, gate, shown number,
 * revision, and the step between an index that counts gates and one that does not. Most answers
 * come from a stub or from an entry's metadata, whose class tells gates from levels. The two index
 * conversions walk the list once per index and then answer from a cache. A sequence database adds
 * one more step: it first picks the current sequence and then a level inside it.
 */
#include "level/data/LevelDatabase.h"

#include "core/text/Numbers.h"
#include "core/text/Pattern.h"
#include "core/types/TypeBuilder.h"
#include "level/data/LevelDifficultyModifiers.h"
#include "runtime/system_info/SystemInfoHelper.h"

namespace fizzmere::level {

namespace {

// Compares the dynamic type, so metadata of a class derived from the given type does not match. An
// entry without metadata matches nothing.
bool IsExactly(const Ref<LevelMetaData>& metaData, const std::type_info& type)
{
    const LevelMetaData* object = metaData.Get();
    return object && typeid(*object) == type;
}

} // namespace

// The bundle info, the bundle, the modifier and the caches are not listed, because they are set or
// filled at run time.
void LevelDatabase::Describe(TypeBuilder<LevelDatabase>& type)
{
    type.Name("Fizzmere.LevelDatabase")
        .Implements<ILevelCollection>()
        .Field("name", &LevelDatabase::name)
        .Field("levelStubs", &LevelDatabase::levelStubs)
        .Field("levelDifficultyList", &LevelDatabase::levelDifficultyList)
        .Field("contentHash", &LevelDatabase::contentHash)
        .Field("loopingStartIndex", &LevelDatabase::loopingStartIndex)
        .Field("loopingEndIndex", &LevelDatabase::loopingEndIndex)
        .Field("gatesQuant", &LevelDatabase::gatesQuant)
        .Field("numberOfEntriesValue", &LevelDatabase::numberOfEntriesValue);
}

LevelDifficulty LevelDatabase::GetLevelDifficulty(int entryIndex) const
{
    // Gates are settled first, so no modifier can make one hard.
    if (ValidateLevelIndex(entryIndex) && Is<GateMetaData>(GetLevelMetaData(entryIndex)))
        return LevelDifficulty::Normal;
    // A modifier can only raise a level to hard, never lower an authored one. It is null until
    // Initialize has been called.
    if (levelDifficultyModifier && levelDifficultyModifier->IsLevelHard(GetLevel(entryIndex)))
        return LevelDifficulty::Hard;
    return entryIndex < std::ssize(levelDifficultyList) ? At(levelDifficultyList, entryIndex) : LevelDifficulty::Normal;
}

int LevelDatabase::GetGateIndex(int entryIndex) const
{
    const auto gate = ValidateLevelIndex(entryIndex) ? As<GateMetaData>(GetLevelMetaData(entryIndex)) : nullptr;
    return gate ? gate->gateIndex : -1;
}

int LevelDatabase::GetHumanNumber(const LevelProxy& proxy) const
{
    const int index = proxy.Index();
    // The second bound matters where NumberOfAvailableLevels is overridden: a sequence database
    // returns the length of its first sequence, not its number of stubs.
    return ValidateLevelIndex(index) && index < NumberOfAvailableLevels() ? At(levelStubs, index)->humanNumber : -1;
}

int LevelDatabase::HumanNumberInItsCollection(const LevelProxy& proxy)
{
    const Ref<ILevelCollection> collection = proxy.LevelCollection();
    if (!collection)
        return -1;
    return At(collection->LevelStubs(), proxy.Index())->humanNumber;
}

int LevelDatabase::NonGateIndexToDotIndex(const LevelProxy& level, const std::type_info& skipped) const
{
    if (const auto known = nonGateIndexToDotIndexCache.find(level.Index()); known != nonGateIndexToDotIndexCache.end())
        return known->second;

    int dot = level.Index();
    const Ref<ILevelCollection> collection = level.LevelCollection();
    // The bound grows with each skipped entry, so gates met on the way count too. With gates at
    // entries 2 and 5, index 4 becomes 5 at i = 2 and 6 at i = 5, and entry 6 is the fifth level.
    for (int i = 0; i <= dot && i < std::ssize(collection->LevelStubs()); ++i)
        dot += IsExactly(collection->GetLevelMetaData(i), skipped) ? 1 : 0;
    return nonGateIndexToDotIndexCache[level.Index()] = dot;
}

int LevelDatabase::DotIndexToNonGateIndex(const LevelProxy& level, const std::type_info& skipped) const
{
    const int dot = level.Index();
    if (const auto known = dotIndexToNonGateIndexCache.find(dot); known != dotIndexToNonGateIndexCache.end())
        return known->second;

    int index = dot;
    const Ref<ILevelCollection> collection = level.LevelCollection();
    // Here the bound stays fixed. With gates at 2 and 5, dot 6 gives 6 - 2 = 4. Dot 5, itself a
    // gate, gives 3, the same as the level before it.
    for (int i = 0; i <= dot && i < std::ssize(collection->LevelStubs()); ++i)
        index -= IsExactly(collection->GetLevelMetaData(i), skipped) ? 1 : 0;
    return dotIndexToNonGateIndexCache[dot] = index;
}

int LevelDatabase::DatabaseRevision() const
{
    if (!assetBundleInfo)
        return TryParse<int>(runtime::SystemInfoHelper::BundleVersion()).value_or(-1);

    // The number follows a hyphen that has at least three before it and one after:
    // "a-b-c-d-42-x.assetbundle" gives 42.
    const auto match = Pattern(R"(.*-.*-.*-.*-([0-9\.]+).*-.*.assetbundle)").Find(assetBundleInfo->filename);
    return match ? TryParse<int>(match->groups[1]).value_or(-1) : -1;
}

int SequenceLevelDatabase::SequenceIndexModulo() const
{
    // Sequences repeat after the last: with 3 stubs, index 7 gives 1. The empty case avoids a
    // division by zero.
    return levelStubs.empty() ? GetSequenceIndex() : GetSequenceIndex() % static_cast<int>(levelStubs.size());
}

LevelProxy SequenceLevelDatabase::GetLevel(int index) const
{
    const int sequence = SequenceIndexModulo();
    // The path's first number picks the sequence in this database, the second the level within
    // that sequence.
    return sequence == -1 ? LevelProxy::Invalid : LevelProxy(*this, {sequence, index});
}

int SequenceLevelDatabase::NumberOfAvailableLevels() const
{
    // The path {0} leads to the first entry, which must itself be a collection.
    return Cast<ILevelCollection>(LevelProxy(*this, {0}).LevelAsset())->NumberOfAvailableLevels();
}

} // namespace fizzmere::level

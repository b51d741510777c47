/*
 * Adds the level data types to the type registry, under the names and fields by which it knows
 * them. RegisterLevelDataTypes is the entry point and runs one helper per group: collection
 * entries, metadata, the level itself, tutorials and settings, followed by the databases,
 * progression, gates and events. Some types are spelled out here, others bring their own
 * RegisterTypes, and those added without a name are not described at the call. A new type belongs
 * in the group it fits, after any base it names.
 */
#include "level/data/RegisterLevelDataTypes.h"

#include "core/types/TypeRegistry.h"
#include "level/data/CurvesDatabase.h"
#include "level/data/ExperienceSettings.h"
#include "level/data/GateManager.h"
#include "level/data/HashableAttribute.h"
#include "level/data/JukeboxDatabase.h"
#include "level/data/Level.h"
#include "level/data/LevelCollection.h"
#include "level/data/LevelEvents.h"
#include "level/data/LevelVisuals.h"
#include "level/data/MainProgressionManager.h"
#include "level/data/PortraitsDatabase.h"
#include "level/data/SoundDatabase.h"
#include "level/data/VisualSettings.h"

namespace fizzmere::level {

namespace {

// One marker shared by the fields below that carry it. Elements, goals, spawn types and tutorial
// steps have it on all their fields, while the layout, the background texture and the tutorial
// itself go without, so a field added to any of these needs a deliberate choice.
const HashableAttribute hashed;

// Each base and interface is added ahead of the types that refer to it, from LevelCollectionEntry
// down to the gate and sequence assets.
void AddEntries(TypeModule& module)
{
    module.Add<LevelCollectionEntry>("Fizzmere.LevelCollectionEntry")
        .Field("name", &LevelCollectionEntry::name)
        .Field("contentHash", &LevelCollectionEntry::contentHash);
    module.Add<LevelAssetBase>("Fizzmere.LevelAssetBase").Base<LevelCollectionEntry>();
    module.Add<DummyLevelAsset>("Fizzmere.DummyLevelAsset").Base<LevelAssetBase>();
    module.Add<RewardLevelAsset>("Fizzmere.RewardLevelAsset").Base<LevelAssetBase>();

    // The stub holds its metadata as JSON text next to a class type, not as a typed member.
    module.Add<LevelStub>("Fizzmere.LevelStub")
        .Field("metaClassType", &LevelStub::metaClassType)
        .Field("metaDataAsJson", &LevelStub::metaDataAsJson)
        .Field("assetResourcePath", &LevelStub::assetResourcePath)
        .Field("humanNumber", &LevelStub::humanNumber)
        .Field("index", &LevelStub::index)
        .Field("starThresholds", &LevelStub::starThresholds);
    module.AddInterface<ILevelCollection>("Fizzmere.ILevelCollection");
    module.Add<LevelGroupAsset>("Fizzmere.LevelGroupAsset")
        .Base<LevelCollectionEntry>()
        .Implements<ILevelCollection>()
        .Field("levelStubs", &LevelGroupAsset::levelStubs)
        .Field("numberOfEntries", &LevelGroupAsset::numberOfEntries);
    // Gates and sequences list no fields of their own; the stubs and the entry count are
    // registered on LevelGroupAsset.
    module.Add<GateAsset>("Fizzmere.GateAsset").Base<LevelGroupAsset>();
    module.Add<LevelSequenceAsset>("Fizzmere.LevelSequenceAsset").Base<LevelGroupAsset>();
}

void AddMetaData(TypeModule& module)
{
    // The names carry no values, so their order has to match the enumerators. The same goes for
    // the other Names lists here.
    module.Add<LevelDifficulty>("Fizzmere.LevelDifficulty").Names({"Unspecified", "Normal", "Hard"});
    module.Add<LevelMetaData>("Fizzmere.LevelMetaData");
    module.Add<DummyLevelMetaData>("Fizzmere.DummyLevelMetaData").Base<LevelMetaData>();
    module.Add<RewardLevelMetaData>("Fizzmere.RewardLevelMetaData").Base<LevelMetaData>();
    // Metadata members are added with Json instead of Field, in keeping with the JSON text that
    // LevelStub holds.
    module.Add<GateMetaData>("Fizzmere.GateMetaData")
        .Base<LevelMetaData>()
        .Json("gateIndex", &GateMetaData::gateIndex)
        .Json("levelCount", &GateMetaData::levelCount);
    module.Add<NormalLevelMetaData>("Fizzmere.NormalLevelMetaData")
        .Base<LevelMetaData>()
        .Json("difficulty", &NormalLevelMetaData::difficulty);
}

void AddLevel(TypeModule& module)
{
    module.Add<LevelElement>("Fizzmere.LevelElement")
        .Field("id", &LevelElement::id, hashed)
        .Field("json", &LevelElement::json, hashed);
    module.Add<LevelLayout>("Fizzmere.LevelLayout")
        .Field("rows", &LevelLayout::rows)
        .Field("legend", &LevelLayout::legend);
    // Nested types get flat registered names, here without the scope that C++ gives them. The
    // string is separate from the class name, so renaming the class does not change it.
    module.Add<Level::CollectGoal>("Fizzmere.LevelCollectGoal")
        .Field("type", &Level::CollectGoal::type, hashed)
        .Field("goal", &Level::CollectGoal::goal, hashed)
        .Field("goalAdditionalForHard", &Level::CollectGoal::goalAdditionalForHard, hashed);
    module.Add<Level::SpawnType>("Fizzmere.LevelSpawnType")
        .Field("type", &Level::SpawnType::type, hashed)
        .Field("weight", &Level::SpawnType::weight, hashed)
        .Field("boardMax", &Level::SpawnType::boardMax, hashed)
        .Field("maxPerTurn", &Level::SpawnType::maxPerTurn, hashed)
        .Field("behaviour", &Level::SpawnType::behaviour, hashed)
        .Field("disabledLocations", &Level::SpawnType::disabledLocations, hashed);
    module.Add<Level::BackgroundTextureData>("Fizzmere.BackgroundTextureData")
        .Field("type", &Level::BackgroundTextureData::type)
        .Field("name", &Level::BackgroundTextureData::name);
    module.Add<Level>();
}

void AddTutorial(TypeModule& module)
{
    // A new way to dismiss a step needs its name at the matching place in this list, or the names
    // after it shift by one.
    module.Add<TutorialStep::DismissType>("Fizzmere.TutorialDismissType")
        .Names({"TapToContinue", "TapCluster", "TapPowerPiece", "UseBooster", "UseBoosterForced", "HighlightGoals",
                "HighlightMoves"});
    module.Add<TutorialStep>("Fizzmere.TutorialStep")
        .Field("activeCells", &TutorialStep::activeCells, hashed)
        .Field("message", &TutorialStep::message, hashed)
        .Field("dismissType", &TutorialStep::dismissType, hashed)
        .Field("showFinger", &TutorialStep::showFinger, hashed)
        .Field("fingerLocation", &TutorialStep::fingerLocation, hashed)
        .Field("highlightMoves", &TutorialStep::highlightMoves, hashed)
        .Field("highlightGoal", &TutorialStep::highlightGoal, hashed)
        .Field("boosterId", &TutorialStep::boosterId, hashed)
        .Field("delayAfterDismiss", &TutorialStep::delayAfterDismiss, hashed)
        .Field("customMessagePosition", &TutorialStep::customMessagePosition, hashed);
    module.Add<Tutorial::Character>("Fizzmere.TutorialCharacter")
        .Names({"Biscuit", "Dorrin", "Toffee", "Ginger", "Pumble"});
    // The character and the list of steps are unmarked here, although the fields inside each step
    // are marked.
    module.Add<Tutorial>("Fizzmere.Tutorial").Field("character", &Tutorial::character).Field("steps", &Tutorial::steps);
}

void AddSettings(TypeModule& module)
{
    module.Add<SoundDatabase>();
    module.Add<CurvesDatabase>();
    module.Add<MapVisualSettings>();
    module.Add<PowerVisualSettings>();
    // Registered without the "Fizzmere." prefix that the types above have, as LevelVisuals is too.
    module.Add<PortraitsDatabase>("PortraitsDatabase").Field("portraitTextures", &PortraitsDatabase::portraitTextures);
    // These three classes describe themselves, so a new field of theirs is added in their own
    // RegisterTypes and not here.
    ExperienceSettings::RegisterTypes(module);
    LevelVisuals::RegisterTypes(module);
    JukeboxDatabase::RegisterTypes(module);
}

} // namespace

void RegisterLevelDataTypes(TypeModule& module)
{
    AddEntries(module);
    AddMetaData(module);
    AddLevel(module);
    AddTutorial(module);
    AddSettings(module);
    module.Add<LevelDatabase>();
    // The name and fields come from MainLevelDatabase::Describe, which names LevelDatabase as the
    // base; that one is added just before.
    module.Add<MainLevelDatabase>();
    // Covers the saved and the public progress as well as the result stored for each level.
    MainProgressionManager::RegisterTypes(module);
    GateManager::RegisterTypes(module);
    RegisterLevelEventTypes(module);
}

} // namespace fizzmere::level

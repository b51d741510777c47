/*
 * Hands out copies of effect templates by name and takes them back for reuse. SpawnEffect finds
 * the template, gets a copy from the spawn pool, prepares it, lists it as running and then starts
 * it; DespawnEffect unlists it and gives it back. Templates are either all loaded in the
 * constructor or one by one when first looked up. The running list and its count must change
 * together, since the count sets the depth of the next effect.
 */
#include "board_view/effects/EffectPool.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/tools/AssetPathUtility.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::board_view {
namespace {

/// Each running effect puts the next one this much nearer, which is all that orders them.
constexpr float DepthStep = 0.1f;

// The holder is allocated once and never destroyed, so it stays usable while other statics are
// torn down at exit.
Ref<EffectPool>& TheInstance()
{
    static Ref<EffectPool>& instance = *new Ref<EffectPool>();
    return instance;
}

} // namespace

void EffectPoolSettings::Describe(TypeBuilder<EffectPoolSettings>& type)
{
    type.Name("EffectPoolSettings")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Effects]/Resources/EffectPoolSettings.asset"})
        .Field("effectPrefabsFolderAssetPath", &EffectPoolSettings::effectPrefabsFolderAssetPath)
        .Field("placementInWorldZ", &EffectPoolSettings::placementInWorldZ);
}

std::string EffectPoolSettings::EffectPrefabFolderResourcePath() const
{
    return runtime::AssetPathUtility::AssetPathToResourcePath(effectPrefabsFolderAssetPath);
}

Ref<EffectPool> EffectPool::CreateInstance(bool preLoadPools)
{
    return TheInstance() = New<EffectPool>(preLoadPools);
}

const Ref<EffectPool>& EffectPool::Instance()
{
    return TheInstance();
}

EffectPool::EffectPool(bool preLoadPools)
    : settings(EffectPoolSettings::Instance()), pool(SpawnPool::Create("[EffectPool]")), preLoadPools(preLoadPools)
{
    if (!preLoadPools)
        return;
    // After this, a name that is not found is not looked for in the resources again; without it,
    // FindPrefabEntry loads on demand.
    for (const Ref<SceneObject>& root : Resources::LoadAll<SceneObject>(settings->EffectPrefabFolderResourcePath()))
    {
        if (const Weak<SpawnedEffect> prefab = root->GetComponent<SpawnedEffect>())
            CreatePool(*prefab);
    }
}

Weak<SceneObject> EffectPool::PoolObject() const
{
    return pool->Owner();
}

Weak<SpawnedEffect> EffectPool::SpawnEffect(std::string_view name, Vector3 worldPosition, int layer,
                                            EffectParameters parameters)
{
    const auto entry = FindPrefabEntry(name);
    if (entry == nameToPrefab.end())
        return nullptr;
    const Ref<SceneObject>& prefab = entry->second.root;

    // The caller's z is dropped. With `placementInWorldZ` at 2 and three counted effects, the new
    // one goes to 1.7.
    worldPosition.z = settings->placementInWorldZ - DepthStep * static_cast<float>(CountedEffects());
    // The preparation takes one pointer, which the function holds without a block of its own.
    struct Preparation
    {
        const Prefab& prefab;
        const EffectParameters& parameters;
        Weak<SpawnedEffect> effect;
    } preparation{entry->second, parameters, nullptr};
    // Preparation reads the parameters here, while they are intact: StartEffect takes them over
    // further down.
    const Weak<SceneObject> instance = pool->Spawn(prefab, worldPosition, {}, [&preparation](SceneObject& copy) {
        preparation.effect = EffectOf(copy, preparation.prefab);
        preparation.effect->Prepare(preparation.parameters);
    });
    const Weak<SpawnedEffect> effect = std::move(preparation.effect);
    // A copy comes with the template's name, which a spawn only has to give back to one that was renamed.
    if (instance->Name() != prefab->Name())
        instance->SetName(prefab->Name());
    instance->SetLayerRecursively(layer);

    // Listed before it starts, since it may end in its first step.
    runningEffects.push_back({effect, entry->first, effect->SpawnCountingEnabled()});
    // The answer is stored with the entry, so that Forget takes off just what was added even if
    // the effect answers differently later.
    countedEffects += runningEffects.back().isCounted ? 1 : 0;
    effect->StartEffect(true, std::move(parameters));
    // The effect may already have ended by now, so listeners and the caller can receive one that
    // is back in the pool.
    EffectSpawned.Raise(name, effect);
    return effect;
}

void EffectPool::Forget(const RunningEffect& running)
{
    countedEffects -= running.isCounted ? 1 : 0;
}

// An unknown name does nothing. A known one may be loaded here for the first time, which also
// preloads its `prewarmAmount`.
void EffectPool::PrepareEffects(std::string_view name, int count)
{
    if (const Ref<SceneObject> prefab = FindPrefab(name))
        pool->PreloadLater(prefab, count);
}

void EffectPool::ReserveEffects(std::string_view name, int count)
{
    if (const Ref<SceneObject> prefab = FindPrefab(name))
        pool->ReserveLater(prefab, count);
}

void EffectPool::ReserveEffectsNow(std::string_view name, int count)
{
    if (const Ref<SceneObject> prefab = FindPrefab(name))
        pool->Reserve(prefab, count);
}

void EffectPool::ReserveEffectsStartedWhenTaken(std::string_view name, int count)
{
    if (const Ref<SceneObject> prefab = FindPrefab(name))
        pool->ReserveLater(prefab, count, true);
}

// Drops the bookkeeping alone, for an effect that goes without DespawnEffect. The list must not
// keep it, because other methods dereference the entries.
void EffectPool::ValidateEffectForDestruction(const SpawnedEffect& effect)
{
    std::erase_if(runningEffects, [&](const RunningEffect& running) {
        if (running.effect != &effect)
            return false;
        Forget(running);
        return true;
    });
}

void EffectPool::DespawnEffect(Weak<SceneObject> instance)
{
    const auto isInstance = [&](const RunningEffect& running) {
        if (running.effect->Owner() != instance)
            return false;
        Forget(running);
        return true;
    };
    // Nothing was listed, so a second call for the same copy, or one for a foreign object, ends
    // here.
    if (std::erase_if(runningEffects, isInstance) == 0)
        return;
    const Weak<SceneObject> prefab = pool->TemplateOf(instance);
    pool->Despawn(instance);
    if (!isKeepingSpares)
        ShrinkToPrewarmed(prefab);
}

// The name is taken by value because the coroutine can outlive the caller's argument.
Routine EffectPool::WaitForNoEffectWithNamePlaying(std::string name)
{
    while (std::ranges::find(runningEffects, name, &RunningEffect::name) != runningEffects.end())
        co_yield NextFrame;
}

void EffectPool::TerminateAllRunningEffects()
{
    // Each call erases the front entry, so the loop asks the list anew instead of iterating over
    // it.
    while (!runningEffects.empty())
        DespawnEffect(runningEffects.front().effect->Owner());
}

void EffectPool::ReleaseSpareCopies()
{
    // From here on, each despawn trims its template's spares as well.
    isKeepingSpares = false;
    for (const auto& [name, prefab] : nameToPrefab)
        ShrinkToPrewarmed(prefab.root);
}

void EffectPool::ShrinkToPrewarmed(const Weak<SceneObject>& prefab)
{
    if (const Weak<SpawnedEffect> effect = prefab ? prefab->GetComponent<SpawnedEffect>() : nullptr)
        pool->Shrink(prefab, effect->prewarmAmount);
}

Weak<SceneObject> EffectPool::TemplateOf(const Weak<SceneObject>& copy) const
{
    return pool->TemplateOf(copy);
}

std::vector<Weak<SpawnedEffect>> EffectPool::RunningEffects() const
{
    std::vector<Weak<SpawnedEffect>> effects;
    for (const RunningEffect& running : runningEffects)
        effects.push_back(running.effect);
    return effects;
}

// The stored index saves a search through the components. It counts when the copy has as many as
// its template, none were added later and the class matches exactly, which also makes the cast
// valid; otherwise the search decides.
Weak<SpawnedEffect> EffectPool::EffectOf(const SceneObject& copy, const Prefab& prefab)
{
    const auto& components = copy.ComponentList();
    // A copy's components come in its template's order; one added or destroyed since may have moved the effect.
    if (components.size() == prefab.root->ComponentList().size() && copy.ComponentsAdded() == components.size())
        if (Component& component = *components[prefab.effectIndex]; typeid(component) == *prefab.effectClass)
            return static_cast<SpawnedEffect*>(&component);
    return copy.GetComponent<SpawnedEffect>();
}

void EffectPool::CreatePool(const SpawnedEffect& prefab)
{
    const Ref<SceneObject> root = prefab.Owner().Lock();
    const auto& components = root->ComponentList();
    const auto at = std::ranges::find(components, static_cast<const Component*>(&prefab), &Ref<Component>::Get);
    const Prefab entry{root, static_cast<std::size_t>(at - components.begin()), &typeid(prefab)};
    // Thrown before the preload, so a duplicate name makes no copies.
    if (!nameToPrefab.emplace(root->Name(), entry).second)
        throw Error(ErrorKind::DuplicateKey, fmt::format("Two effect templates are named '{}'", root->Name()));
    pool->Preload(root, prefab.prewarmAmount);
}

Ref<SceneObject> EffectPool::FindPrefab(std::string_view name)
{
    const auto found = FindPrefabEntry(name);
    return found == nameToPrefab.end() ? nullptr : found->second.root;
}

EffectPool::Prefabs::const_iterator EffectPool::FindPrefabEntry(std::string_view name)
{
    // Entries stay where they are once made, so those found last can be handed out again.
    for (std::size_t index = 0; index < recentCount; ++index)
        if (recentlyFound[index]->first == name)
            return recentlyFound[index];
    auto found = nameToPrefab.find(name);
    if (found == nameToPrefab.end() && !preLoadPools)
    {
        const auto root = Resources::Load<SceneObject>(settings->EffectPrefabFolderResourcePath() + std::string(name));
        if (const Weak<SpawnedEffect> prefab = root ? root->GetComponent<SpawnedEffect>() : nullptr)
            CreatePool(*prefab);
        // CreatePool files the template under its root's own name, so the lookup is repeated and
        // can still fail.
        found = nameToPrefab.find(name);
    }
    if (found != nameToPrefab.end())
    {
        // The slots form a ring. With four of them, the fourth find wraps `nextRecent` to 0 and
        // sets the count to 4, where it stays; later finds overwrite the oldest.
        recentlyFound[nextRecent] = found;
        nextRecent = (nextRecent + 1) % recentlyFound.size();
        recentCount = std::max(recentCount, nextRecent == 0 ? recentlyFound.size() : nextRecent);
    }
    return found;
}

// The pool is made when the returned function runs, and that run loads the templates in the
// effects folder.
foundation::SystemBuilder EffectPoolSystemBuilder()
{
    return [] { return foundation::Publish<IEffectPool>(Ref<IEffectPool>(EffectPool::CreateInstance(true))); };
}

} // namespace fizzmere::board_view

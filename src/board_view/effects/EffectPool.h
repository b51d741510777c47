#pragma once

#include "board_view/effects/SpawnedEffect.h"
#include "core/object/Event.h"
#include "runtime/assets/SingletonAsset.h"

#include <array>
#include <map>
#include <string_view>
#include <typeinfo>

// The pool of effects that the board starts by name, made ahead so that busy moments do not stall a frame.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::board_view {

class EffectPoolSettings : public runtime::SingletonAsset<EffectPoolSettings>
{
public:
    std::string EffectPrefabFolderResourcePath() const;

    static void Describe(TypeBuilder<EffectPoolSettings>& type);

    std::string effectPrefabsFolderAssetPath = "Assets/Resources/Effects/";
    float placementInWorldZ = -10;
};

class IEffectPool : public virtual Object
{
public:
    virtual Weak<SceneObject> PoolObject() const = 0;
    virtual bool AnyEffectsPlaying() const = 0;

    /// Starts a copy of the template of that name; empty when there is none. The pool chooses the z. The copy goes
    /// back to the pool when its routine ends, which may be inside this call.
    virtual Weak<SpawnedEffect> SpawnEffect(std::string_view name, Vector3 worldPosition, int layer,
                                            EffectParameters parameters = {}) = 0;

    /// Makes copies of the template of that name over the frames that follow, until that many wait, so that a busy
    /// moment of the level to come does not make them all in one of its frames.
    virtual void PrepareEffects(std::string_view name, int count) = 0;

    /// The same, after what PrepareEffects asks for, for a moment that may come: the copies wait apart and are taken
    /// only once no other copy is idle, where a copy made then would stand in the drawing order.
    virtual void ReserveEffects(std::string_view name, int count) = 0;
    /// The same at once, for effects whose copy costs more than a frame of the level may spend on it.
    virtual void ReserveEffectsNow(std::string_view name, int count) = 0;
    /// The same as ReserveEffects for effects whose parts draw random numbers as they start: a reserved copy starts
    /// only when taken, where a copy made then would, so that it draws the numbers that such a copy would.
    virtual void ReserveEffectsStartedWhenTaken(std::string_view name, int count) = 0;

    /// Stops counting an effect whose object is being destroyed.
    virtual void ValidateEffectForDestruction(const SpawnedEffect& effect) = 0;

    /// Does nothing for an instance that is not running.
    virtual void DespawnEffect(Weak<SceneObject> instance) = 0;
    virtual Routine WaitForNoEffectWithNamePlaying(std::string name) = 0;
    virtual void TerminateAllRunningEffects() = 0;

    /// Between levels the pool keeps no more idle copies of a template than it prewarmed, so that the busiest moment
    /// of a level does not outlive it: this destroys the rest, and so do the running effects when they end.
    virtual void ReleaseSpareCopies() = 0;

    /// For the next level: idle copies wait again, however many there are.
    virtual void KeepSpareCopies() = 0;
};

/// Shows short-lived visual effects from recycled copies of the templates in the effects folder.
/// The templates that the game spawns by name are listed in EffectNames.
class EffectPool : public IEffectPool
{
public:
    /// Without preloading, each template is loaded when it is first asked for.
    static Ref<EffectPool> CreateInstance(bool preLoadPools);

    /// Empty before CreateInstance.
    static const Ref<EffectPool>& Instance();

    Weak<SceneObject> PoolObject() const override;
    bool AnyEffectsPlaying() const override { return CountedEffects() > 0; }
    Weak<SpawnedEffect> SpawnEffect(std::string_view name, Vector3 worldPosition, int layer,
                                    EffectParameters parameters = {}) override;
    void PrepareEffects(std::string_view name, int count) override;
    void ReserveEffects(std::string_view name, int count) override;
    void ReserveEffectsNow(std::string_view name, int count) override;
    void ReserveEffectsStartedWhenTaken(std::string_view name, int count) override;
    void ValidateEffectForDestruction(const SpawnedEffect& effect) override;
    void DespawnEffect(Weak<SceneObject> instance) override;
    Routine WaitForNoEffectWithNamePlaying(std::string name) override;
    void TerminateAllRunningEffects() override;
    void ReleaseSpareCopies() override;
    void KeepSpareCopies() override { isKeepingSpares = true; }

    /// The template that a running or idle copy was made from; empty for anything else.
    Weak<SceneObject> TemplateOf(const Weak<SceneObject>& copy) const;

    /// In the order of their spawning.
    std::vector<Weak<SpawnedEffect>> RunningEffects() const;

    Event<std::string_view, Weak<SpawnedEffect>> EffectSpawned;

private:
    friend Access;

    struct RunningEffect
    {
        Weak<SpawnedEffect> effect;
        /// The template's name, as the list of templates keeps it.
        std::string_view name;
        bool isCounted = true;
    };

    explicit EffectPool(bool preLoadPools);

    struct Prefab
    {
        Ref<SceneObject> root;
        /// Where the root's effect stands among its components, and so among those of a copy as it was made.
        std::size_t effectIndex = 0;
        /// The effect's own class, which a copy's component there must be of.
        const std::type_info* effectClass = nullptr;
    };
    using Prefabs = std::map<std::string, Prefab, std::less<>>;

    void CreatePool(const SpawnedEffect& prefab);
    /// The copy's effect, found at the template's place for it unless the copy has gained or lost a component since.
    static Weak<SpawnedEffect> EffectOf(const SceneObject& copy, const Prefab& prefab);
    Ref<SceneObject> FindPrefab(std::string_view name);
    /// The template's entry; the list's end for a name without one.
    Prefabs::const_iterator FindPrefabEntry(std::string_view name);
    int CountedEffects() const { return countedEffects; }
    void Forget(const RunningEffect& running);
    void ShrinkToPrewarmed(const Weak<SceneObject>& prefab);

    Ref<EffectPoolSettings> settings;
    Weak<SpawnPool> pool;
    bool preLoadPools;
    Prefabs nameToPrefab;
    /// The entries that the last lookups found: the busy moments of a level spawn a few effects by turns, and a look
    /// at these is quicker than a search of all the names.
    std::array<Prefabs::const_iterator, 4> recentlyFound;
    std::size_t recentCount = 0;
    std::size_t nextRecent = 0;
    std::vector<RunningEffect> runningEffects;
    int countedEffects = 0;
    bool isKeepingSpares = true;
};

foundation::SystemBuilder EffectPoolSystemBuilder();

} // namespace fizzmere::board_view

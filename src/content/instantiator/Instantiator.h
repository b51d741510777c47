#pragma once

#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

// Places copies of templates inside a scene, and keeps the templates that a scene holds.

namespace fizzmere {
class JsonMap;
class Member;
} // namespace fizzmere

namespace fizzmere::content {

class InstantiatorBase;
struct ComponentPropertyInfo;

/// On the root of a template: links each copy back to the instantiator that made it.
class InstantiatorTraits : public Component
{
public:
    const Weak<InstantiatorBase>& GetInstantiator() const { return instantiator; }
    void SetInstantiator(Weak<InstantiatorBase> value) { instantiator = std::move(value); }

    static void Describe(TypeBuilder<InstantiatorTraits>& type);

private:
    Weak<InstantiatorBase> instantiator;
};

/// Holds templates inside a scene. It switches its object off, and instantiators below it make no copies.
class EmbeddedPrefabs : public Component
{
private:
    void OnCreated() override { Owner()->SetActive(false); }
    void OnEnabled() override { Owner()->SetActive(false); }
    void OnStarted() override { Owner()->SetActive(false); }
};

/// One placement of a template: when created it makes one copy as its child, and sets every SerializeProperty of the
/// copy's root components from its override document and its named references.
class InstantiatorBase : public Component
{
public:
    /// Replaces the copy, if there is one.
    virtual void CreateInstance();
    virtual void DestroyInstance();
    virtual Weak<SceneObject> GetPrefab() const = 0;

    const Weak<SceneObject>& GetInstance() const { return instance; }
    const Weak<InstantiatorTraits>& InstanceTraits() const { return instanceTraits; }

    /// The T on the copy's root; empty without a copy.
    template <class T>
    Weak<T> GetInstance() const
    {
        return instance ? instance->GetComponent<T>() : nullptr;
    }

    /// The override document: a JSON object of values by property name.
    void SetJsonString(std::string value) { jsonString = std::move(value); }

    /// What a property of that name receives when it is a reference, or a MethodReference's receiver.
    Weak<Object> GetReference(std::string_view name) const;

    void ApplyParameters();
    void ApplyParametersAsHashtable(const Ref<JsonMap>& table);

    static void Describe(TypeBuilder<InstantiatorBase>& type);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Apply(const ComponentPropertyInfo& property, const Any& value) const;
    Any ReferenceFor(const Member& property) const;

    Weak<SceneObject> instance;
    Weak<InstantiatorTraits> instanceTraits;
    std::vector<Weak<Object>> references;
    std::vector<std::string> referenceNames;
    std::string jsonString;
};

class Instantiator : public InstantiatorBase
{
public:
    Weak<SceneObject> GetPrefab() const override { return prefab; }
    const Weak<SceneObject>& Prefab() const { return prefab; }

    /// Takes effect at the next CreateInstance.
    void SetPrefab(Weak<SceneObject> value) { prefab = std::move(value); }

    static void Describe(TypeBuilder<Instantiator>& type);

private:
    Weak<SceneObject> prefab;
};

} // namespace fizzmere::content

#pragma once

#include "engine/resources/AssetFormat.h"
#include "engine/scene/SceneObject.h"

#include <deque>
#include <map>
#include <set>

namespace fizzmere {

/// Makes the tree of a ".template" file, in the notation of docs/assets.md. Engine-internal.
///
/// The objects and components of the file and of its bases come first, and the values of their fields after all of
/// them, so that references may point anywhere.
class TemplateBuilder
{
public:
    static constexpr std::string_view Extension = ".template";

    static Ref<Object> Decode(const AssetFile& file);

private:
    /// One use of one file. Its references see the objects that it made or inherited, not those added over it.
    struct Scope
    {
        SceneObject* root = nullptr;
        std::set<const SceneObject*> objects;
    };

    /// Where a key that an object passes on arrives.
    struct Target
    {
        SceneObject* object;
        std::string key;
    };

    struct Assignment
    {
        AssetValue value;
        Ref<Component> component;

        /// Null when the value describes the whole component.
        const Member* member = nullptr;
    };

    explicit TemplateBuilder(const AssetFile& file);

    void ApplyFile(const AssetValue& json, SceneObject& object);
    void ApplyObject(const AssetValue& json, SceneObject& object, const Scope& scope);
    void ApplyBase(const AssetValue& path, SceneObject& object);
    void ApplyChild(std::string_view path, const AssetValue& json, SceneObject& parent, const Scope& scope);
    void ApplyComponents(const Type& type, const AssetValue& json, SceneObject& object);
    void AddPasses(const AssetValue& json, SceneObject& object);
    void Set(const std::string& key, const AssetValue& value, SceneObject& object);
    void SetOwn(const std::string& key, const AssetValue& value, SceneObject& object);
    void Finish();

    Ref<Object> Resolve(const AssetValue& reference, const Type& type, SceneObject& owner, const Scope& scope) const;
    SceneObject& FindObject(std::string_view path, const AssetValue& reference, SceneObject& owner,
                            const Scope& scope) const;

    AssetLibrary& library;
    Ref<SceneObject> root;
    std::deque<Scope> scopes;
    int baseDepth = 0;
    std::map<std::pair<const SceneObject*, std::string>, std::vector<Target>> passes;
    std::vector<Assignment> assignments;
    std::vector<Ref<SceneObject>> removedObjects;
    std::vector<Ref<Component>> removedComponents;
};

} // namespace fizzmere

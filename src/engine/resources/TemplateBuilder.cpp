/*
 * Builds a template's object tree in two phases. The first walks the JSON, each base before the
 * file that builds on it: it creates objects and components and sets the objects' own properties
 * at once, but only queues component values and removals. Finish then reads the queued values into
 * the components and carries out the removals. References are resolved against the scope of the
 * file that states them, so scopes and queued components must live until Finish is done.
 */
#include "engine/resources/TemplateBuilder.h"

#include "core/types/Type.h"
#include "engine/resources/AssetLibrary.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere {

namespace {

constexpr int MaxBaseDepth = 24;

/// Bases that use each other many times over would otherwise let a few small files fill the memory.
constexpr std::size_t MaxScopes = 10000;

bool NamesChild(std::string_view key)
{
    return key.starts_with('#');
}

bool NamesComponent(std::string_view key)
{
    return !key.empty() && key[0] >= 'A' && key[0] <= 'Z';
}

std::vector<AssetValue> OneOrMany(const AssetValue& value)
{
    // Lets a component key or a pass hold a single value where a list of one would say the same.
    return value.IsList() ? value.Items() : std::vector{value};
}

void CollectTree(const SceneObject& object, std::set<const SceneObject*>& objects)
{
    objects.insert(&object);
    for (const Ref<SceneObject>& child : object.ChildList())
        CollectTree(*child, objects);
}

/// False when the key is not one of an object's own.
bool SetObjectProperty(std::string_view key, const AssetValue& value, SceneObject& object)
{
    if (key == "name")
        object.SetName(value.As<std::string>());
    else if (key == "position")
        object.SetLocalPosition(value.Or(object.LocalPosition()));
    else if (key == "z")
        object.SetLocalPosition({Vector2(object.LocalPosition()), value.As<float>()});
    else if (key == "rotation")
        object.SetLocalRotation(value.As<Quaternion>());
    else if (key == "scale")
        object.SetLocalScale(value.IsNumber() ? Vector3(value.As<Vector2>(), 1) : value.Or(object.LocalScale()));
    else if (key == "active")
        object.SetActive(value.As<bool>());
    else if (key == "layer")
    {
        const int layer = value.As<int>();
        if (layer < 0 || layer >= SceneObject::LayerCount)
            value.Fail("there is no such layer");
        object.SetLayerRecursively(layer);
    }
    else
        return false;
    return true;
}

} // namespace

TemplateBuilder::TemplateBuilder(const AssetFile& file)
    : library(file.Library()), root(SceneObject::CreateTemplate(file.Name()))
{}

Ref<Object> TemplateBuilder::Decode(const AssetFile& file)
{
    TemplateBuilder builder(file);
    builder.ApplyFile(file.Json(), *builder.root);
    // By now the tree has its objects and components, but no component field has been read yet.
    file.Publish(builder.root);
    builder.Finish();
    return builder.root;
}

void TemplateBuilder::ApplyFile(const AssetValue& json, SceneObject& object)
{
    // Resolvers in the queued values keep a reference to this scope until Finish. A deque leaves
    // its elements in place when nested bases append more; a vector would move them.
    Scope& scope = scopes.emplace_back(Scope{&object});
    ApplyObject(json, object, scope);
    // Gathered right after this file is applied, so a base's scope lacks what the file above it
    // goes on to add. Until then the set is empty, and only the root and the owner can be reached
    // by reference.
    CollectTree(object, scope.objects);
}

void TemplateBuilder::ApplyObject(const AssetValue& json, SceneObject& object, const Scope& scope)
{
    // An object written as mere text is the path of its base, with nothing changed.
    if (json.IsText())
        return ApplyBase(json, object);
    // The base goes first so that the keys below find its children and components and override
    // them.
    if (!json["base"].IsNone())
        ApplyBase(json["base"], object);

    // Runs long after this call, when Finish reads the values, hence the captures of things that
    // outlive it.
    const auto resolve = [this, &object, &scope](const AssetValue& reference, const Type& type) {
        return Resolve(reference, type, object, scope);
    };
    const auto entries = json.WithResolver(resolve).Entries();

    // Plain keys come last, whatever the file's order, because they look for these components and children.
    for (const auto& [key, value] : entries)
    {
        if (NamesChild(key))
            ApplyChild(std::string_view(key).substr(1), value, object, scope);
        else if (NamesComponent(key))
            ApplyComponents(value.WithJson(key).AsClass(), value, object);
    }
    // Receivers are looked up at once, so the children must exist; the plain keys after this
    // already follow the new passes.
    if (!json["pass"].IsNone())
        AddPasses(json["pass"], object);
    for (const auto& [key, value] : entries)
        if (!NamesChild(key) && !NamesComponent(key) && key != "base" && key != "pass")
            Set(key, value, object);
}

void TemplateBuilder::ApplyBase(const AssetValue& path, SceneObject& object)
{
    const auto name = path.As<std::string>();
    const std::optional<AssetValue> base = library.OpenTree(name, Extension);
    if (!base)
        path.Fail(fmt::format("there is no template at \"{}\"", name));
    // A template that is its own base would nest without end and stops at the depth limit. The
    // scope count never falls, so it bounds the whole build, not just one branch.
    if (baseDepth == MaxBaseDepth || scopes.size() == MaxScopes)
        path.Fail(fmt::format("\"{}\" builds on itself, or on too much", name));

    ++baseDepth;
    ApplyFile(*base, object);
    --baseDepth;
}

void TemplateBuilder::ApplyChild(std::string_view path, const AssetValue& json, SceneObject& parent, const Scope& scope)
{
    // An inherited child is changed in place; only a path that finds nothing makes a new object.
    Weak<SceneObject> child = parent.Find(path);
    if (!child && !json.IsNone())
    {
        // Only the last name is created: for "A/B/C", "A/B" must exist already. Without a slash,
        // Find gets an empty path, which has to give the parent itself, and slash + 1 wraps to 0,
        // so the whole path is the name.
        const std::size_t slash = path.rfind('/');
        if (const Weak<SceneObject> holder = parent.Find(path.substr(0, slash == path.npos ? 0 : slash)))
            child = SceneObject::Create(std::string(path.substr(slash + 1)), holder);
    }
    if (!child || path.empty())
        json.Fail(fmt::format("there is no object \"{}\"", path));

    // None removes an inherited child, but only in Finish, as values queued by a base may still
    // belong to it.
    if (json.IsNone())
        removedObjects.push_back(child.Lock());
    else
        ApplyObject(json, *child, scope);
}

void TemplateBuilder::ApplyComponents(const Type& type, const AssetValue& json, SceneObject& object)
{
    if (!type.IsSubclassOf(TypeOf<Component>()))
        json.Fail(fmt::format("a {} is no component", type.Name()));

    // A copy, because AddComponent below extends the object's own list. Components of derived
    // types stay in the selection.
    std::vector<Ref<Component>> existing = object.ComponentList();
    std::erase_if(existing, [&](const Ref<Component>& component) { return !TypeOf(*component).IsAssignableTo(type); });

    std::size_t index = 0;
    for (const AssetValue& value : OneOrMany(json))
    {
        // Values pair with inherited components by position. With two inherited, three values
        // change both and add a third; [null, {}] removes the first and leaves the second in
        // place.
        const Ref<Component> inherited = index < existing.size() ? existing[index++] : nullptr;
        if (value.IsNone() && !inherited)
            value.Fail("there is no such component to remove");
        if (value.IsNone())
            removedComponents.push_back(inherited);
        else
            assignments.push_back({value, inherited ? inherited : object.AddComponent(type).Lock()});
    }
}

void TemplateBuilder::AddPasses(const AssetValue& json, SceneObject& object)
{
    for (const auto& [key, destinations] : json.Entries())
    {
        std::vector<Target> targets;
        for (const AssetValue& destination : OneOrMany(destinations))
        {
            const auto text = destination.As<std::string>();
            // "#Panel/Title.text" sends the value to key "text" of "Panel/Title"; "#Panel" alone
            // keeps the key's name.
            const std::size_t dot = text.find('.');
            SceneObject* receiver = NamesChild(text) ? object.Find(text.substr(0, dot).substr(1)).Get() : nullptr;
            if (!receiver)
                destination.Fail("expected \"#Child\" or \"#Child.key\", with the child's whole path");
            targets.push_back({receiver, dot == text.npos ? key : text.substr(dot + 1)});
        }
        // Replaces what a base passed on under the same key, rather than adding to it.
        passes[{&object, key}] = std::move(targets);
    }
}

void TemplateBuilder::Set(const std::string& key, const AssetValue& value, SceneObject& object)
{
    // A passed key reaches only its targets. The object itself gets it only if it is among them.
    const auto passed = passes.find({&object, key});
    if (passed == passes.end())
        return SetOwn(key, value, object);

    for (const Target& target : passed->second)
    {
        // Going through Set again could find this same pass and recurse forever. Other receivers
        // may pass the value further.
        if (target.object == &object)
            SetOwn(target.key, value, object);
        else
            Set(target.key, value, *target.object);
    }
}

void TemplateBuilder::SetOwn(const std::string& key, const AssetValue& value, SceneObject& object)
{
    // An object's own keys hide component fields of the same name.
    if (SetObjectProperty(key, value, object))
        return;

    // Every component that has the field gets the value; an unchanged count means that none had
    // it.
    const std::size_t countBefore = assignments.size();
    for (const Ref<Component>& component : object.ComponentList())
        if (const Member* member = AssetValue::FindMember(TypeOf(*component), key))
            assignments.push_back({value, component, member});
    if (assignments.size() == countBefore)
        value.Fail(fmt::format("no component of \"{}\" has a field \"{}\"", object.Name(), key));
}

void TemplateBuilder::Finish()
{
    // Queue order matters: a base's values were queued earlier, so those of the file built on it
    // overwrite them.
    for (const auto& [value, component, member] : assignments)
    {
        if (member)
            value.ReadInto(*member, ValueRef::Of(*component));
        else
            value.ReadInto(ValueRef::Of(*component));
    }
    // Removal follows the values because some of them may be for components that go now.
    for (const Ref<Component>& component : removedComponents)
        component->DestroyNow();
    for (const Ref<SceneObject>& object : removedObjects)
        object->DestroyNow();
}

Ref<Object> TemplateBuilder::Resolve(const AssetValue& reference, const Type& type, SceneObject& owner,
                                     const Scope& scope) const
{
    // Drops the leading mark. "#Panel:Label" then asks for the Label on "Panel"; without a colon
    // the field's type decides.
    const std::string text = reference.As<std::string>().substr(1);
    const std::size_t colon = text.find(':');
    SceneObject& object = FindObject(text.substr(0, colon), reference, owner, scope);

    const Type& wanted = colon == text.npos ? type : reference.WithJson(text.substr(colon + 1)).AsClass();
    // Also true when a base type of SceneObject is wanted, so the object wins over its components.
    if (TypeOf<SceneObject>().IsAssignableTo(wanted))
        return &object;
    // Components marked for removal are still listed while Finish reads values, so they must be
    // skipped.
    for (const Ref<Component>& component : object.ComponentList())
        if (TypeOf(*component).IsAssignableTo(wanted) && std::ranges::count(removedComponents, component) == 0)
            return component;
    reference.Fail(fmt::format("\"{}\" has no {}", object.Name(), wanted.Name()));
}

SceneObject& TemplateBuilder::FindObject(std::string_view path, const AssetValue& reference, SceneObject& owner,
                                         const Scope& scope) const
{
    // The root of the file that states the reference. "##" arrives below as "#" and means the
    // outermost template, which differs inside a base.
    if (path.empty())
        return *scope.root;
    if (path == "#")
        return *root;
    if (path == ".")
        return owner;
    if (path == ".." && owner.Parent())
        return *owner.Parent();

    // Nearest first: the levels below the owner, then those below its parent, and so on up to the file's root.
    for (SceneObject* around = &owner; around && scope.objects.contains(around); around = around->Parent().Get())
    {
        for (std::vector<SceneObject*> level{around}; !level.empty();)
        {
            std::vector<SceneObject*> matches;
            // Takes the current level out and leaves the vector empty to collect the next one.
            for (const SceneObject* object : std::exchange(level, {}))
            {
                // The set never holds null, so this one test rejects both a failed search and
                // objects added over this file.
                if (SceneObject* match = object->Find(path).Get(); scope.objects.contains(match))
                    matches.push_back(match);
                for (const Ref<SceneObject>& child : object->ChildList())
                    level.push_back(child.Get());
            }
            // Distance settles between levels, but nothing ranks two matches on the same one.
            if (matches.size() > 1)
                reference.Fail(fmt::format("this may be {} or {}", matches[0]->Path(), matches[1]->Path()));
            if (!matches.empty())
                return *matches[0];
        }
    }
    reference.Fail(fmt::format("there is no object \"{}\"", path));
}

} // namespace fizzmere

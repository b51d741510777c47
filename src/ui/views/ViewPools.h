#pragma once

#include "ui/views/UIView.h"

#include <deque>
#include <map>

namespace fizzmere::ui {

/// The instances of one view template. It grows when more are in use than it keeps.
class ViewPool
{
public:
    ViewPool(Ref<UIView> viewTemplate, Weak<SceneObject> root);

    Weak<UIView> Obtain();

    /// The instance that Obtain gives next, still switched off; none when it would make one.
    Weak<UIView> Waiting() const { return available.empty() ? nullptr : available.front(); }

    /// Makes the instance that Obtain gives next, unless one waits.
    void Reserve();

    /// Destroys the waiting instances beyond those that the template asks to keep.
    void DropSpares();

    /// False for a view that is not from this pool.
    bool Release(UIView& view);
    void DestroyAll();
    bool IsInUse() const { return !used.empty(); }

    const Ref<UIView>& Template() const { return viewTemplate; }
    void SetTemplate(Ref<UIView> value);

    bool deleteOnUsedOnce = false;

private:
    void MakeInstance();

    Ref<UIView> viewTemplate;

    /// A loaded template lives only as long as somebody holds its root.
    Ref<SceneObject> templateRoot;
    Weak<SceneObject> root;
    std::deque<Weak<UIView>> available;
    std::vector<Weak<UIView>> used;
};

/// A pool for each class of view, and more by name for templates that arrive at run time.
class ViewPools
{
public:
    explicit ViewPools(Weak<SceneObject> root = {}) : root(std::move(root)) {}

    /// An active instance; empty when there is no template. A class's is "Views/<its name>", unless the project
    /// settings name another.
    Weak<UIView> Obtain(const Type& type);
    Weak<UIView> Obtain(const std::string& name);

    /// The instance of a class's that Obtain gives next, still switched off, so that what its showing will cost can be
    /// paid ahead; none when it has no template loaded or would make one.
    Weak<UIView> Waiting(const Type& type) const;

    /// Loads a class's template and makes the instance that its next showing takes, unless one waits, so that the
    /// frame that shows it need not copy it.
    void Reserve(const Type& type);

    /// Lets go of what Reserve made and no showing took, for a class whose template keeps no instances.
    void DropSpares(const Type& type);

    /// Does nothing to a view that is from no pool.
    void Release(UIView& view);

    /// Loads a class's template, with whatever it refers to, ahead of its first showing. Gives whether it has one.
    bool Prepare(const Type& type);

    /// Reads a class's template ahead of its first showing, and makes neither its pool nor an instance: nothing in
    /// the scene changes until the showing, which then need not decode it.
    void ReadTemplate(const Type& type) const;

    void AddViewFromResources(std::string_view path, bool removeWhenUsed = false);
    bool HasViewInStaticPool(const Type& type) const { return byType.contains(&type); }

    /// Destroys the pool with its instances, or does so when the one in use is released.
    void RemoveViewFromPooling(const Type& type);

    /// These pools go by the name of the template's object.
    bool HasViewInDynamicPool(const std::string& name) const { return byName.contains(name); }

private:
    Weak<SceneObject> root;
    std::map<const Type*, ViewPool> byType;
    std::map<std::string, ViewPool> byName;
};

} // namespace fizzmere::ui

/*
 * Hands out view instances from pools, one pool for each template. Prepare finds the path of a
 * class's template, loads it and makes the pool; Obtain then moves an instance from the pool's
 * waiting queue to its used list, and Release moves it back or destroys it. Pools found by name
 * work through the same ViewPool. A pool marked deleteOnUsedOnce goes away once its last used
 * instance is released.
 */
#include "ui/views/ViewPools.h"

#include "core/types/Type.h"
#include "engine/resources/Resources.h"
#include "runtime/tools/AssetPathUtility.h"
#include "ui/widgets/UIProjectSettings.h"

#include <algorithm>

namespace fizzmere::ui {

namespace {

std::string TemplatePathOf(const Type& type)
{
    const UIProjectSettings::ViewInfo* listed =
        UIProjectSettings::Get()->SettingsData().FindInfoWithType(type.FullName());
    return listed ? runtime::AssetPathUtility::AssetPathToResourcePath(listed->assetPath) : "Views/" + type.Name();
}

} // namespace

ViewPool::ViewPool(Ref<UIView> viewTemplate, Weak<SceneObject> root) : root(std::move(root))
{
    SetTemplate(std::move(viewTemplate));
    // A poolingAmount of 0 or less makes none ahead; Obtain then makes them as they are needed.
    for (int i = 0; i < Template()->poolingAmount; ++i)
        MakeInstance();
}

Weak<UIView> ViewPool::Obtain()
{
    if (available.empty())
        MakeInstance();
    const Weak<UIView> view = used.emplace_back(available.front());
    available.pop_front();
    view->Owner()->SetActive(true);
    return view;
}

void ViewPool::Reserve()
{
    if (available.empty())
        MakeInstance();
}

void ViewPool::DropSpares()
{
    // With a poolingAmount of 2 and five waiting, three go, taken from the back so that those due
    // next stay. A negative amount counts as 0, where the cast alone would turn it into a huge
    // limit.
    while (available.size() > static_cast<std::size_t>(std::max(viewTemplate->poolingAmount, 0)))
    {
        if (const Weak<UIView> spare = available.back())
            spare->Owner()->Destroy();
        available.pop_back();
    }
}

bool ViewPool::Release(UIView& view)
{
    // Being on the used list is what shows that the view came from this pool. The false lets
    // ViewPools::Release go on to the pools by name.
    if (std::erase(used, &view) == 0)
        return false;
    view.ReleasedToPool();
    view.Owner()->SetActive(false);
    view.Owner()->SetParent(root, Keep::Local);
    if (viewTemplate->poolingAmount != 0)
        available.emplace_back(view);
    else
        view.Owner()->Destroy();
    return true;
}

void ViewPool::DestroyAll()
{
    used.insert(used.end(), available.begin(), available.end());
    for (const Weak<UIView>& view : used)
        if (view)
            view->Owner()->Destroy();
    Resources::UnloadUnused();
}

void ViewPool::SetTemplate(Ref<UIView> value)
{
    // Must come before the move, as value gives up the view there.
    templateRoot = value->Owner().Lock();
    viewTemplate = std::move(value);
}

void ViewPool::MakeInstance()
{
    const Weak<UIView> view = Instantiate(viewTemplate, root);
    view->Owner()->SetActive(false);
    view->Owner()->SetLocalPosition({});
    available.push_back(view);
}

Weak<UIView> ViewPools::Obtain(const Type& type)
{
    return Prepare(type) ? byType.at(&type).Obtain() : nullptr;
}

Weak<UIView> ViewPools::Waiting(const Type& type) const
{
    const auto pool = byType.find(&type);
    return pool != byType.end() ? pool->second.Waiting() : nullptr;
}

void ViewPools::Reserve(const Type& type)
{
    if (Prepare(type))
        byType.at(&type).Reserve();
}

void ViewPools::DropSpares(const Type& type)
{
    if (const auto pool = byType.find(&type); pool != byType.end())
        pool->second.DropSpares();
}

bool ViewPools::Prepare(const Type& type)
{
    if (!HasViewInStaticPool(type))
        AddViewFromResources(TemplatePathOf(type));
    // Asked again because the pool is filed under the class of the loaded view, which need not be
    // the type asked for. A failed load is not remembered, so the next call tries again.
    return HasViewInStaticPool(type);
}

Weak<UIView> ViewPools::Obtain(const std::string& name)
{
    return HasViewInDynamicPool(name) ? byName.at(name).Obtain() : nullptr;
}

void ViewPools::Release(UIView& view)
{
    const auto typed = byType.find(FindTypeOf(view));
    if (typed != byType.end() && typed->second.Release(view))
    {
        if (typed->second.deleteOnUsedOnce)
            RemoveViewFromPooling(*typed->first);
    }
    else if (const auto named = byName.find(view.Name()); named != byName.end())
        named->second.Release(view);
}

void ViewPools::ReadTemplate(const Type& type) const
{
    // The resources keep a loaded template of scene objects until it is let go of.
    if (!HasViewInStaticPool(type))
        Resources::Load<SceneObject>(TemplatePathOf(type));
}

void ViewPools::AddViewFromResources(std::string_view path, bool removeWhenUsed)
{
    const Ref<SceneObject> loaded = Resources::Load<SceneObject>(path);
    const Ref<UIView> view = loaded ? loaded->GetComponent<UIView>().Lock() : nullptr;
    // The flag reaches only a pool that is made here; one that exists already keeps its own.
    if (view && !HasViewInStaticPool(TypeOf(*view)))
        byType.try_emplace(&TypeOf(*view), view, root).first->second.deleteOnUsedOnce = removeWhenUsed;
}

void ViewPools::RemoveViewFromPooling(const Type& type)
{
    const auto pool = byType.find(&type);
    if (pool == byType.end())
        return;
    // The mark makes Release come back here after each return, until no instance is in use.
    pool->second.deleteOnUsedOnce = true;
    // The pool leaves the map before its instances are destroyed, so a lookup meanwhile does not
    // find it.
    if (!pool->second.IsInUse())
        byType.extract(pool).mapped().DestroyAll();
}

} // namespace fizzmere::ui

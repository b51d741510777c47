// Which of the game's views the restless player has seen: those that the game ships, the template that a view on the
// screen came from, and each view as it comes on the screen.

#include "tools/drive/MonkeyViews.h"

#include "core/types/Type.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "tools/drive/Monkey.h"
#include "ui/views/UIView.h"
#include "ui/views/UIViewManager.h"

#include <algorithm>

namespace fizzmere::drive {

namespace MonkeyViews {

std::map<std::string, Ref<SceneObject>> ShippedViews()
{
    std::map<std::string, Ref<SceneObject>> views;
    for (const std::string& file : Resources::Library().FileNames())
    {
        if (!file.ends_with(".template"))
            continue;
        const std::string path = file.substr(0, file.size() - std::string_view(".template").size());
        if (const Ref<SceneObject> root = Resources::Load<SceneObject>(path); root && root->GetComponent<ui::UIView>())
            views.emplace(path.substr(path.rfind('/') + 1), root);
    }
    return views;
}

std::set<std::string> TheGamesViews(const std::map<std::string, Ref<SceneObject>>& shipped)
{
    std::set<std::string> views;
    for (const auto& [name, root] : shipped)
        if (std::ranges::find(viewsNoControlOpens, name) == viewsNoControlOpens.end())
            views.insert(name);
    return views;
}

} // namespace MonkeyViews

using namespace MonkeyViews;

/// The template that a view on the screen came from: the one of its name or, for a view that the game named anew as it
/// showed it, such as a special offer after the offer, the one of the same kind whose children lie where the view's do.
std::string Monkey::TemplateOf(const SceneObject& view)
{
    if (shippedViews.empty())
        shippedViews = ShippedViews();
    const Weak<ui::UIView> shown = view.GetComponent<ui::UIView>();
    if (shippedViews.contains(view.Name()) || !shown)
        return view.Name();
    std::string likeliest = view.Name();
    int mostInPlace = 0;
    for (const auto& [name, root] : shippedViews)
    {
        if (&TypeOf(*root->GetComponent<ui::UIView>()) != &TypeOf(*shown))
            continue;
        const int inPlace =
            static_cast<int>(std::ranges::count_if(root->ChildList(), [&](const Ref<SceneObject>& child) {
                const Weak<SceneObject> own = view.Find(child->Name());
                return own && own->LocalPosition() == child->LocalPosition();
            }));
        if (inPlace > mostInPlace)
            std::tie(likeliest, mostInPlace) = std::tie(name, inPlace);
    }
    return likeliest;
}

/// From the moment that the game has its views, each that comes on the screen, however briefly.
void Monkey::NoteTheViews()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    if (!views || viewToken != EventToken::None)
        return;
    viewToken =
        views->ViewWillAppear.Subscribe([this](ui::UIView& view) { viewsSeen.insert(TemplateOf(*view.Owner())); });
}

} // namespace fizzmere::drive

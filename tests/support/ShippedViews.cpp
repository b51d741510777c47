/*
 * Turns the template file names of the resource library into view names in two passes. The first
 * takes the common folder's views and sets aside views from other folders, loading templates where
 * the name alone does not prove a view. The second shortens those set aside, which has to wait
 * until the common names are all known.
 */
#include "tests/support/ShippedViews.h"

#include "engine/resources/Resources.h"
#include "ui/views/UIView.h"

#include <algorithm>
#include <set>

namespace fizzmere {

namespace {

bool IsView(const std::string& path)
{
    const Ref<SceneObject> root = Resources::Load<SceneObject>(path);
    return root && root->GetComponent<ui::UIView>();
}

} // namespace

std::vector<std::string> ShippedViews()
{
    constexpr std::string_view Common = "Views/", Extension = ".template";
    std::vector<std::string> views;
    std::vector<std::string> elsewhere;
    for (const std::string& file : Resources::Library().FileNames())
    {
        if (!file.ends_with(Extension))
            continue;
        const std::string path = file.substr(0, file.size() - Extension.size());
        const std::string name = path.substr(path.rfind('/') + 1);
        if (path.starts_with(Common))
        {
            // The support's views are shown by their own names; their folder also holds the templates of their
            // items, which are no views.
            if (path.starts_with("Views/UserSupport/"))
            {
                if (IsView(path))
                    views.push_back(name);
                continue;
            }
            views.push_back(path.substr(Common.size()));
        }
        else if (name.ends_with("View") && IsView(path))
            elsewhere.push_back(path);
    }
    // Taken before the loop adds to the list, so a name is held against the common folder alone:
    // with "Views/ShopView" present, "Shop/ShopView" keeps its folder, otherwise it becomes
    // "ShopView".
    const std::set<std::string> common(views.begin(), views.end());
    for (const std::string& path : elsewhere)
    {
        const std::string name = path.substr(path.rfind('/') + 1);
        views.push_back(common.contains(name) ? path : name);
    }
    std::ranges::sort(views);
    return views;
}

} // namespace fizzmere

/*
 * Checks what a player can see of a view: whether its texts are legible and whether its marks are
 * hidden by an overlay. MarksUnder looks up parts by name and passes them to MarksUnderParts,
 * which brings the boxes of both views into the units of the marked view and compares them there.
 */
#include "tests/support/ReadableTexts.h"

#include "tests/support/ViewTest.h"
#include "ui/widgets/UIElement.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace fizzmere {

void ExpectReadable(const Weak<ui::UIView>& view, const std::string& shot, bool scrolls)
{
    // Saved before the checks, so that the picture is there to look at when one fails.
    SaveScreenshot(shot);
    for (const std::string& fault : drive::TextFaults(view, scrolls))
        ADD_FAILURE() << shot << ": " << fault;
}

std::vector<std::string> MarksUnder(const ui::UIView& view, const std::vector<Weak<SceneObject>>& marks,
                                    const ui::UIView& overlay, const std::vector<std::string>& parts)
{
    std::vector<Weak<SceneObject>> found;
    for (const std::string& name : parts)
        found.push_back(overlay.Owner()->FindDescendant(name));
    return MarksUnderParts(view, marks, overlay, found);
}

std::vector<std::string> MarksUnderParts(const ui::UIView& view, const std::vector<Weak<SceneObject>>& marks,
                                         const ui::UIView& overlay, const std::vector<Weak<SceneObject>>& parts)
{
    // Both fill the screen about its centre, each in units of its own.
    const Vector3 toView(view.GetElementSize() / overlay.GetElementSize(), 1);
    // Strict comparisons, so boxes that merely touch don't cross: one from 0 to 10 and one from 10
    // to 20 are apart. Depth is ignored.
    const auto crosses = [](const Bounds& a, const Bounds& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    std::vector<std::string> under;
    for (const Weak<SceneObject>& part : parts)
    {
        // A missing or hidden part covers nothing.
        if (!part || !part->IsActiveInHierarchy())
            continue;
        std::vector<std::pair<std::string, Bounds>> drawn;
        for (const Weak<ui::UIElement>& element : part->GetComponentsInChildren<ui::UIElement>())
        {
            const Bounds box = BoxInView(overlay, *element->Owner(), element->Size());
            // Scaling is enough, as the views share their centre. With a view 1000 units wide and
            // an overlay 2000 wide the factor is 0.5, so an overlay box from 400 to 600 becomes
            // 200 to 300.
            drawn.emplace_back(element->Owner()->Path(), Bounds{box.min * toView, box.max * toView});
        }
        for (const Weak<SceneObject>& mark : marks)
        {
            const Weak<ui::UIElement> element = mark->GetComponent<ui::UIElement>();
            if (!mark->IsActiveInHierarchy() || !element)
                continue;
            const Bounds box = BoxInView(view, *mark, element->Size());
            // The first piece that crosses is enough, so a mark is listed at most once for a part,
            // but again for each further part that covers it.
            const auto over =
                std::ranges::find_if(drawn, [&](const auto& piece) { return crosses(box, piece.second); });
            if (over != drawn.end())
                under.push_back(fmt::format("{} at {:.0f}, {:.0f} lies under {}", mark->Path(), box.Center().x,
                                            box.Center().y, over->first));
        }
    }
    return under;
}

} // namespace fizzmere

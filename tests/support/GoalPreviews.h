#pragma once

#include "core/object/Ref.h"

#include <functional>

namespace fizzmere::board_view {
class CollectGoalPreview;
}

namespace fizzmere::level {
class LevelProxy;
}

namespace fizzmere {

/// For a pooled view with a row of goals: shows main levels of one and of two goals in turn, twice over. `show` shows
/// the view for a level and returns its row; `close` closes it and waits until it has closed. The row holds the
/// level's icons while shown and none once closed, and the second round ends with as many live objects as the first.
void ExpectClosedViewsKeepNoGoals(
    const std::function<Weak<board_view::CollectGoalPreview>(const level::LevelProxy&)>& show,
    const std::function<void()>& close);

} // namespace fizzmere

#pragma once

#include "core/object/Event.h"

#include <string>
#include <vector>

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::ui {

/// The last few things that happened in the UI, for crash and support reports.
class GannetUIDebugData
{
public:
    struct Action
    {
        std::string action;
        std::vector<std::string> viewStack;
        int frame = 0;
    };

    /// Also raised before Init.
    static inline Event<const Action&> ActionLogged;

    /// Starts to keep actions, and forgets the earlier ones.
    static void Init(int queueSize);
    static void LogAction(std::string actionName);
};

} // namespace fizzmere::ui

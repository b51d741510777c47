#pragma once

#include "core/Any.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <optional>
#include <string>

namespace fizzmere::ui {

class UIView;

/// The game's message box, for modules that have no views of their own.
class IBasicDialogViewController : public virtual Object
{
public:
    /// The second button shows only with a title. The first closes the view with 0, the second with 1.
    virtual Weak<UIView> ShowBasicDialogView(const std::string& header, const std::string& message,
                                             const std::optional<std::string>& button0Title,
                                             const std::optional<std::string>& button1Title) = 0;

    /// Ends once the view has begun to close, with its result in `result`.
    virtual Routine WaitForClosingResult(Weak<UIView> view, Ref<EnumeratorResult<Any>> result) = 0;

    virtual void CloseBasicDialogView(const Weak<UIView>& view) = 0;
};

} // namespace fizzmere::ui

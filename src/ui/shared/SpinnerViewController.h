#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::ui {

/// The game's full-screen progress view, for modules that have no views of their own.
class ISpinnerViewController : public virtual Object
{
public:
    /// Returns the view, for closing it.
    virtual Weak<Object> ShowSpinnerView(const std::string& message) = 0;

    /// A view that is gone is ignored.
    virtual void CloseSpinnerView(const Weak<Object>& view) = 0;
};

} // namespace fizzmere::ui

#pragma once

#include "core/math/Vector.h"
#include "core/object/Ref.h"

#include <string>

// The label that shows developers how far the game's clock has been moved.

namespace fizzmere::liveops {

class ITimeChecker;

class ITimeTravelView : public virtual Object
{
public:
    virtual void SetDrawing(bool draw) = 0;
    virtual void SetOffset(int offsetInMilliseconds) = 0;
};

/// A small red label. It starts hidden.
class SimpleTimeTravelView : public ITimeTravelView
{
public:
    /// The label's centre, in pixels from the top left corner.
    explicit SimpleTimeTravelView(Vector2 drawPosition);

    void SetDrawing(bool draw) override;
    void SetOffset(int offsetInMilliseconds) override;

    /// In whole units of the largest that fits, such as "-1 m".
    static std::string FormatOffset(int milliseconds);

private:
    class Label;
    Weak<Label> label;
};

/// Shows the first offset of each time travel for as long as that lasts.
class TimeTravelViewController : public Object
{
public:
    TimeTravelViewController(Ref<ITimeTravelView> view, Ref<ITimeChecker> checker)
        : view(std::move(view)), checker(std::move(checker))
    {}

    void Register();

private:
    void OnOffsetDetected(int offset);
    void OnOffsetStopped();

    Ref<ITimeTravelView> view;
    Ref<ITimeChecker> checker;
    bool isDrawing = false;
};

} // namespace fizzmere::liveops

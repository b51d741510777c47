#pragma once

#include "board/ecs/Entity.h"
#include "core/object/Event.h"

#include <optional>

// The colour of a piece, which decides what it matches and what power pieces strike.

namespace fizzmere::board {

class Colorable : public LogicComponent<Colorable>
{
public:
    enum class ColorType
    {
        Red,
        Green,
        Blue,
        Yellow,
        Pink,
        Purple,

        /// A placeholder that loading a level replaces. In a goal it stands for any colour.
        Random,
    };

    static constexpr int RealColorCount = static_cast<int>(ColorType::Random);

    Event<Colorable&> ColorChanged;

    ColorType GetColor() const { return color; }
    void SetColor(ColorType value)
    {
        if (std::exchange(color, value) != value)
            ColorChanged.Raise(*this);
    }

    void Clone(const Colorable& source) override { SetColor(source.color); }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override
    {
        ColorChanged.RemoveAll();
        color = ColorType::Red;
    }

private:
    ColorType color = ColorType::Red;
};

using ColorType = Colorable::ColorType;

inline std::optional<ColorType> ColorOf(const Entity& entity)
{
    const auto* colorable = entity.GetComponent<Colorable>();
    return colorable ? std::optional(colorable->GetColor()) : std::nullopt;
}

/// False when either has no colour.
inline bool HaveDifferentColors(const Entity& a, const Entity& b)
{
    return a.Has<Colorable>() && b.Has<Colorable>() && ColorOf(a) != ColorOf(b);
}

} // namespace fizzmere::board

#pragma once

#include "core/math/Color.h"
#include "engine/scene/Component.h"
#include "ui/effects/ColorPulse.h"

#include <functional>

// Tinting the characters' skeletons, steadily or in pulses.

namespace fizzmere {
class Slot;
}

namespace fizzmere::board_view {

using SlotFilter = std::function<bool(const Slot&)>;

/// The base tint of the skeleton on its object.
class SpineColorizer : public Component
{
public:
    /// Tints the whole skeleton, and leaves `color` alone.
    void SetColor(const Color& tint);

    /// Moves the tint from the skeleton into its slots. Those that the filter rejects get the base tint.
    void SetSlotsColor(const Color& tint, const SlotFilter& filter = {});

    static void Describe(TypeBuilder<SpineColorizer>& type);

    Color color = Color::White();

private:
    void OnEnabled() override { SetColor(color); }
};

/// Pulses the slots between the tint of the SpineColorizer beside it and `colorB`. Without a colorizer it does
/// nothing.
class SpineColorPulsator : public Component, public ui::ColorPulse
{
public:
    void SetSlotFilter(SlotFilter filter) { slotFilter = std::move(filter); }

    static void Describe(TypeBuilder<SpineColorPulsator>& type);

private:
    void OnEnabled() override;
    void Update() override;
    void OnDisabled() override;

    Weak<SpineColorizer> spineColorizer;
    SlotFilter slotFilter;
    Color startColor;
    float elapsed = 0;
};

/// Forces a tint on the skeleton of its object in every frame.
class SkeletonColorer : public Component
{
public:
    static void Describe(TypeBuilder<SkeletonColorer>& type);

    Color color = Color::White();

private:
    void Update() override;
};

} // namespace fizzmere::board_view

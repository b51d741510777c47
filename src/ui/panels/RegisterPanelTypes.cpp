/*
 * Enters the panel classes in the type registry with their names, bases and chosen fields, adding
 * bases before the classes derived from them.
 */
#include "ui/panels/RegisterPanelTypes.h"

#include "core/types/TypeRegistry.h"
#include "ui/panels/UIGridPanel.h"
#include "ui/panels/UIPickerPanel.h"
#include "ui/panels/UIVirtualListPanel.h"

namespace fizzmere::ui {

void RegisterPanelTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Package("gannetui");
    module.Add<UIScrollablePanel>();
    // No values are passed with these names, so their position is what ties them to the
    // enumerators.
    module.Add<UIScrollablePanel::ScrollAxis>("UIScrollablePanel.ScrollAxis").Names({"Horizontal", "Vertical", "Both"});
    module.Add<UIListPanelBase>("UIListPanelBase")
        .Base<UIScrollablePanel>()
        .Field("cellZPosition", &UIListPanelBase::cellZPosition)
        .Field("paddingAmount", &UIListPanelBase::paddingAmount);
    module.Add<UIListPanel>("UIListPanel").Base<UIListPanelBase>();
    module.Add<UIVerticalListVariableHeightItems>("UIVerticalListVariableHeightItems").Base<UIListPanelBase>();
    // Fields are given as text and as member pointers; the compiler checks the pointer but not the
    // text. Inherited fields are listed with the base and not repeated.
    module.Add<UIGridPanel>("UIGridPanel")
        .Base<UIListPanelBase>()
        .Field("showNumColumns", &UIGridPanel::showNumColumns)
        .Field("showNumRows", &UIGridPanel::showNumRows)
        .Field("paddingX", &UIGridPanel::paddingX)
        .Field("paddingY", &UIGridPanel::paddingY);
    module.Add<UIPickerPanel>("UIPickerPanel")
        .Base<UIListPanel>()
        .Field("snapSpeed", &UIPickerPanel::snapSpeed)
        .Field("snapSize", &UIPickerPanel::snapSize);
    // Registered under a longer dotted name, where the other list panels use the bare class name.
    module.Add<UIVirtualListPanel>("VelmoraModules.GannetUI.UI.UIVirtualListPanel")
        .Base<UIListPanel>()
        .Field("numberOfCellsInPool", &UIVirtualListPanel::numberOfCellsInPool)
        .Field("numberOfPreparedCells", &UIVirtualListPanel::numberOfPreparedCells);
}

} // namespace fizzmere::ui

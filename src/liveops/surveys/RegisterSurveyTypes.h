#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::liveops::surveys {

/// The surveys' records, handler, manager, popup and views.
void RegisterSurveyTypes(TypeModule& module);

} // namespace fizzmere::liveops::surveys

#pragma once

#include <string>
#include <vector>

namespace fizzmere {

/// Every view that the game ships a template for, by the name that the driver's `show` takes: its own, or
/// "Folder/View" where it shares its name with a view of the common folder, and "VelmoraAnalytics/EventView" for the
/// views below the common folder that are no dialogs of a feature.
std::vector<std::string> ShippedViews();

} // namespace fizzmere

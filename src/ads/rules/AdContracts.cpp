/*
 * Defines the shared ad contexts as constants, each holding the text by which it is compared and
 * hashed.
 */
#include "ads/rules/AdContracts.h"

namespace fizzmere::ads {

const AdGroupContext AdGroupContext::Popup{"Popup"};
const AdGroupContext AdGroupContext::MainMapButton{"MainMapButton"};
const AdGroupContext AdGroupContext::VelmoraHub{"VelmoraHub"};
const AdGroupContext AdGroupContext::OutOfLives{"OutOfLives"};
// The text differs from the constant's name: a context built from "Shop" equals this one, and one
// built from "ShopView" does not.
const AdGroupContext AdGroupContext::ShopView{"Shop"};
const AdGroupContext AdGroupContext::LevelObjective{"LevelObjective"};
const AdGroupContext AdGroupContext::LevelStart{"LevelStart"};
const AdGroupContext AdGroupContext::InLevel{"InLevel"};
const AdGroupContext AdGroupContext::OutOfMoves{"OutOfMoves"};
const AdGroupContext AdGroupContext::Aftermath{"Aftermath"};
const AdGroupContext AdGroupContext::RewardFlow{"RewardFlow"};
const AdGroupContext AdGroupContext::Default{"Default"};
const AdGroupContext AdGroupContext::Debug{"Debug"};

} // namespace fizzmere::ads

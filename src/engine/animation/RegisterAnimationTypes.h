#pragma once

namespace fizzmere {

class TypeModule;

/// Animation clips, their events and curves, and the player of clips.
void RegisterAnimationTypes(TypeModule& module);

} // namespace fizzmere

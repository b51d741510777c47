#include "game/Game.h"

#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterTypes.h"
#include "game/boot/Boot.h"

namespace fizzmere::game {

void StartGame()
{
    RegisterAllTypes();
    TypeRegistry::Global().Freeze();

    const Weak<SceneObject> boot = SceneObject::Create("Boot");
    boot->KeepAcrossScenes();
    // TODO(loading-view): add a BootNormal, which shows the loading view and starts the first flow.
    boot->AddComponent<Boot>();
}

} // namespace fizzmere::game

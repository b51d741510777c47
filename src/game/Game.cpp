#include "game/Game.h"

#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterTypes.h"
#include "game/boot/BootNormal.h"

namespace fizzmere::game {

void StartGame(Start start)
{
    RegisterAllTypes();
    TypeRegistry::Global().Freeze();

    const Weak<SceneObject> boot = SceneObject::Create("Boot");
    boot->KeepAcrossScenes();
    if (start == Start::Playing)
        boot->AddComponent<BootNormal>();
    else
        boot->AddComponent<Boot>();
}

} // namespace fizzmere::game

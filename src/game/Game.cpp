#include "game/Game.h"

#include "core/crypto/Hash.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/workers/Workers.h"
#include "game/RegisterTypes.h"
#include "game/boot/BootNormal.h"

namespace fizzmere::game {

void StartGame(Start start)
{
    // The crash reporter's first records are named by digests, and the types take a while to register.
    Workers::Run([] { PrepareCryptography(); });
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

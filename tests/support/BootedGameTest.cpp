#include "tests/support/BootedGameTest.h"

#include "accounts/sync/CloudSynchronizationHandler.h"
#include "core/Error.h"
#include "core/text/Text.h"
#include "engine/EngineLog.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/Game.h"

#include <fmt/format.h>

namespace fizzmere {
namespace {

void ThrowEscapedErrors()
{
    if (const std::vector<std::string> errors = EngineLog::TakeEscapedErrors(); !errors.empty())
        throw Error("The boot failed: " + Join(errors, "\n"));
}

} // namespace

void BootedGameTest::StartBoot()
{
    game::StartGame(game::Start::ServicesOnly);
    ThrowEscapedErrors();
}

void BootedGameTest::BootGame()
{
    StartBoot();
    Step();
    ThrowEscapedErrors();

    const auto completed = std::make_shared<bool>(false);
    Built<foundation::IApplicationLifeCycleEvents>()->BootCompleted.Subscribe([completed] { *completed = true; });
    if (!StepUntil([&] { return ThrowEscapedErrors(), *completed; }))
        throw Error(ErrorKind::Timeout, "The boot did not complete");

    // The synchronization that the boot starts belongs to it, analytics and all, unless it waits for the player.
    constexpr float synchronizationPatience = 5;
    const auto synchronization = foundation::ManagerRepository::Get<accounts::CloudSynchronizationHandler>();
    (void)StepUntil([&] { return ThrowEscapedErrors(), !synchronization->IsSynchronizing(); }, synchronizationPatience);
}

void BootedGameTest::OverrideConfiguration(std::string_view section, std::string json)
{
    Resources::Override(fmt::format("Configuration/configuration/{}.json", section), std::move(json));
}

Weak<game::Boot> BootedGameTest::TheBoot()
{
    return Scene::FindComponent<game::Boot>();
}

} // namespace fizzmere

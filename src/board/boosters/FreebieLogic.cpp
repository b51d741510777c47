/*
 * Chooses a free booster's logic, announces it as a game event and through FreebieActivated, and
 * advances the caller's counter. The logic is handed out as a template and is not run here.
 */
#include "board/boosters/FreebieLogic.h"

#include "board/boosters/BoosterLogic.h"
#include "board/session/GameEventManager.h"
#include "board/session/LevelSession.h"
#include "engine/time/Random.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/LevelVisuals.h"
#include "runtime/configuration/ConfigurationRepository.h"

namespace fizzmere::board::FreebieLogic {

using foundation::ManagerRepository;

namespace {

Ref<BoosterLogic> ChooseLogic(int index, bool isHard)
{
    const level::LevelVisuals& visuals = *level::LevelVisuals::Instance();
    const auto config = ManagerRepository::Get<runtime::IConfigurationManager>()->GetConfig<level::ExperienceConfig>();
    // With three listed boosters, counts 0, 1 and 2 take them in order, and from 3 on the draw
    // below decides.
    if (config->fixedFirstFreebies && index < std::ssize(visuals.freebieBoosters))
        return At(visuals.freebieBoosters, index).logicPrefab;

    const auto* drawn = visuals.GetFreebie(Random::Value(), isHard);
    return drawn ? drawn->logicPrefab : nullptr;
}

} // namespace

Event<const Ref<BoosterLogic>&, bool>& FreebieActivated()
{
    // Allocated once and not deleted, so listeners can still use it during program shutdown.
    static auto& activated = *new Event<const Ref<BoosterLogic>&, bool>;
    return activated;
}

void ResolveFreeGift(bool wasBought, const LevelSession& session, int& numFreebieUsed)
{
    const int index = std::max(numFreebieUsed, 0);
    const Ref<BoosterLogic> logic = ChooseLogic(index, session.IsHard());
    ManagerRepository::Get<IGameEventManager>()->Emit(GameEventType::FreebieUsed, logic, wasBought ? 0 : 1);
    FreebieActivated().Raise(logic, wasBought);
    // Counts even when no logic was found. A negative count is treated as 0, so -1 becomes 1.
    numFreebieUsed = index + 1;
}

} // namespace fizzmere::board::FreebieLogic

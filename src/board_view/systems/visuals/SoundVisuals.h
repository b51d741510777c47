#pragma once

#include "board/rules/components/Attacker.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Hittable.h"
#include "board_view/systems/visuals/VisualComponent.h"

namespace fizzmere::board_view {

class SoundReference;

/// Plays a sound when the piece's attack starts, which in a chain is later than the attack is announced.
class PlaySoundOnAttacked : public VisualComponent<board::Attacker>
{
public:
    Weak<SoundReference> sound;

private:
    void Bind(board::Attacker& attacker) override;
};

/// Plays sounds when the piece is left with certain numbers of hit points.
class PlaySoundOnHit : public VisualComponent<board::Health>
{
public:
    struct HitSound
    {
        int numHitpoints = 0;
        Weak<SoundReference> sound;
    };

    std::vector<HitSound> sounds;

private:
    void Bind(board::Health& health) override;
};

/// Plays a sound at every hit that the piece takes, without waiting for the hit to land.
class PlaySoundOnHittableHit : public VisualComponent<board::Hittable>
{
public:
    Weak<SoundReference> sound;

private:
    void Bind(board::Hittable& hittable) override;
};

} // namespace fizzmere::board_view

/*
 * Plays a piece's sounds when it attacks, is hit or reaches a certain health, and stays silent
 * where no sound is set.
 */
#include "board_view/systems/visuals/SoundVisuals.h"

#include "board_view/audio/SoundReference.h"

namespace fizzmere::board_view {

using namespace board;

namespace {

void PlayIfSet(const Weak<SoundReference>& sound, float delay = 0)
{
    if (sound)
        sound->Play(delay);
}

} // namespace

void PlaySoundOnAttacked::Bind(Attacker& attacker)
{
    // The attack's own time becomes the delay, so the sound comes with the strike.
    Listen(attacker.Attacked, [this](Attacker&, bool, float time) { PlayIfSet(sound, time); });
}

void PlaySoundOnHit::Bind(Health& health)
{
    Listen(health.HealthChanged, [this](Health& changed) {
        for (const HitSound& entry : sounds)
        {
            // Only an exact count plays, and entries that share it all play.
            if (entry.numHitpoints == changed.Hitpoints())
                PlayIfSet(entry.sound);
        }
    });
}

void PlaySoundOnHittableHit::Bind(Hittable& hittable)
{
    Listen(hittable.Hitted, [this](const Hittable::HitInfo&) { PlayIfSet(sound); });
}

} // namespace fizzmere::board_view

/*
 * Holds the slot that Initialize fills and the accessors read, made at first use and never
 * destroyed, so code that runs at exit can still reach it.
 */
#include "game/boot/RiroraVava.h"

namespace fizzmere::game {

Ref<RiroraVava::IRiroraVava>& RiroraVava::Implementor()
{
    static auto& implementor = *new Ref<IRiroraVava>;
    return implementor;
}

} // namespace fizzmere::game

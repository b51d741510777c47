// Must not compile: the text would be gone before the routine first runs.
#include "core/routine/Routine.h"

fizzmere::Routine Greet(const std::string&)
{
    co_return;
}

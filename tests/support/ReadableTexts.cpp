#include "tests/support/ReadableTexts.h"

#include "tests/support/ViewTest.h"

#include <gtest/gtest.h>

namespace fizzmere {

void ExpectReadable(const Weak<ui::UIView>& view, const std::string& shot, bool scrolls)
{
    SaveScreenshot(shot);
    for (const std::string& fault : drive::TextFaults(view, scrolls))
        ADD_FAILURE() << shot << ": " << fault;
}

} // namespace fizzmere

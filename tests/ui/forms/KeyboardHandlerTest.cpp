/*
 * Feeds typed text to a KeyboardHandler through the engine's input and compares what it reports.
 * Type posts a string, steps one frame so that the input is there to read, and then calls the
 * handler by hand; two subscribers gather the running text and the confirmed text in order of
 * arrival.
 */
#include "ui/forms/KeyboardHandler.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::ui {
namespace {

struct DesktopKeyboard : EngineTest
{
    DesktopKeyboard()
    {
        handler = SceneObject::Create("Field")->AddComponent<KeyboardHandler>();
        handler->Input.Subscribe([this](const std::string& text) { inputs.push_back(text); });
        handler->Done.Subscribe([this](const std::string& text) { done.push_back(text); });
    }

    /// Types in one frame and reads it as the desktop keyboard's.
    void Type(std::string text)
    {
        fizzmere::Input::PostText(std::move(text));
        Step();
        handler->HandleHardwareKeyboard();
    }

    Weak<KeyboardHandler> handler;
    std::vector<std::string> inputs;
    std::vector<std::string> done;
};

TEST_F(DesktopKeyboard, WritesDeletesAndConfirmsOneCharacterAtATime)
{
    // The newline reports the unchanged "Tab" once more as input and once as done, and neither
    // joins nor clears the text, so x then makes "Tabx". One backspace takes back the whole ä.
    Type("Tä\bab\nx");
    EXPECT_EQ(inputs, (std::vector<std::string>{"T", "Tä", "T", "Ta", "Tab", "Tab", "Tabx"}));
    EXPECT_EQ(done, (std::vector<std::string>{"Tab"}));
    EXPECT_EQ(handler->GetInput(), "Tabx");

    Type("\r");
    EXPECT_EQ(done.back(), "Tabx");
}

TEST_F(DesktopKeyboard, BackspaceOnAnEmptyTextKeepsItEmptyAndStillReports)
{
    Type("\b");
    EXPECT_EQ(inputs, (std::vector<std::string>{""}));
    EXPECT_EQ(handler->GetInput(), "");
}

TEST_F(DesktopKeyboard, ItsOwnFrameStepLeavesTheDesktopKeyboardAlone)
{
    fizzmere::Input::PostText("abc");
    Step(2);
    EXPECT_TRUE(inputs.empty());
    EXPECT_EQ(handler->GetInput(), "");
}

} // namespace
} // namespace fizzmere::ui

/*
 * Checks which source of a setting wins and what the errors reveal: `Load` writes JSON to a
 * scratch file and loads it, and the tests then read the values back.
 */
#include "engine/settings/Settings.h"

#include "core/Error.h"
#include "engine/storage/Files.h"
#include "tests/support/Process.h"

#include <gmock/gmock.h>

namespace fizzmere {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

void Load(std::string_view json)
{
    Files::Write(ScratchPath("mine.json"), json);
    Settings::Load(ScratchPath("mine.json"));
}

TEST(Settings, VariablesOverrideFilesWhichOverrideTheShippedOnes)
{
    EXPECT_EQ(Settings::Find("CERTIFICATE_AUTHORITY"), "");
    Load(R"({"CERTIFICATE_AUTHORITY": "file", "SECRET": "file", "PORT": 8443, "LOUD": true})");
    // The variable is the key with FIZZMERE_ before it. It wins although the loaded file holds
    // SECRET too.
    setenv("FIZZMERE_SECRET", "variable", 1);

    EXPECT_EQ(Settings::Get("CERTIFICATE_AUTHORITY"), "file");
    EXPECT_EQ(Settings::Get("SECRET"), "variable");
    EXPECT_EQ(Settings::GetInt("PORT"), 8443);
    EXPECT_TRUE(Settings::GetBool("LOUD"));
    EXPECT_EQ(Settings::Get("MISSING", "fallback"), "fallback");

    Settings::Set("SECRET", "set");
    EXPECT_EQ(Settings::Get("SECRET"), "set");
}

TEST(Settings, ErrorsNameTheSourceButNeverAValue)
{
    for (const char* json : {R"({"A": "hunter2)", R"(["hunter2"])", R"({"A": "hunter2", "B": []})"})
        EXPECT_THAT([&] { Load(json); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("mine.json"), Not(HasSubstr("hunter2")))));
    // The third text is valid JSON with a usable A, but the array under B fails the load, and A
    // must not be left behind from it.
    EXPECT_FALSE(Settings::Find("A"));

    Settings::Set("PORT", "hunter2");
    EXPECT_THAT([] { Settings::GetInt("PORT"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("PORT"), Not(HasSubstr("hunter2")))));
}

} // namespace
} // namespace fizzmere

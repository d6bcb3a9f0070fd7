/*
 * Checks which folder DataFolder::Resolve picks from its argument and three environment variables,
 * and how it words a refusal. The variables belong to the whole process, so the fixture saves and
 * clears them before the test body and puts them back after it. The test itself walks a table: it
 * sets the variables for a row, resolves, then compares the path or the start of the reason.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// The order is relied on by index: m_saved follows it, and so does the test's list of splitfire,
// xdg and home.
constexpr const char* kVariables[] = {"SPLITFIRE_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Clears the variables DataFolder reads and puts the test runner's values back afterwards.
class DataFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The text is copied before unsetenv, which may invalidate the pointer from getenv.
            // nullopt records a variable that was not set, which is different from one set to "".
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                ::setenv(kVariables[i], m_saved[i]->c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
    }

    std::vector<std::optional<std::string>> m_saved;
};

// An empty expected folder: refused, with a line that starts as `refusal` does.
TEST_F(DataFolderTest, TakesTheFirstSourceThatIsSetAndRefusesWhereNoneFits) {
    using Env = std::optional<std::string>;
    // For the three variables nullopt means unset and "" means set but empty. The two differ for
    // SPLITFIRE_DATA_DIR: empty is refused, unset falls through to XDG_DATA_HOME.
    struct Case {
        std::string cli;
        Env splitfire, xdg, home;
        std::string expected;
        std::string refusal = {};
    };
    const std::string noHome = "no folder for the saved game: HOME is not set; set HOME, ";
    const Case cases[] = {
        {"/cli", "/sf", "/xdg", "/home/p", "/cli"},
        {"/cli", "", std::nullopt, std::nullopt, "/cli"},
        {"", "/sf", "/xdg", "/home/p", "/sf"},
        {"", "", "/xdg", "/home/p", "", "SPLITFIRE_DATA_DIR is set but empty"},
        {"", std::nullopt, "/xdg", "/home/p", "/xdg/splitfire"},
        {"", std::nullopt, "", "/home/p", "/home/p/.local/share/splitfire"},
        {"", std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/splitfire"},
        {"", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/splitfire"},
        {"", std::nullopt, "/xdg", std::nullopt, "/xdg/splitfire"},
        {"", std::nullopt, std::nullopt, "", "", noHome},
        {"", std::nullopt, "relative/xdg", std::nullopt, "", noHome},
        {"rel/dir", std::nullopt, std::nullopt, std::nullopt, "rel/dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cli=" + c.cli + " sf=" + c.splitfire.value_or("<unset>") +
                     " xdg=" + c.xdg.value_or("<unset>") + " home=" + c.home.value_or("<unset>"));
        const Env* values[] = {&c.splitfire, &c.xdg, &c.home};
        // All three are set or unset for every row, so no value carries over from the row before.
        for (size_t i = 0; i < 3; ++i) {
            if (*values[i])
                ::setenv(kVariables[i], (*values[i])->c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
        Result<std::filesystem::path> folder = DataFolder::Resolve(c.cli);
        if (c.expected.empty()) {
            EXPECT_FALSE(folder);
            EXPECT_TRUE(folder.Reason().starts_with(c.refusal)) << folder.Reason();
        } else {
            ASSERT_TRUE(folder) << folder.Reason();
            EXPECT_EQ(*folder, std::filesystem::path(c.expected));
        }
    }
}

}  // namespace
}  // namespace engine

#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kVariables[] = {"SPLITFIRE_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Clears the variables DataFolder reads and puts the test runner's values back afterwards.
class DataFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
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

TEST_F(DataFolderTest, TakesTheFirstSourceThatIsSet) {
    using Env = std::optional<std::string>;
    struct Case {
        std::string cli;
        Env splitfire, xdg, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/cli", "/sf", "/xdg", "/home/p", "/cli"},
        {"", "/sf", "/xdg", "/home/p", "/sf"},
        {"", "", "/xdg", "/home/p", "/xdg/splitfire"},
        {"", std::nullopt, "/xdg", "/home/p", "/xdg/splitfire"},
        {"", std::nullopt, "", "/home/p", "/home/p/.local/share/splitfire"},
        {"", std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/splitfire"},
        {"", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/splitfire"},
        {"", std::nullopt, std::nullopt, "", "./splitfire-data"},
        {"", std::nullopt, std::nullopt, std::nullopt, "./splitfire-data"},
        {"rel/dir", std::nullopt, std::nullopt, std::nullopt, "rel/dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cli=" + c.cli + " sf=" + c.splitfire.value_or("<unset>") +
                     " xdg=" + c.xdg.value_or("<unset>") + " home=" + c.home.value_or("<unset>"));
        const Env* values[] = {&c.splitfire, &c.xdg, &c.home};
        for (size_t i = 0; i < 3; ++i) {
            if (*values[i])
                ::setenv(kVariables[i], (*values[i])->c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
        EXPECT_EQ(DataFolder::Resolve(c.cli), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace engine

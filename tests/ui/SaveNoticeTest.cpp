#include "ui/SaveNotice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

// The game on a store whose folder can be blocked: a file where the folder should be makes
// every save fail, even for root.
class SaveNoticeTest : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string pattern = (fs::temp_directory_path() / "splitfire-notice-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_file = std::make_unique<engine::PreferenceStore>(m_folder / "data" / "prefs.json");
        TestWorld().SetPreferences(m_file.get());
    }
    void TearDown() override {
        GameFixture::TearDown();
        m_file.reset();
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    void Block() {
        fs::remove_all(m_folder / "data");
        std::ofstream(m_folder / "data") << "not a folder";
    }
    void Unblock() { fs::remove(m_folder / "data"); }
    // A level's end: its save is written off the frame, then the frame after shows the outcome.
    void EndALevel() {
        core::GameManager::Instance()->SaveAtLevelEnd("level won");
        m_file->FinishBackgroundSaves();
        Step(1);
    }
    ui::SaveNotice& Notice() { return *TestWorld().FindObjectOfType<ui::SaveNotice>(); }
    bool Shown() { return Notice().m_panel->ActiveSelf(); }
    int Count(const std::string& text) { return m_log.Count(text); }

    fs::path m_folder;
    std::unique_ptr<engine::PreferenceStore> m_file;
};

// The first failed save shows the notice with the reason in plain words and one log line; the
// saves at the next level ends fail as quietly; the first that succeeds takes it away.
TEST_F(SaveNoticeTest, AFailedSaveIsShownUntilASaveSucceedsAgain) {
    Boot();
    Step(2);
    EndALevel();
    EXPECT_FALSE(Shown()) << "saves that succeed say nothing";

    Block();
    EndALevel();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Notice().m_text->GetText(),
              "Progress cannot be saved:\nsomething else is in the way of its file.\n"
              "The game tries again at each level's end.");
    const std::string line =
        "Progress cannot be saved: something else is in the way of its file; the game tries "
        "again at each level's end.";
    EXPECT_EQ(Count(line), 1);
    EndALevel();
    EndALevel();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Count(line), 1) << "one line however many saves fail";

    Unblock();
    EndALevel();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Count("Progress is saved again."), 1);
}

}  // namespace

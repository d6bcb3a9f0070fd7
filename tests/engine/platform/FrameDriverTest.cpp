/*
 * Checks that the frame loop turns an exception from game code into an orderly quit. A component
 * throws on demand, from a chosen frame or from its quit callback, and it and a persistence hook
 * write to one shared list, whose order shows that the save runs after the quit callback. Each
 * test then checks the frame count, the failure flag and the log.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/FrameDriver.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

// AddComponent builds the component without arguments, so it reaches the running fixture's list
// through this pointer, set in SetUp before any component exists.
std::vector<std::string>* g_calls = nullptr;

// Throws from the frame it is told to, or from its quit callback.
class Faulty : public engine::Behaviour {
    ENGINE_COMPONENT(Faulty)
  public:
    int throwAtFrame = -1;
    bool throwOnQuit = false;
    void Update() override {
        // Compares before counting: with throwAtFrame at 5, the calls numbered 0 to 4 pass and the
        // sixth throws, leaving five finished frames. The default of -1 matches no frame, as the
        // count starts at 0.
        if (frames++ == throwAtFrame) throw std::runtime_error("a fault in Update");
    }
    void OnApplicationQuit() override {
        // Recorded before the throw, so the list shows the callback ran even when it fails.
        g_calls->push_back("quit");
        if (throwOnQuit) throw std::logic_error("a fault on quit");
    }
    int frames = 0;
};

class FrameDriverTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_calls = &calls;
        Eng().AddPersistenceHook([this] { calls.push_back("save"); });
    }
    Faulty& Make() {
        Faulty* f = nullptr;
        // The callback has to run before Load returns, since the pointer it fills is dereferenced
        // on the next line.
        Load([&] { f = TestWorld().Create("Faulty")->AddComponent<Faulty>(); });
        return *f;
    }
    std::vector<std::string> calls;
};

// A fault that escapes a frame, or the quit path itself, still reaches the save and is reported
// once, for the app to exit non-zero; nothing aborts.
TEST_F(FrameDriverTest, AnExceptionOutOfAFrameOrTheQuitPathStillSaves) {
    Faulty& faulty = Make();
    faulty.throwAtFrame = 5;
    engine::HeadlessPlatform platform;
    // The limit of 100 lies well past the fault, so a result of 5 shows that the exception ended
    // the run.
    engine::FrameDriver driver(Eng(), platform, nullptr, {100});
    EXPECT_EQ(driver.Run(), 5);
    EXPECT_TRUE(driver.Failed());
    EXPECT_EQ(calls, (std::vector<std::string>{"quit", "save"}));
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Error,
                               "A frame failed (a fault in Update); quitting through the quit "
                               "path."));
}

TEST_F(FrameDriverTest, AQuitCallbackThatThrowsStillLetsTheSaveRun) {
    Make().throwOnQuit = true;
    engine::HeadlessPlatform platform;
    // All three frames finish normally here, so the failure flag can come only from the quit
    // callback.
    engine::FrameDriver driver(Eng(), platform, nullptr, {3});
    EXPECT_EQ(driver.Run(), 3);
    EXPECT_TRUE(driver.Failed());
    EXPECT_EQ(calls, (std::vector<std::string>{"quit", "save"}));
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::Error, "The quit path failed (a fault on quit)."));
}

}  // namespace

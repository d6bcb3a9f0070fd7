#include "engine/threads/LaterWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/render/Sprite.h"

namespace {

using engine::BackgroundWork;
using engine::LaterWork;

TEST(LaterWork, RunsOnceWhoeverAsksAndWhenever) {
    std::atomic<int> runs{0};
    std::vector<std::shared_ptr<LaterWork>> works;
    for (int i = 0; i < 16; ++i)
        works.push_back(std::make_shared<LaterWork>([&runs] { ++runs; }));
    {
        BackgroundWork background(works, 2);
        // The caller takes some out of turn while the workers go through the list.
        std::vector<std::thread> askers;
        for (int t = 0; t < 3; ++t)
            askers.emplace_back([&works] {
                for (auto it = works.rbegin(); it != works.rend(); ++it)
                    (*it)->Finish();
            });
        for (std::thread& asker : askers)
            asker.join();
        background.FinishAll();
    }
    EXPECT_EQ(runs.load(), 16);
    for (const auto& work : works)
        EXPECT_TRUE(work->Done());
}

TEST(LaterWork, WorksLeftWhenTheWorkersStopAreDoneByWhoeverNeedsThem) {
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    std::vector<std::shared_ptr<LaterWork>> works;
    works.push_back(std::make_shared<LaterWork>([&] {
        while (!release.load())
            std::this_thread::yield();
        ++runs;
    }));
    for (int i = 0; i < 3; ++i)
        works.push_back(std::make_shared<LaterWork>([&runs] { ++runs; }));
    {
        BackgroundWork background(works, 1);
        release = true;
    }  // stops after the work it holds, or before it begins one
    for (const auto& work : works)
        work->Finish();
    EXPECT_EQ(runs.load(), 4);
}

// Quitting waits for a stop point, not for a whole song; the song is made whole if it is needed.
TEST(LaterWork, AWorkerStoppedInsideALongWorkLeavesItForWhoeverNeedsIt) {
    std::atomic<bool> begun{false};
    std::atomic<int> steps{0};
    auto work = std::make_shared<LaterWork>([&] {
        for (int i = 0; i < 200; ++i) {
            begun = true;
            LaterWork::StopPoint();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++steps;
        }
    });
    {
        BackgroundWork background({work}, 1);
        while (!begun)
            std::this_thread::yield();
    }
    EXPECT_FALSE(work->Done());
    EXPECT_LT(steps.load(), 200);
    steps = 0;
    work->Finish();  // off a worker the stop point does nothing
    EXPECT_TRUE(work->Done());
    EXPECT_EQ(steps.load(), 200);
}

TEST(LaterWork, APictureHasItsSizeAtOnceAndACopyIsWhole) {
    const std::shared_ptr<const engine::Image> later = engine::Image::Later(3, 2, [] {
        engine::Image made(3, 2);
        made.At(2, 1) = engine::PackRGBA(9, 8, 7, 255);
        return made;
    });
    EXPECT_EQ(later->width, 3);
    EXPECT_EQ(later->height, 2);
    EXPECT_FALSE(later->Ready());
    const engine::Image copy = *later;  // nobody painted it yet: the copy does
    EXPECT_TRUE(later->Ready());
    EXPECT_EQ(copy.At(2, 1), engine::PackRGBA(9, 8, 7, 255));
    EXPECT_EQ(copy.Work(), nullptr);
    EXPECT_TRUE(copy.pixels == later->pixels);
}

}  // namespace

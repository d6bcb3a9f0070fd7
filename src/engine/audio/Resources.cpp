#include "engine/audio/Resources.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/threads/Threads.h"

namespace engine {

namespace {

// Each worker holds a clip in the making (a song's float samples and its notes, several MB) and
// gets a malloc arena of its own that keeps those pages: more than two raise the peak memory by
// far more than they shorten the start, and a phone has few cores to run them on anyway.
constexpr unsigned kMaxWorkers = 2;

struct Entry {
    Resources::ClipGenerator generator;
    AudioClipRef clip;
};

// A world's generators and the clips made from them, the paths already warned about, and the
// workers making clips in the background (last, so that they stop before the clips they make
// go: with the world's services, after its objects).
struct Store : World::ServiceBase {
    std::map<std::string, Entry, std::less<>> entries;
    std::set<std::string, std::less<>> missing;
    std::vector<std::unique_ptr<BackgroundWork>> background;
};

Store& StoreOf(const World& world) {
    return world.Service<Store>();
}

// Every clip is kept packed: the form the mixer plays, in half the memory.
AudioClipRef Finish(std::string_view path, AudioClip clip) {
    clip.name = std::string(path);
    clip.Pack();
    return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace

void Resources::RegisterClip(World& world, std::string path, ClipGenerator generator) {
    Entry& entry = StoreOf(world).entries[std::move(path)];
    entry.generator = std::move(generator);
    entry.clip.reset();
}

bool Resources::HasClip(const World& world, std::string_view path) {
    const Store& store = StoreOf(world);
    return store.entries.find(path) != store.entries.end();
}

AudioClipRef Resources::LoadClip(World& world, std::string_view path) {
    Store& store = StoreOf(world);
    auto found = store.entries.find(path);
    if (found == store.entries.end() || !found->second.generator) {
        if (store.missing.emplace(path).second)
            Log::Warning("Resources: no clip at '" + std::string(path) + "'");
        return nullptr;
    }
    Entry& entry = found->second;
    if (!entry.clip) entry.clip = Finish(path, entry.generator());
    return entry.clip;
}

void Resources::Preload(World& world, const std::vector<std::string>& paths, unsigned threads) {
    Store& store = StoreOf(world);
    std::vector<std::pair<const std::string*, Entry*>> jobs;
    for (const std::string& path : paths) {
        auto found = store.entries.find(path);
        if (found != store.entries.end() && found->second.clip) found->second.clip->Finish();
        if (found == store.entries.end() || found->second.clip || !found->second.generator)
            continue;
        if (std::none_of(jobs.begin(), jobs.end(),
                         [&](const auto& job) { return job.second == &found->second; }))
            jobs.emplace_back(&found->first, &found->second);
    }
    if (jobs.empty()) return;
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
    if (!kHasThreads) threads = 1;
    threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));

    // Workers only run generators into their own result slots; the registry is written here,
    // after they have joined.
    std::vector<AudioClip> made(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1)) {
            made[i] = jobs[i].second->generator();
            // Packed at once, so no more than one clip per worker is ever held as floats.
            made[i].Pack();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    for (size_t i = 0; i < jobs.size(); ++i)
        jobs[i].second->clip = Finish(*jobs[i].first, std::move(made[i]));
}

void Resources::PreloadInBackground(World& world, const std::vector<std::string>& paths,
                                    unsigned threads) {
    Store& store = StoreOf(world);
    std::vector<std::shared_ptr<LaterWork>> works;
    for (const std::string& path : paths) {
        auto found = store.entries.find(path);
        if (found == store.entries.end() || found->second.clip || !found->second.generator)
            continue;
        Entry& entry = found->second;
        entry.clip = AudioClip::Later(path, AudioMixer::kSampleRate, entry.generator);
        works.push_back(entry.clip->Work());
    }
    if (works.empty()) return;
    // One worker by default: the first frame runs beside it, and a second arena of clips in
    // the making would raise the peak memory for music that is not needed yet.
    store.background.push_back(
        std::make_unique<BackgroundWork>(std::move(works), std::max(threads, 1u)));
}

}  // namespace engine

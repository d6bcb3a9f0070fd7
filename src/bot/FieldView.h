#pragma once

#include <cstdint>
#include <vector>

#include "bot/FieldGeometry.h"
#include "engine/math/Vec2.h"

#include "engine/object/Ref.h"

namespace engine {
class World;
}
namespace gameplay {
class CircleBlock;
class GameController;
class Gold;
}  // namespace gameplay

namespace bot {

// A block as the player sees it: where it is, how big, how it moves, the number on it.
struct BlockSighting {
    engine::Vec2 position{};
    engine::Vec2 velocity{};
    float radius = 0.4f;
    int points = 1;
    // Still sliding in at the edge: it drops once wholly on the field.
    bool entering = false;
    // Tells one block from another across frames.
    uint64_t id = 0;
};

// A coin on the field: falling, bouncing or lying on the floor.
struct CoinSighting {
    engine::Vec2 position{};
    engine::Vec2 velocity{};
};

// The field as the screen shows it this frame: the visible blocks, the coins, the shooter and the
// screen's edges. Read anew every frame into buffers kept from one frame to the next.
class FieldView {
  public:
    static constexpr size_t kMaxBlocks = 64;
    static constexpr size_t kMaxCoins = 64;

    // Whether the blocks seen in both of the last two reads moved in between.
    enum class Motion { Moved, Still, Unknown };

    FieldView();

    // Also moves the walls of `geometry` to the screen's edges. False when there is no shooter
    // to look at (the game scene is not up).
    bool Read(const engine::World& world, FieldGeometry& geometry);

    // Forgets everything seen, the last frame included; tests then set a field by hand.
    void Clear();
    void AddBlock(const BlockSighting& block);
    void AddCoin(const CoinSighting& coin);
    void SetShooterX(float x) { m_shooterX = x; }

    const std::vector<BlockSighting>& Blocks() const { return m_blocks; }
    const std::vector<CoinSighting>& Coins() const { return m_coins; }
    float ShooterX() const { return m_shooterX; }
    Motion LastMotion() const { return m_motion; }

  private:
    // What can bring a hidden sub-block or coin onto the field: a block breaking (it counts, and
    // releases what it held), or a new level's pools. Frames the view was not read in may hide
    // either, so a read that does not follow the last one's frame looks at the pools anew.
    struct PoolState {
        uint64_t frame = 0;
        const void* controller = nullptr;
        const void* subBlocks = nullptr;
        size_t subBlockCount = 0;
        const void* coins = nullptr;
        size_t coinCount = 0;
        int destroyed = -1;
        int total = -1;
        bool operator==(const PoolState&) const = default;
    };

    Motion CompareWithPrevious() const;
    void FindShown(const gameplay::GameController& controller, uint64_t frame);
    float ShownRadius(const gameplay::CircleBlock& block) const;
    void SeeBlock(const gameplay::CircleBlock& block);

    // The field is read from the game controller's pools of blocks and coins, not by a scan of
    // every object in the world; the scratch lists sort what is found into creation order (the
    // coins into the order their level hid them).
    engine::Ref<gameplay::GameController> m_controller;
    std::vector<const gameplay::CircleBlock*> m_foundBlocks;
    std::vector<const gameplay::Gold*> m_foundCoins;
    // Dozens of sub-blocks wait hidden in the blocks: while nothing broke, only the sub-blocks
    // and coins shown at the last read (their places in the lists) are looked at again.
    PoolState m_poolState;
    std::vector<uint32_t> m_shownSubBlocks;
    std::vector<uint32_t> m_shownCoins;
    float m_wall = 0.0f;

    std::vector<BlockSighting> m_blocks;
    std::vector<BlockSighting> m_previous;
    std::vector<CoinSighting> m_coins;
    float m_shooterX = 0.0f;
    Motion m_motion = Motion::Unknown;
};

}  // namespace bot

#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class World;
}

namespace bot {

// How the bot spends its gold on the main screen, reading only what the screen shows (the
// buttons a finger can reach, the prices and values written on them, the gold and level on the
// main screen) and acting only by taps. Each visit to the main screen it buys, again and again,
// the affordable upgrade that adds the most for its price, each as a share of what it is now:
// power by the damage a second it adds; fire speed by the damage a second at the next fire speed
// that fires harder, against the price of the whole way there (past 60, one volley a frame, the
// next gain is the third cannon at 70; past 70 there is none); the multiplier by the coins it
// adds to the next ten levels. What adds nothing is not bought. Cosmetics add nothing to play:
// only on a visit after a win does it first open a shop (cannons and backgrounds in turn) and
// buy the cheapest new item there it can afford (the free start aside), which also puts it to
// use.
class Shopper {
  public:
    // What the gold went on, as the prices read when the taps were made.
    struct Spending {
        long long fireSpeed = 0;
        long long power = 0;
        long long multiplier = 0;
        long long cannons = 0;
        long long backgrounds = 0;
    };
    // The game runs its volleys at most once a frame, at this many frames a second.
    static constexpr int kFramesPerSecond = 60;
    // Damage a second for a fire speed and a bullet power, as the cannon fires them.
    static double DamagePerSecond(int fireSpeed, double power);
    // The mean number of coins a block with coins drops at a multiplier and a (zero-based) level.
    static double CoinsPerBlock(double multiplier, int level);
    // What one more fire speed is worth at `price`: the share of damage a second gained at the
    // next fire speed that fires harder, for each gold of all the purchases up to it.
    static double FireSpeedWorth(int fireSpeed, double power, long long price);
    // The share of coins one more multiplier step adds, over the next levels.
    static double MultiplierGain(double multiplier, int level);
    static constexpr int kFireSpeedLookahead = 12;       // far enough to reach 70 from 60
    static constexpr double kFireSpeedPriceRate = 1.15;  // the fire speed price list's growth
    static constexpr int kMultiplierHorizon = 30;        // levels

    struct Action {
        enum class Kind { Tap, Wait, Done };
        Kind kind = Kind::Done;
        engine::Vec2 at{};  // screen pixels, for a tap
    };

    // The main screen has come back (or the app has started), after a won level or not:
    // shopping begins again.
    void NewVisit(bool afterWin = false);
    // What to do this frame: tap somewhere, wait (a menu is moving), or nothing more to buy.
    Action Next(const engine::World& world);
    // Taps on a price: upgrades, cannons and backgrounds.
    int Purchases() const { return m_purchases; }
    const Spending& Spent() const { return m_spent; }

  private:
    enum class Step { Start, OpenShop, PickItem, CloseShop, Upgrades, Done };

    Action Tap(engine::Vec2 at);
    Action Wait(const engine::World& world);

    Step m_step = Step::Start;
    bool m_afterWin = false;
    int m_winVisits = 0;
    bool m_cannons = true;  // which shop this visit opens
    int m_waited = 0;
    int m_purchases = 0;
    Spending m_spent;
};

}  // namespace bot

#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class World;
}

namespace bot {

// How the bot spends its gold on the main screen, reading only what the screen shows (the
// buttons a finger can reach, the prices written on them, the gold on the main screen) and acting
// only by taps. Each visit to the main screen it buys the cheapest upgrade it can afford, again
// and again; every other visit it first opens a shop (cannons and backgrounds in turn) and buys
// the cheapest new item there it can afford (the free start aside), which also puts it to use.
class Shopper {
  public:
    struct Action {
        enum class Kind { Tap, Wait, Done };
        Kind kind = Kind::Done;
        engine::Vec2 at{};  // screen pixels, for a tap
    };

    // The main screen has come back (or the app has started): shopping begins again.
    void NewVisit();
    // What to do this frame: tap somewhere, wait (a menu is moving), or nothing more to buy.
    Action Next(const engine::World& world);
    // Taps on a price: upgrades, cannons and backgrounds.
    int Purchases() const { return m_purchases; }

  private:
    enum class Step { Start, OpenShop, PickItem, CloseShop, Upgrades, Done };

    Action Tap(engine::Vec2 at);
    Action Wait(const engine::World& world);

    Step m_step = Step::Start;
    int m_visits = 0;
    bool m_cannons = true;  // which shop this visit opens
    int m_waited = 0;
    int m_purchases = 0;
};

}  // namespace bot

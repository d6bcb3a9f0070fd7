#pragma once

#include "engine/scene/Behaviour.h"

namespace ui {

// The overlay that ends every level: results, second chance, dismissal.
class EndLevelPanel : public engine::Behaviour {
    ENGINE_COMPONENT(EndLevelPanel)
  public:
    bool IsLevelSucceeded() const { return m_isLevelSucceeded; }
    void SetIsLevelSucceeded(bool succeeded) { m_isLevelSucceeded = succeeded; }
    void SetCoinValue(int value) { m_coinValue = value; }
    void SetScoreValue(int value) { m_scoreValue = value; }
    void SetLevelValue(int value) { m_levelValue = value; }
    int CoinValue() const { return m_coinValue; }
    int ScoreValue() const { return m_scoreValue; }
    int LevelValue() const { return m_levelValue; }

  private:
    bool m_isLevelSucceeded = false;
    int m_coinValue = 0;
    int m_scoreValue = 0;
    int m_levelValue = 0;
};

}  // namespace ui

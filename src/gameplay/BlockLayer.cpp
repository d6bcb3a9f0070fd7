/*
 * Switches the boundary colliders and the occupied flag together. Empty references are skipped,
 * and the flag changes even without boundaries.
 */
#include "gameplay/BlockLayer.h"

#include "engine/physics/BoxCollider2D.h"

namespace gameplay {

void BlockLayer::ActivateLayer() {
    for (auto& collider : m_boundaries)
        if (collider) collider->SetEnabled(true);
    m_isOccupied = true;
}

void BlockLayer::DeactivateLayer() {
    for (auto& collider : m_boundaries)
        if (collider) collider->SetEnabled(false);
    m_isOccupied = false;
}

}  // namespace gameplay

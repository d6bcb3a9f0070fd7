/*
 * Clears the flag that Shooter's pool search and lane choice both test.
 */
#include "shooter/GemGainFX.h"

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"

namespace shooter {

void GemGainFX::SetBool() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetBool("Play", false);
}

}  // namespace shooter

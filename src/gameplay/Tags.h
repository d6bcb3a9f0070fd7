#pragma once

// The contact vocabulary: the tags (and the one name) by which the field's objects tell what
// touched them. The scenes give them out; the blocks, the shooter, the bullets and the bot read
// them.
namespace gameplay::tags {

inline constexpr const char* kBlock = "Block";
// A block that a bullet found already at zero points.
inline constexpr const char* kDestroyedBlock = "DestroyedBlock";
inline constexpr const char* kGold = "Gold";
inline constexpr const char* kGround = "Ground";
inline constexpr const char* kWall = "Wall";
// Not a tag: the name of the strip above the field where bullets end.
inline constexpr const char* kBulletDestroyer = "BulletDestroyer";

}  // namespace gameplay::tags

// Hit tests that projectiles run on themselves during the projectile pass.
#pragma once

// A burning square: its centre, half size, what it costs whoever it burns,
// and the direction a KnockAlong burn throws an enemy.
struct FlameBox {
    float x = 0, y = 0, size = 0;
    float damage = 0;
    int direction = 0;
};

// A fire against the hero and the enemies under the corners of its box. The
// hero first: an enemy is burnt only when no corner is on him, and then only
// the first live one in corner order (top-left, top-right, bottom-left,
// bottom-right). KnockAlong 1 throws the enemy along the box's direction,
// anything else back against its own walking direction.
void CheckFlameCollision(const FlameBox& Box, int KnockAlong);

// The same for the candle flame in Projectiles slot Index.
void CheckFlameCollision(int Index, int KnockAlong);

// A shot in Projectiles slot Index against whatever lies under its centre.
// The slot may be freed by the call.
void CheckProjectileHit(int Index);

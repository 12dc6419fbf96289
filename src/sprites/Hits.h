// Hit tests that projectiles run on themselves during the projectile pass.
#pragma once

// The candle flame in Projectiles slot Index against the hero and the enemies
// under the corners of its box. KnockAlong 1 throws an enemy along the
// flame's direction, anything else back against its own walking direction.
void CheckFlameCollision(int Index, int KnockAlong);

// A shot in Projectiles slot Index against whatever lies under its centre.
// The slot may be freed by the call.
void CheckProjectileHit(int Index);

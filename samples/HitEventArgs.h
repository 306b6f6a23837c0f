#pragma once
// What a hit event tells its listeners.
struct HitEventArgs {
    float damage;
    bool IsDead;
    HitEventArgs(float damage_, bool isDead) : damage(damage_), IsDead(isDead) {}
};

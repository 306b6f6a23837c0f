#pragma once
// The lamps of the circuit topics glow through the "_EMISSION" keyword of their renderer's own material.
#include "platform/render/render.h"

/// Enables or disables "_EMISSION" on `renderer`'s own material instance (made on first access); nothing
/// without a renderer or material.
void SetEmission(platform::Renderer* renderer, bool on);

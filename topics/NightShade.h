#pragma once
// The day-and-night drivers log the shade they compute and write it to their renderer's own material.
#include "platform/render/render.h"

/// Logs `shade` and sets "Vector1_4385052A" of `renderer`'s own material instance to it.
void WriteNightShade(platform::Renderer* renderer, float shade);

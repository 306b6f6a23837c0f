#pragma once
// Generates a 128 x 128 pattern texture for its object's renderer at start: green where the bitwise AND of the
// pixel's x and y is 0 (a Sierpinski triangle with its right angle at pixel (0, 0)), red elsewhere.
#include "platform/engine/core.h"

class Texturedraw : public platform::Behaviour {
public:
    /// The texture is never released: it lives until the run ends.
    void Start() override;
};

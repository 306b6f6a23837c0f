#pragma once
// Rendering, as the components see it: textures, materials, renderers and particle systems.
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

/*
 * Checks that a bounding box grows to enclose another, with centre and extents agreeing with the
 * corners.
 */
#include "platform/math/geometry.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(BoundsTest, EncapsulateTakesTheSmallerMinimaAndTheLargerMaxima) {
    Bounds a;
    a.SetMinMax(Vector3(-1, 0, 2), Vector3(1, 4, 3));
    EXPECT_EQ(a.center, Vector3(0, 2, 2.5f));
    EXPECT_EQ(a.extents, Vector3(1, 2, 0.5f));
    Bounds b(Vector3(5, 1, 0), Vector3(2, 2, 2));  // 4..6, 0..2, -1..1
    // On z the boxes span 2..3 and -1..1, so the result spans -1..3, though they don't touch.
    a.Encapsulate(b);
    EXPECT_EQ(a.min(), Vector3(-1, 0, -1));
    EXPECT_EQ(a.max(), Vector3(6, 4, 3));
    Bounds inside(Vector3(0, 2, 0), Vector3(1, 1, 1));
    a.Encapsulate(inside);
    EXPECT_EQ(a.min(), Vector3(-1, 0, -1)) << "a box inside changes nothing";
    EXPECT_EQ(a.max(), Vector3(6, 4, 3));
}

}  // namespace

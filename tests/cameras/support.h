#pragma once
// Helpers of the camera tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/engine/engine.h"

namespace testing_support {

inline void expectNear(platform::Vector3 actual, platform::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A registered field of an object as the content dumps show it (private run-time state included).
inline platform::Json reflected(const platform::Object* object, std::string_view field) {
    const platform::FieldInfo* info = object->type().findField(field);
    if (!info) {
        ADD_FAILURE() << "no field " << field;
        return {};
    }
    return info->get(static_cast<const void*>(object));
}

}  // namespace testing_support

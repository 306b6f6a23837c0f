#pragma once
// Setting a component's stored fields as the content loader does, private ones included.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"

namespace testing_support {

/// Reads `value` into the stored field `name` of `object` (plain values only: no references).
inline void setStored(platform::Object* object, std::string_view name, const platform::Json& value) {
    struct Plain final : platform::ReadContext {
        platform::Object* resolve(const platform::Json&, const platform::TypeInfo&) override {
            fail("references are not set here");
        }
        [[noreturn]] void fail(const std::string& what) override { throw std::invalid_argument(what); }
    } context;
    const platform::FieldInfo* field = object->type().findField(name);
    ASSERT_NE(field, nullptr) << "no field " << name;
    ASSERT_TRUE(field->stored) << name << " is not content";
    field->read(object, value, context);
}

}  // namespace testing_support

// SPDX-License-Identifier: MIT
#include "engine/core/Value.h"

#include <sstream>

#include "engine/core/SceneObject.h"

namespace md {

// Wraps scene objects as arguments and words an argument's kind and value for the error that
// Value::As throws.
Value::Value(SceneObject* o) : v_(Ref<SceneObject>(o)) {}

std::string Value::Describe() const {
    if (isNone()) return "nothing";
    if (isBool()) return std::get<bool>(v_) ? "true" : "false";
    if (isNumber()) {
        std::ostringstream s;
        s << std::get<double>(v_);
        return "the number " + s.str();
    }
    if (isString()) return "the text \"" + std::get<std::string>(v_) + "\"";
    if (isObject()) {
        SceneObject* o = std::get<Ref<SceneObject>>(v_).get();
        // A Ref can hold null, so being of the object kind does not prove there is a name to read.
        return o ? "the object \"" + o->name() + "\"" : "a missing object";
    }
    return "a value of another kind";
}

}  // namespace md

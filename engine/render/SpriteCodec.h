// SPDX-License-Identifier: MIT
#pragma once
// Pictures in scene files: a field of type SpriteRef is written as the picture's name in the
// sprite library ("panel") or null for none.

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

namespace md {

template <>
struct Codec<SpriteRef> {
    static void Read(const nlohmann::json& j, SpriteRef& out, const LoadContext& ctx);
    static void Copy(const SpriteRef& from, SpriteRef& to, const CopyMap&) { to = from; }
};

}  // namespace md

// SPDX-License-Identifier: MIT
#include "engine/render/SpriteCodec.h"

#include "engine/render/SpriteLibrary.h"

namespace md {

void Codec<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("a picture name (\"apple\", \"panel\", ...) or null");
    const std::string name = j.get<std::string>();
    // Find makes the sprite without painting it, so loading a scene costs no drawing. An unknown
    // name is reported here, at load, instead of showing as an empty picture later.
    SpriteRef found = SpriteLibrary::Find(name);
    if (!found) ctx.Fail("a picture name from the sprite library, but there is no picture \"" + name + "\"");
    out = std::move(found);
}

}  // namespace md

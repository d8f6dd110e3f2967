// SPDX-License-Identifier: MIT
#include "engine/render/Material.h"

#include "engine/render/SpriteLibrary.h"

namespace md {

void Codec<MaterialRef>::Read(const nlohmann::json& j, MaterialRef& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_object()) ctx.Fail("a material {\"name\", \"shader\", \"texture\", \"color\"} or null");
    // Filled aside and moved to `out` only after the last key, so an error thrown on the way
    // leaves `out` as it was. Keys that are absent keep the defaults of Material.
    auto material = std::make_shared<Material>();
    for (const auto& [key, value] : j.items()) {
        const LoadContext at = ctx.At(key);
        if (key == "name") Codec<std::string>::Read(value, material->name, at);
        else if (key == "shader") Codec<std::string>::Read(value, material->shader, at);
        else if (key == "color") Codec<Drawn<Color>>::Read(value, material->color, at);
        else if (key == "texture") {
            SpriteRef picture;
            // The type is tested first, so the string is read only from a string; a wrong type and
            // an unknown picture name share one error.
            if (!value.is_string() || !(picture = SpriteLibrary::Find(value.get<std::string>())))
                at.Fail("the name of a picture whose texture the material uses");
            material->mainTexture = picture->frame().texture;
        } else {
            // An unknown key is an error, so a misspelt one does not pass unnoticed.
            at.Fail("one of the material keys \"name\", \"shader\", \"texture\", \"color\"");
        }
    }
    out = std::move(material);
}

}  // namespace md

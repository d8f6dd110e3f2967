// SPDX-License-Identifier: MIT
#pragma once
// How a mesh is painted: its texture, a tint and the name of the shader it asks for (every shader
// draws the same here: texture times vertex colour times tint, blended over what lies below).
// Materials are shared: renderers hold the same object, so a change shows on all of them.
//
// In scene files: {"name": ..., "shader": ..., "texture": PICTURE NAME (its whole texture), "color": ...}.

#include <memory>
#include <string>

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

namespace md {

struct Material {
    std::string name;
    std::string shader = "Sprites/Default";
    Drawn<std::shared_ptr<Texture>> mainTexture;
    Drawn<Color> color = Color::White();
};

using MaterialRef = std::shared_ptr<Material>;

template <>
struct Codec<MaterialRef> {
    static void Read(const nlohmann::json& j, MaterialRef& out, const LoadContext& ctx);
    static void Copy(const MaterialRef& from, MaterialRef& to, const CopyMap&) { to = from; }
};

}  // namespace md

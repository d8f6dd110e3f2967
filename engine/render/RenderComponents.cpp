// SPDX-License-Identifier: MIT
#include "engine/render/RenderComponents.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpritePiece.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Trail.h"

namespace md {

// Hands the shared registry the drawing component types under fixed names and gives Codec<Color> a
// lookup into the palette, with a static flag that turns later calls into no-ops.
void RegisterRenderComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::Get();
    r.Register<Camera>("Camera");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<MeshFilter>("MeshFilter");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<SpritePiece>("SpritePiece");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<Trail>("Trail");
    // The lambda captures nothing, so the hook stays valid after this function returns.
    Codec<Color>::namedColors = [](std::string_view name) { return PaletteColor(name); };
}

}  // namespace md

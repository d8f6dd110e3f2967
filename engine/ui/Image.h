// SPDX-License-Identifier: MIT
#pragma once
// A picture on the canvas: a sprite of the library (or a plain rectangle without one) tinted by
// its colour. Simple pictures stretch over the rectangle, sliced ones keep their nine-slice
// borders, filled ones show only `fillAmount` of themselves (bars, clocks). A bar filled sideways
// or upwards keeps its sprite's borders, so its rounded start stays round.

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/core/EnumCodec.h"
#include "engine/ui/Graphic.h"

namespace md {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts: horizontal fills start at the left unless this is Right, vertical ones
    // at the bottom unless this is Top; radial fills start at the named side.
    enum class FillOrigin { Bottom, Right, Top, Left };

    Drawn<SpriteRef> sprite;
    Drawn<Type> imageType = Type::Simple;  // "imageType" in scene files: "type" names the component there
    Drawn<FillMethod> fillMethod = FillMethod::Horizontal;
    Drawn<FillOrigin> fillOrigin = FillOrigin::Bottom;
    Drawn<bool> fillClockwise = true;
    Drawn<float> fillAmount = 1;
    Drawn<bool> preserveAspect = false;

    static void Describe(TypeInfo<Image>& t);
    void BuildMesh(UiMesh& out, float pixelsPerUnit) override;
    void DumpState(nlohmann::json& out) const override;
};

inline constexpr std::pair<std::string_view, Image::Type> kImageTypeNames[] = {
    {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced}, {"Filled", Image::Type::Filled}};
inline constexpr std::pair<std::string_view, Image::FillMethod> kFillMethodNames[] = {
    {"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical},
    {"Radial360", Image::FillMethod::Radial360}};
inline constexpr std::pair<std::string_view, Image::FillOrigin> kFillOriginNames[] = {
    {"Bottom", Image::FillOrigin::Bottom}, {"Right", Image::FillOrigin::Right}, {"Top", Image::FillOrigin::Top},
    {"Left", Image::FillOrigin::Left}};

template <>
struct Codec<Image::Type> : NamedEnumCodec<Image::Type, kImageTypeNames> {};
template <>
struct Codec<Image::FillMethod> : NamedEnumCodec<Image::FillMethod, kFillMethodNames> {};
template <>
struct Codec<Image::FillOrigin> : NamedEnumCodec<Image::FillOrigin, kFillOriginNames> {};

}  // namespace md

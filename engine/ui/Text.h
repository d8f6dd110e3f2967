// SPDX-License-Identifier: MIT
#pragma once
// A text label: the game's reading font, sized in canvas units, broken at "\n" and wrapped inside
// its rectangle, placed by its alignment. The rasterised letters are kept as a texture until the
// text, its size, its colour or its rectangle change. `text` is English, as the scene or the code
// writes it; the label shows its translation in the language in use.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace md {

class Text : public Graphic {
public:
    Drawn<std::string> text;
    Drawn<int> fontSize = 32;
    Drawn<bool> bold = false;
    Drawn<Alignment> alignment = Alignment::UpperLeft;
    Drawn<bool> wordWrap = true;
    // Chooses the largest size from bestFitMinSize to bestFitMaxSize that fits the rectangle.
    Drawn<bool> bestFit = false;
    Drawn<int> bestFitMinSize = 10;
    Drawn<int> bestFitMaxSize = 60;
    // Keeps fontSize while the text fits the rectangle's width without wrapping onto more lines
    // than its own line breaks make (or fits its height); else shrinks, down to bestFitMinSize.
    // For labels whose one line of the tall reading font stands over their box by design, and
    // whose translations may be longer.
    Drawn<bool> shrinkToFit = false;
    // Readability over pictures: an outline around the letters and a drop shadow, in canvas
    // units; zero leaves them out. The shadow's distance points right and up, like positions.
    Drawn<float> outlineWidth = 0;
    Drawn<Color> outlineColor = Color::Black();
    Drawn<Vec2> shadowDistance = Vec2{0, 0};
    Drawn<Color> shadowColor = Color{0, 0, 0, 0.35f};

    Text();
    static void Describe(TypeInfo<Text>& t);
    void BuildMesh(UiMesh& out, float pixelsPerUnit) override;
    void DumpState(nlohmann::json& out) const override;

    // The font size in canvas units used at the last drawing (best fit may have changed it).
    int shownFontSize() const { return shownFontSize_; }
    // What the label shows: the translation of `text`, or `text` itself when it has none.
    const std::string& shownText() const;
    // Where the letters were last drawn, in the rectangle's units (left, bottom, right, top);
    // none before the first drawing or when nothing shows.
    std::optional<std::pair<Vec2, Vec2>> drawnLetters() const { return drawnLetters_; }

private:
    struct Key {
        std::string text;
        int pixelSize = 0, wrapPx = 0, outlinePx = 0, shadowX = 0, shadowY = 0;
        bool bold = false;
        Color color, outlineColor, shadowColor;
        int align = 0;
        bool operator==(const Key&) const = default;
    };
    // What the best size depends on: it is searched again only when one of these changes.
    struct FitKey {
        std::string text;
        Vec2 rectSize;
        float pixelsPerUnit = 0;
        int minSize = 0, maxSize = 0;
        bool bold = false, wordWrap = false, shrinking = false;
        bool operator==(const FitKey&) const = default;
    };
    int FittingFontSize(const std::string& shown, float pixelsPerUnit, Vec2 rectSize);

    // The translation of `translatedFrom_` in the language of `translatedIn_`.
    mutable std::string translated_, translatedFrom_;
    mutable unsigned translatedIn_ = 0;
    mutable bool hasTranslation_ = false;
    std::optional<std::pair<Vec2, Vec2>> drawnLetters_;
    std::optional<Key> cachedKey_;  // what the texture shows (none: nothing rasterised yet)
    FitKey fitKey_;
    int fitSize_ = 0;
    std::shared_ptr<Texture> texture_;
    int shownFontSize_ = 0;
};

}  // namespace md

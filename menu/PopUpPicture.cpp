// SPDX-License-Identifier: MIT
#include "menu/PopUpPicture.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace md::PopUpPicture {

namespace {

// Fills in a popup's mascot and score by finding its parts at fixed paths, setting their content
// and then switching them on. ShowEnding combines the two for one popup.
SceneObject& Part(SceneObject& popup, std::string_view part) {
    return popup.transform().Require("AnimationHolder/Body/" + std::string(part)).gameObject();
}

void ShowPicture(SceneObject& popup, SceneObject& mascot, std::string_view sprite) {
    // Looked up before the mascot is touched, so an unknown name throws and leaves the popup as it
    // was.
    SpriteRef picture = SpriteLibrary::Find(sprite);
    if (!picture) throw SceneError("the popup \"" + popup.path() + "\" was given the unknown picture \"" + std::string(sprite) + "\"");
    mascot.Require<Image>().sprite = std::move(picture);
    mascot.SetActive(true);
}

}  // namespace

void SetMascot(SceneObject& popup, std::string_view sprite) { ShowPicture(popup, Part(popup, "Mascot"), sprite); }

void SetWinScreenMascot(SceneObject& winHolder, std::string_view sprite) {
    // The win screen keeps its mascot directly under AnimationHolder, with no Body between, so
    // Part does not fit.
    ShowPicture(winHolder, winHolder.transform().Require("AnimationHolder/Mascot").gameObject(), sprite);
}

void ShowScore(SceneObject& popup, int score) {
    SceneObject& badge = Part(popup, "ScoreBadge");
    badge.transform().Require("Score").gameObject().Require<Text>().text = std::to_string(score);
    badge.SetActive(true);
}

void ShowEnding(SceneObject& popup, std::string_view sprite, int score) {
    // An unknown picture throws here, before the score badge is changed or shown.
    SetMascot(popup, sprite);
    ShowScore(popup, score);
}

}  // namespace md::PopUpPicture

// SPDX-License-Identifier: MIT
#pragma once
// Reads a panel's words aloud while it shows: from its second frame on (once its animations have
// put its parts where they show), and again when its words change;
// the voice stops when the panel goes (closed to nothing, switched off or unloaded). Every popup
// (a Menu) does this by itself; other panels a child acts on (the win screen, the daily reward)
// carry a SpeakWhenShown.

#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace md {

// The words a child sees on the panel: its active texts in order, button labels and bare figures
// left out, each
// ending in a stop so that the voice pauses between them. With `only`, just the texts of those
// object names.
std::string WordsOf(const SceneObject& panel, const std::vector<std::string>& only = {});

class ShownWords {
public:
    // Once a frame while the panel is active.
    void Follow(const SceneObject& panel, const std::vector<std::string>& only = {});
    // The panel went: stops its words if they are still being said.
    void Gone();

private:
    void StopSaying();
    std::string spoken_;
    bool settled_ = false;  // the panel has shown for a frame, so its animations are in place
};

class SpeakWhenShown : public Component {
public:
    // Names of the text objects to read (a panel full of small labels); empty reads them all.
    std::vector<std::string> only;

    static void Describe(TypeInfo<SpeakWhenShown>& t);
    void LateUpdate() override { words_.Follow(gameObject(), only); }
    void OnDisable() override { words_.Gone(); }

private:
    ShownWords words_;
};

}  // namespace md

// SPDX-License-Identifier: MIT
#include "engine/render/Sprite.h"

namespace md {

const SpriteFrame& Sprite::FrameFor(float shownPixels) const {
    if (!larger_ || shownPixels <= static_cast<float>(basePixels_)) return frame();
    size_t size = 0;
    while (size + 1 < kLargerPixels.size() && static_cast<float>(kLargerPixels[size]) < shownPixels) ++size;
    std::lock_guard lock(paintingLarger_);
    if (!largerPainted_[size]) {
        largerFrames_[size] = larger_(kLargerPixels[size]);
        largerPainted_[size] = true;
    }
    // A size that could not be painted shows the picture as it is.
    return largerFrames_[size].texture ? largerFrames_[size] : frame();
}

}  // namespace md

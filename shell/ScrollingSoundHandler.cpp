// SPDX-License-Identifier: MIT
#include "shell/ScrollingSoundHandler.h"

#include "engine/core/Log.h"
#include "shell/SoundManager.h"

namespace md {

// Starts the basket drag sound when a drag begins and stops it when the drag ends, both through
// the shared SoundManager.
void ScrollingSoundHandler::OnBeginDrag(const PointerEvent&) {
    Log::Info("Play swiping sound");
    SoundManager::Instance().Play_BasketDrag();
}

void ScrollingSoundHandler::OnEndDrag(const PointerEvent&) {
    SoundManager::Instance().Stop_BasketDrag();
    Log::Info("Stop swiping sound");
}

}  // namespace md

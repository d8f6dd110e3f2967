// SPDX-License-Identifier: MIT
#pragma once
// How the voice says an English text that is written with a slip ("Your score is to low"): the
// screen keeps the text as written, the voice reads it right. A short table of written and
// spoken forms, applied to the English words just before they are spoken; any other text (a
// translation among them) passes through as it is.

#include <string>

namespace md {

// The phrase with every written form of the table replaced by its spoken form.
std::string SpokenForm(std::string phrase);

}  // namespace md

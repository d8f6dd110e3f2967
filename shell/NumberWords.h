// SPDX-License-Identifier: MIT
#pragma once
// Whole numbers from 0 to 99 written in words, as each of the game's languages writes them (the
// parental gate asks a grown-up to type one): "forty-two", "zweiundvierzig", "quarante-deux".
//   NumberInWords(42, "nl");  // "tweeënveertig"

#include <string>

namespace md {

// `language` is a catalogue's code ("de", "pt_BR", "sr@latin"); one the table does not know is
// written in English. Throws std::out_of_range outside 0..99.
std::string NumberInWords(int number, const std::string& language);

}  // namespace md

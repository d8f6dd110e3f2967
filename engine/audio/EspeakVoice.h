// SPDX-License-Identifier: MIT
#pragma once
// espeak-ng's voices (EspeakVoice.cpp), the same in the window and in the browser; where the
// library's data lives is each platform's to say (VoicesDesktop.cpp, VoicesBrowser.cpp).

#include <string>

namespace md {

// The library's name of the voice of a language as the catalogues name it: "pt_BR" is "pt-br".
std::string EspeakVoiceName(std::string language);
// The folder holding the library's espeak-ng-data; null: where the library itself looks.
const char* EspeakDataFolder();

}  // namespace md

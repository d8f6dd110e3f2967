// SPDX-License-Identifier: MIT
#pragma once
// The voice that reads the game's words to a child who cannot read yet. It has its own switch and
// volume in the preferences, beside the sound switch "AudioOn":
//   "VoiceOn"      1 (the default) speaks, 0 keeps quiet;
//   "VoiceVolume"  0..100, the default 100.
// With the sound off nothing is spoken, whatever "VoiceOn" says.

#include <string>

namespace md {

inline constexpr const char* kVoiceOnKey = "VoiceOn";
inline constexpr const char* kVoiceVolumeKey = "VoiceVolume";

// Whether words may be spoken now.
bool VoiceAllowed();
// The voice's volume, 0..1.
float VoiceVolume();
// Says the phrase (in its spoken form, shell/SpokenForms.h) when the voice is allowed, replacing
// what was being said.
void SayToChild(const std::string& phrase);

}  // namespace md

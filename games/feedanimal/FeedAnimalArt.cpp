// SPDX-License-Identifier: MIT
#include "games/feedanimal/FeedAnimalArt.h"

#include "engine/audio/SoundRecipes.h"
#include "engine/audio/SynthKit.h"
#include "engine/render/EmojiFont.h"

namespace md {

namespace {

using namespace synth;

// A soft "glub": a round note that dips and comes back up, with a little pop at its end.
Track PenguinGulp() {
    Track t;
    t.Add({.hz = 330, .endHz = 170, .seconds = 0.12f, .envelope = Pluck(0.11f)}, 0);
    t.Add({.hz = 200, .endHz = 420, .seconds = 0.1f, .gain = 0.8f, .envelope = Pluck(0.09f)}, 0.1f);
    t.Mix(Track::Of({.wave = Wave::Noise, .seconds = 0.02f, .gain = 0.25f, .envelope = Pluck(0.015f), .seed = 91}).LowPass(1800), 0.19f);
    return t.LowPass(4000).Normalize(-9);
}

// The belt moving one place: a low hum under a few soft clicks of its rollers.
Track BeltRoll() {
    Track t;
    t.Add({.wave = Wave::Triangle, .hz = 95, .endHz = 110, .seconds = 0.3f, .gain = 0.5f, .envelope = Swell(0.04f, 0.12f)}, 0);
    for (int i = 0; i < 3; ++i)
        t.Mix(Track::Of({.wave = Wave::Noise, .seconds = 0.015f, .gain = 0.35f, .envelope = Pluck(0.012f), .seed = 60u + static_cast<uint32_t>(i)})
                  .BandPass(1400, 0, 1.5f),
              0.05f + 0.09f * static_cast<float>(i));
    return t.LowPass(3000).Normalize(-16);
}

// The ice doors sliding apart.
Track IceGateOpen() { return Whoosh(0.7f, 500, 1800, 1.2f, 23).LowPass(5000).Normalize(-14); }

}  // namespace

void RegisterFeedAnimalArt() {
    RegisterEmoji("squid", 0x1F991);
    RegisterEmoji("crab", 0x1F980);
    RegisterEmoji("oyster", 0x1F9AA);
    RegisterSoundRecipe("PenguinGulp", PenguinGulp);
    RegisterSoundRecipe("BeltRoll", BeltRoll);
    RegisterSoundRecipe("IceGateOpen", IceGateOpen);
}

}  // namespace md

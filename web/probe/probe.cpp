// SPDX-License-Identifier: MIT
// Links every library the browser build needs and touches each once, so a broken wasm build of
// one of them shows here and not deep inside the game. Prints "probe ok" when all of them work.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <png.h>
#include <zlib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <flite/flite.h>
// Runs a small operation on one library after another, while check prints a line per result and
// counts the failures. main carries on after a failed check, so one run also reports on the later
// libraries; the count then picks the last line and the exit code. SDL and its renderer come first
// because the text test draws through them.
cst_voice* register_cmu_us_slt(const char* voxdir);
}

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++failures;
}

bool drawText(SDL_Renderer* renderer) {
  TTF_Font* font = TTF_OpenFont("/probe.ttf", 28);
  if (!font) return false;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Market Day", SDL_Color{40, 40, 120, 255});
  bool ok = text && text->w > 0 && text->h > 0;
  if (ok) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_Rect where{20, 20, text->w, text->h};
    SDL_SetRenderDrawColor(renderer, 250, 240, 200, 255);
    SDL_RenderClear(renderer);
    ok = texture && SDL_RenderCopy(renderer, texture, nullptr, &where) == 0;
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
  }
  // SDL_FreeSurface accepts null, so a failed text render can share this cleanup path.
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  return ok;
}

bool hasOggDecoder() {
  for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i)
    if (std::string(Mix_GetMusicDecoder(i)) == "OGG") return true;
  return false;
}

// Sixty steps of 1/60 s make one second of free fall from y=10 under gravity -10, with no ground
// to stop the ball. Box2D updates velocity before position, so it ends near 4.92 rather than
// exactly 5.
float dropBall() {
  b2World world(b2Vec2(0.0f, -10.0f));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(0.0f, 10.0f);
  b2Body* ball = world.CreateBody(&def);
  b2CircleShape shape;
  shape.m_radius = 0.5f;
  ball->CreateFixture(&shape, 1.0f);
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f, 8, 3);
  return ball->GetPosition().y;
}

int speakSamples() {
  flite_init();
  cst_voice* voice = register_cmu_us_slt(nullptr);
  if (!voice) return 0;
  cst_wave* wave = flite_text_to_wave("apple", voice);
  int samples = wave ? cst_wave_num_samples(wave) : 0;
  delete_wave(wave);
  return samples;
}

bool zlibRoundTrip() {
  const std::string text(1000, 'a');
  // compressBound gives the worst-case packed size, so compress cannot run out of room here.
  std::vector<Bytef> packed(compressBound(text.size()));
  // Goes in as the buffer's capacity and comes back as the bytes written; uncompress must get that
  // length, not the vector's size.
  uLongf packedSize = packed.size();
  if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size()) != Z_OK)
    return false;
  std::string back(text.size(), '\0');
  uLongf backSize = back.size();
  return uncompress(reinterpret_cast<Bytef*>(back.data()), &backSize, packed.data(), packedSize) == Z_OK &&
         back == text;
}

}  // namespace

int main(int, char**) {
  check(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0, std::string("SDL_Init ") + SDL_GetError());
  SDL_Window* window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320, 120, 0);
  check(window != nullptr, "window");
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_RendererInfo info{};
  if (renderer) SDL_GetRendererInfo(renderer, &info);
  check(renderer != nullptr, std::string("renderer ") + (renderer ? info.name : SDL_GetError()));
  check(TTF_Init() == 0, "TTF_Init");
  // The short circuit keeps a null renderer out of drawText and still reports the check as failed.
  check(renderer && drawText(renderer), "text drawn with SDL_ttf");

  // Mix_Init returns a mask of the formats that are ready, so only the Ogg bit is tested.
  check((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0, "SDL_mixer has Ogg Vorbis");
  check(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0, std::string("Mix_OpenAudio ") + Mix_GetError());
  check(hasOggDecoder(), "OGG music decoder");  // the list is only filled once audio is open

  const float y = dropBall();
  // The ball starts at 10, so a height below 9 shows that gravity and stepping both took effect.
  check(y < 9.0f, "Box2D ball fell to y=" + std::to_string(y));

  const int samples = speakSamples();
  check(samples > 1000, "flite said \"apple\" in " + std::to_string(samples) + " samples");

  check(zlibRoundTrip(), "zlib round trip");
  // Compares the version of the linked library with that of the header compiled against, so a
  // mismatched pair fails.
  check(std::string(png_get_libpng_ver(nullptr)) == PNG_LIBPNG_VER_STRING, std::string("libpng ") + PNG_LIBPNG_VER_STRING);
  check(nlohmann::json::parse(R"({"stars": 3})")["stars"] == 3, "nlohmann::json");

  std::puts(failures == 0 ? "probe ok" : "probe FAILED");
  std::fflush(stdout);
  return failures == 0 ? 0 : 1;
}

// SPDX-License-Identifier: MIT
#pragma once
// A simple particle emitter. Each cycle of `duration` seconds starts with a burst of
// `burstCount` particles and emits `rateOverTime` a second; it repeats when `loop` is set.
// Particles live in world space: they leave from the object's position (within `shapeRadius`)
// in a direction within `spread` degrees around `emitAngle`, fall with `gravityModifier` times
// gravity, and go over their life from the start size and colour to the end ones (by default the
// same size and a fade to transparent).
//
// The system advances with scaled time in Update; Simulate advances it by any time (a paused
// game can keep its sparkles moving with real time).

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace md {

class ParticleSystem : public WorldDrawable {
public:
    static constexpr float kGravity = 9.81f;

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    int burstCount = 0;
    float rateOverTime = 10;
    int maxParticles = 1000;
    float startLifetime = 1;
    float startSpeedMin = 1, startSpeedMax = 3;
    Drawn<float> startSize = 0.3f;
    Drawn<std::optional<float>> endSize;  // none: startSize
    Drawn<Color> startColor = Color::White();
    Drawn<std::optional<Color>> endColor;  // none: startColor fading to transparent
    float gravityModifier = 0;
    float emitAngle = 90;  // degrees, 0 along +x, 90 up
    float spread = 360;    // full width of the cone of directions, degrees
    float shapeRadius = 0;
    Drawn<SpriteRef> sprite;      // none: plain squares

    static void Describe(TypeInfo<ParticleSystem>& t);

    void Play(bool withChildren);
    void Play() { Play(true); }
    // Stops emitting; the particles already out live on.
    void Stop(bool withChildren);
    void Stop() { Stop(true); }
    // Removes every particle.
    void Clear(bool withChildren);
    void Clear() { Clear(true); }
    // Advances by `seconds` (in steps of at most 1/30 s). With `restart` the system first starts
    // over from an empty, playing state; without, it goes on from where it is.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    // Sends out `count` particles now, playing or not.
    void Emit(int count);

    // Playing: started and not stopped; a system that does not loop stops by itself once its
    // cycle is over and its last particle has gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || time_ < duration); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0, lifetime = 1, scale = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(WorldDraw& draw) override;
    // "isPlaying" and "particleCount".
    void DumpState(nlohmann::json& out) const override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void Advance(float seconds);
    void Forget();  // removes every particle of this system alone
    void Step(float dt);
    float RandomRange(float lo, float hi);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstDone_ = false;
    float time_ = 0;
    float toEmit_ = 0;  // fractions of particles carried from one step to the next
    std::optional<std::mt19937> random_;
};

}  // namespace md

// SPDX-License-Identifier: MIT
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteCodec.h"
#include "engine/render/SpriteRenderer.h"

namespace md {
namespace {

// Carries particles from emission through motion to drawing. Update and Simulate both go through
// Advance, which cuts the time into short steps; Step emits, moves and ages particles, drops the
// expired ones and then moves the cycle clock. Play, Stop, Clear and Simulate can reach the
// systems of child objects too, while the private helpers they call for each system touch that one
// alone. Emitting, moving and forgetting particles bump the change stamp.
constexpr float kMaxStep = 1.0f / 30.0f;

template <class V>
void OptionalField(TypeInfo<ParticleSystem>& t, const char* name, Drawn<std::optional<V>> ParticleSystem::*member) {
    // The value is read as a plain V, so a scene file gives endSize as a bare number; assigning it
    // is what makes the optional non-empty.
    t.field(
        name,
        [member](ParticleSystem& p, const nlohmann::json& j, const LoadContext& ctx) {
            V value{};
            Codec<V>::Read(j, value, ctx);
            p.*member = value;
        },
        [member](const ParticleSystem& from, ParticleSystem& to, const CopyMap&) { to.*member = from.*member; });
}

}  // namespace

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeedMin", &ParticleSystem::startSpeedMin)
        .field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("emitAngle", &ParticleSystem::emitAngle)
        .field("spread", &ParticleSystem::spread)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("sprite", &ParticleSystem::sprite);
    OptionalField<float>(t, "endSize", &ParticleSystem::endSize);
    OptionalField<Color>(t, "endColor", &ParticleSystem::endColor);
    DescribeSorting(t);
    // The casts pick the overloads without arguments, which include the children.
    t.op("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .op("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .op("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear));
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);  // this one first
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // A system already playing keeps its clock and its burst state, so calling Play again does
        // not restart the cycle.
        if (p->playing_) continue;
        p->playing_ = true;
        p->time_ = 0;
        p->toEmit_ = 0;
        p->burstDone_ = false;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->playing_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->Forget();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (restart) {
            p->Forget();
            // Play skips a system that is playing, so the flag has to drop first for the clock and
            // burst to reset. The loop already visits the children, hence Play(false).
            p->playing_ = false;
            p->Play(false);
        }
        p->Advance(seconds);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    Forget();
}

void ParticleSystem::Forget() {
    // Clearing an empty system changes nothing on screen and leaves the stamp alone.
    if (!particles_.empty()) ChangeStamp::Bump();
    particles_.clear();
}

void ParticleSystem::Update() { Advance(Time::deltaTime()); }

void ParticleSystem::Advance(float seconds) {
    while (seconds > 0) {
        // A frame of 0.05 s becomes one step of 1/30 s and one of about 0.017 s, so a long frame
        // does not move particles in one big jump.
        const float dt = std::min(seconds, kMaxStep);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Step(float dt) {
    // Particles born in this step move through all of it, so a burst has moved by the time it shows.
    if (playing_) {
        if (!burstDone_) {
            burstDone_ = true;
            Emit(burstCount);
        }
        // Only the part of the step inside the cycle emits.
        const float emitting = loop ? dt : Clamp(duration - time_, 0.0f, dt);
        // At 10 a second, a step of 1/30 s adds about 0.33, so roughly every third step emits one
        // particle and the remainder carries over. Without the carry, low rates would never emit.
        toEmit_ += std::max(rateOverTime, 0.0f) * emitting;
        const int whole = static_cast<int>(toEmit_);
        toEmit_ -= static_cast<float>(whole);
        Emit(whole);
    }

    const Vec3 gravity{0, -kGravity * gravityModifier, 0};
    if (!particles_.empty() && dt > 0) ChangeStamp::Bump();  // the particles out move and age
    for (Particle& p : particles_) {
        // Velocity changes before position, so gravity already acts on the movement of this same
        // step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    time_ += dt;
    // A duration of zero must not enter the loop below, as subtracting it would never end. With a
    // duration of 5, a time of 5.02 wraps to 0.02, keeping the excess.
    if (loop && duration > 0) {
        while (time_ >= duration) {
            time_ -= duration;
            burstDone_ = false;  // the next cycle opens with its burst
        }
    } else if (!loop && time_ >= duration && particles_.empty()) {
        playing_ = false;
    }
}

float ParticleSystem::RandomRange(float lo, float hi) {
    // Each system has its own generator, seeded from its identity, so particles never change the
    // game's random sequence and a run repeats.
    if (!random_) random_.emplace(static_cast<uint32_t>(instanceId()) * 2654435761u + 1u);
    // The generator yields 0 to 4294967295, so unit covers 0 to 1 with both ends included.
    const float unit = static_cast<float>((*random_)()) / 4294967295.0f;
    return lo + (hi - lo) * unit;
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const float scale = std::fabs(t.lossyScale().x);
    // With 990 particles out and a maximum of 1000, a request for 50 sends 10. The result may be
    // zero or negative, and then nothing is emitted.
    count = std::min(count, maxParticles - particleCount());
    if (count > 0) ChangeStamp::Bump();
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The square root spreads points evenly over the disc's area; a plain random radius would
        // crowd them towards the centre.
        const float along = RandomRange(0, 2 * kPi), reach = shapeRadius * std::sqrt(RandomRange(0, 1)) * scale;
        p.position = origin + Vec3{std::cos(along) * reach, std::sin(along) * reach, 0};
        // An emitAngle of 90 with a spread of 60 gives directions from 60 to 120 degrees.
        const float angle = (emitAngle + RandomRange(-0.5f, 0.5f) * spread) * kDeg2Rad;
        const float speed = RandomRange(startSpeedMin, startSpeedMax) * scale;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        // Draw divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        // The scale is stored at birth, so rescaling the object later does not resize particles
        // already out.
        p.scale = scale;
        particles_.push_back(p);
    }
}

void ParticleSystem::Draw(WorldDraw& draw) {
    if (particles_.empty()) return;
    Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (sprite) SpriteUvs(sprite->frame(), uvs);
    Texture* texture = sprite ? sprite->frame().texture.get() : nullptr;
    // The fallback keeps the start colour's red, green and blue and takes only alpha to zero.
    const Color endTint = endColor.get().value_or(startColor->WithAlpha(0));
    const float finalSize = endSize.get().value_or(startSize);
    for (const Particle& p : particles_) {
        // Step removes particles once their age reaches their lifetime, so this stays below 1.
        const float life = p.age / p.lifetime;
        const float half = LerpUnclamped(startSize, finalSize, life) * p.scale * 0.5f;
        const Vec2 corners[4] = {draw.Pixels(p.position + Vec3{-half, -half, 0}), draw.Pixels(p.position + Vec3{half, -half, 0}),
                                 draw.Pixels(p.position + Vec3{half, half, 0}), draw.Pixels(p.position + Vec3{-half, half, 0})};
        draw.batch.AddQuad(texture, corners, uvs, Color::Lerp(startColor, endTint, life));
    }
}

void ParticleSystem::DumpState(nlohmann::json& out) const {
    out["isPlaying"] = playing_;
    out["particleCount"] = particleCount();
}

}  // namespace md

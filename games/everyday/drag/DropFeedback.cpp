// SPDX-License-Identifier: MIT
#include "games/everyday/drag/DropFeedback.h"

#include <cmath>
#include <numbers>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "shell/SoundManager.h"

namespace md {

namespace {

// Gives a drop its two visible answers, both driven by frame time. DropShake stays on the picture
// and is reused: Start arms its timer, and Update swings the picture around a centre, then puts it
// back and runs the callback. DropBurst lives on an object of its own, whose sparkles Update
// spreads and fades by age before destroying it.
constexpr Color kSparkleColour{1.0f, 0.86f, 0.3f, 1};
constexpr const char* kSparklePicture = "sparkle";

}  // namespace

void DropShake::Start(SceneObject& picture, std::function<void()> then) {
    SoundManager::Instance().Play_FailSound();
    DropShake* shake = picture.GetComponent<DropShake>();
    if (!shake) shake = &picture.AddComponent<DropShake>();
    // A restart in mid-swing finds the picture off its centre; without this, the next centre would
    // be taken from there and the picture would drift.
    if (shake->left_ > 0 && shake->centred_) picture.transform().SetLocalPosition(shake->centre_);
    shake->left_ = kSeconds;
    shake->centred_ = false;
    shake->then_ = std::move(then);
}

void DropShake::Stop(SceneObject& picture) {
    if (DropShake* shake = picture.GetComponent<DropShake>()) {
        // Zero makes Update return at once, so the picture is not pulled back to the centre.
        shake->left_ = 0;
        shake->then_ = nullptr;
    }
}

bool DropShake::IsShaking(const SceneObject& picture) {
    const DropShake* shake = picture.GetComponent<DropShake>();
    return shake && shake->left_ > 0;
}

void DropShake::Update() {
    if (left_ <= 0) return;
    Transform& t = transform();
    if (!centred_) {
        centre_ = t.localPosition();
        centred_ = true;
    }
    left_ -= Time::deltaTime();
    if (left_ <= 0) {
        t.SetLocalPosition(centre_);
        // Emptied before the call, so the callback can start a new shake with its own callback.
        if (auto then = std::exchange(then_, nullptr)) then();
        return;
    }
    const float done = 1 - left_ / kSeconds;
    // A sixteenth of the way through, the sine is at its first peak: 14 * 15/16, about 13.1 units.
    const float swing = std::sin(done * kSwings * 2 * std::numbers::pi_v<float>) * kWidth * (1 - done);
    t.SetLocalPosition(centre_ + Vec3{swing, 0, 0});
}

void DropShake::DumpState(nlohmann::json& out) const { out["shaking"] = left_ > 0; }

void DropBurst::At(SceneObject& picture) {
    Transform* parent = picture.transform().parent();
    SceneObject& burst = parent ? SceneObject::Create("DropBurst", *parent) : SceneObject::Create("DropBurst", picture.scene());
    burst.transform().EnsureRect();
    burst.transform().SetPosition(picture.transform().position());
    burst.transform().SetAsLastSibling();
    const SpriteRef sparkle = SpriteLibrary::Find(kSparklePicture);
    for (int i = 0; i < kSparkles; ++i) {
        SceneObject& piece = SceneObject::Create("Sparkle", burst.transform());
        piece.transform().EnsureRect();
        piece.transform().SetSizeDelta({kSparkleSize, kSparkleSize});
        Image& image = piece.AddComponent<Image>();
        image.sprite = sparkle;
        image.color = kSparkleColour;
        // The sparkles must not catch taps meant for what lies under them.
        image.raycastTarget = false;
    }
    // Placed at once, so the sparkles have their starting pose before the first Update.
    burst.AddComponent<DropBurst>().Place(0);
}

void DropBurst::Update() {
    age_ += Time::deltaTime();
    if (age_ >= kSeconds) {
        Destroy(gameObject());
        return;
    }
    Place(age_ / kSeconds);
}

void DropBurst::Place(float progress) {
    // Quick at first, slowing as they fade: a pop rather than a drift.
    const float out = 1 - (1 - progress) * (1 - progress);
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        // The half step turns the ring: eight sparkles leave at 22.5, 67.5 degrees and so on.
        const float angle = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / kSparkles;
        Transform& piece = t.GetChild(i);
        piece.SetLocalPosition({std::cos(angle) * kReach * out, std::sin(angle) * kReach * out, 0});
        const float size = 0.6f + 0.6f * (1 - progress);
        piece.SetLocalScale({size, size, 1});
        Image& image = piece.gameObject().Require<Image>();
        image.color = image.color->WithAlpha(1 - progress * progress);
    }
}

void RegisterDropFeedback() {
    auto& r = Registry::Get();
    r.Register<DropShake>("DropShake");
    r.Register<DropBurst>("DropBurst");
}

}  // namespace md

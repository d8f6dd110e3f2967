// SPDX-License-Identifier: MIT
#include "games/everyday/cleanup/RoomCleanUpDrag.h"

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/DumpValues.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "games/everyday/drag/DropFeedback.h"
#include "games/fruitslice/StopwatchScript.h"
#include "menu/MenuManager.h"
#include "minigame/OverlayOrder.h"
#include "shell/GlobalVariables.h"
#include "shell/SoundManager.h"
#include "engine/core/Language.h"

namespace md {

namespace {

constexpr std::string_view kTrashName = "Trash";
constexpr std::string_view kBinTag = "Basket";
// A piece of trash lies up to this far (canvas units) from where the scene placed it.
constexpr float kTrashScatter = 50;
constexpr int kTargets = 11;
constexpr int kSpotsPerPairedKind = 2;
// Finishing within these many seconds earns three, else two stars; slower earns no change.
constexpr int kThreeStarSeconds = 60;
constexpr int kTwoStarSeconds = 120;
constexpr float kWinScreenDelay = 0.5f;
constexpr const char* kWinText = N_("Amazing!\nThank you for cleaning the room");

// A kind of dirt: the tag its tool and spots share, its button under "Canvas/ButtonsHolder", and
// the count of its spots still dirty (none: its one spot finishes it).
struct DirtKind {
    std::string_view tag;
    int button;
    int* dirtyLeft;
};
const DirtKind kKinds[] = {
    {"Dust", 0, &RoomCleanUpDrag::dustCounter},
    {"WallDamage", 1, &RoomCleanUpDrag::wallCounter},
    {"WallFilth", 2, nullptr},
    {"FloorWater", 3, nullptr},
};

const DirtKind* KindOf(std::string_view tag) {
    for (const DirtKind& k : kKinds)
        if (k.tag == tag) return &k;
    return nullptr;
}

}  // namespace

void RoomCleanUpDrag::Describe(TypeInfo<RoomCleanUpDrag>& t) {
    t.fields<DragSettings>()
        .field("fadeRate", &RoomCleanUpDrag::fadeRate)
        .field("sprites", &RoomCleanUpDrag::sprites)
        .op("ItemGroupDone", &RoomCleanUpDrag::ItemGroupDone)
        .op("CheckForGameOver", &RoomCleanUpDrag::CheckForGameOver);
}

bool RoomCleanUpDrag::IsTrash() const { return gameObject().name() == kTrashName; }

void RoomCleanUpDrag::Start() {
    buttonsHolder = Ref<SceneObject>(&Find::Require("Canvas/ButtonsHolder"));
    numOfTargets = kTargets;
    itemsFinished = 0;
    dustCounter = kSpotsPerPairedKind;
    wallCounter = kSpotsPerPairedKind;

    Settle(transform());

    if (!IsTrash()) return;
    if (sprites.empty()) throw SceneError("the trash \"" + gameObject().path() + "\" has no pictures (sprites)");
    gameObject().Require<Image>().sprite = sprites[Random::Range(0, static_cast<int>(sprites.size()))];
    const float x = Random::Range(-kTrashScatter, kTrashScatter);
    const float y = Random::Range(-kTrashScatter, kTrashScatter);
    transform().SetLocalPosition(transform().localPosition() + Vec3{x, y, 0});
    startPosition = transform().localPosition();
}

void RoomCleanUpDrag::OnPointerDown(const PointerEvent&) {
    PickUp(transform());
    parent = Ref<SceneObject>(transform().parent() ? &transform().parent()->gameObject() : nullptr);
    transform().SetParent(&Find::Require("Canvas").transform(), true);
    // Over the room, but under the pause popup and the win screen.
    OverlayOrder::PutUnderOverlays(transform());
    SoundManager::Instance().Play_ItemPick();
}

void RoomCleanUpDrag::OnPointerUp(const PointerEvent& e) {
    if (TapToPlace::HoldRelease(*this, e)) return;
    Release();
}

std::vector<SceneObject*> RoomCleanUpDrag::TapPlaces() const {
    // The bin carries the trash's tag, the spots their tool's; neither is a picture to pick up.
    std::vector<SceneObject*> places;
    for (SceneObject* o : Find::AllWithTag(IsTrash() ? kBinTag : gameObject().tag())) {
        const auto* box = o->GetComponent<BoxCollider2D>();
        if (!o->GetComponent<RoomCleanUpDrag>() && o->activeInHierarchy() && box && box->enabled() && box->isTrigger()) places.push_back(o);
    }
    return places;
}

bool RoomCleanUpDrag::RestsOn(const SceneObject& place) const { return !IsTrash() && rightSpot && target.get() == &place; }

void RoomCleanUpDrag::OnApplicationPause(bool) { Release(); }

void RoomCleanUpDrag::Release() {
    // The finger that a locked tool was taken from still lifts later: that is no second drop.
    if (!isHoldingItem) return;
    PutDown(transform());
    SetRubbing(false);

    if (tossToTrash) {
        DropBurst::At(gameObject());
        transform().SetLocalScale(Vec3{0, 0, 0});
        // Gone into the bin: nothing left to pick up or to meet.
        gameObject().Require<Image>().raycastTarget = false;
        if (auto* collider = gameObject().GetComponent<Collider2D>()) collider->SetEnabled(false);
        ++itemsFinished;
        SoundManager::Instance().Play_ItemDrop();
    } else if (IsTrash()) {
        // Refused: it shakes where the child let go, over the room, and only then goes home.
        DropShake::Start(gameObject(), [this] { GoHome(); });
        return;
    }
    GoHome();
    CheckForGameOver();
}

void RoomCleanUpDrag::GoHome() {
    transform().SetParent(parent ? &parent->transform() : nullptr, true);
    returningToStartPosition = true;
}

void RoomCleanUpDrag::Update() {
    MotionFrame(transform());
    if (isHoldingItem) Rub();
}

void RoomCleanUpDrag::Rub() {
    // While the game is paused the spot waits, and so does the sound.
    const bool rubbing = rightSpot && target && Time::timeScale() > 0;
    SetRubbing(rubbing);
    if (!rubbing) return;
    SceneObject& spot = *target;
    Image& picture = spot.Require<Image>();
    picture.color = picture.color->WithAlpha(picture.color->a - fadeRate);
    if (picture.color->a <= 0) SpotCleaned(spot);
}

void RoomCleanUpDrag::SpotCleaned(SceneObject& spot) {
    spot.transform().GetChild(0).gameObject().SetActive(true);
    SoundManager::Instance().Play_ItemDone();

    const DirtKind* kind = KindOf(spot.tag());
    if (!kind) {
        Log::Info("Entered switch");
    } else {
        ++itemsFinished;
        const bool finished = !kind->dirtyLeft || --*kind->dirtyLeft == 0;
        if (finished) {
            Transform& button = buttonsHolder->transform().GetChild(kind->button);
            button.GetChild(1).gameObject().SetActive(true);
            button.GetChild(2).gameObject().SetActive(true);
            ItemGroupDone();
        }
    }

    rightSpot = false;
    SetRubbing(false);
    spot.Require<BoxCollider2D>().SetTrigger(false);
}

void RoomCleanUpDrag::ItemGroupDone() {
    Release();
    gameObject().Require<Image>().raycastTarget = false;
}

void RoomCleanUpDrag::CheckForGameOver() {
    Log::Info("Fnished : " + std::to_string(itemsFinished) + " of " + std::to_string(numOfTargets));
    if (itemsFinished != numOfTargets) return;

    Log::Info("Game Over");
    GlobalVariables::miniGameIsOver = true;
    MenuManager& menu = MenuManager::OfCanvas();
    StopwatchScript::StopAndSetStars(menu, kThreeStarSeconds, kTwoStarSeconds);
    menu.StartRoutine(menu.WinScreenCoroutine(kWinText, kWinScreenDelay));
}

void RoomCleanUpDrag::OnTriggerEnter2D(Collider2D& other) {
    SceneObject& o = other.gameObject();
    const bool wasOnTarget = rightSpot || tossToTrash;
    const bool toBin = o.tag() == kBinTag;
    // Other pieces of trash carry the bin's tag too but are no bin; a clean spot is no trigger
    // any more and cannot be rubbed again.
    const bool matches = o.tag() == gameObject().tag() && (toBin ? !o.GetComponent<RoomCleanUpDrag>() : other.isTrigger());
    if (matches) (toBin ? tossToTrash : rightSpot) = true;
    // Passing over something else does not take a tool off its spot or the trash off the bin.
    if (matches || !wasOnTarget) target = Ref<SceneObject>(&o);
}

void RoomCleanUpDrag::OnTriggerExit2D(Collider2D& other) {
    // Only leaving what it is on ends the rubbing or the aim at the bin.
    if (target.get() == &other.gameObject()) LeaveTarget();
}

void RoomCleanUpDrag::LeaveTarget() {
    SetRubbing(false);
    rightSpot = false;
    tossToTrash = false;
    target.reset();
}

void RoomCleanUpDrag::SetRubbing(bool rubbing) {
    if (rubbing == rubbingSoundOn_) return;
    rubbingSoundOn_ = rubbing;
    if (rubbing) SoundManager::Instance().Play_Rubbing();
    else SoundManager::Instance().Stop_Rubbing();
}

void RoomCleanUpDrag::DumpState(nlohmann::json& out) const {
    DumpMotion(out);
    out["buttonsHolder"] = PathOrNull(buttonsHolder);
    out["rightSpot"] = rightSpot;
    out["tossToTrash"] = tossToTrash;
    out["target"] = PathOrNull(target);
    out["parent"] = PathOrNull(parent);
    out["numOfTargets"] = numOfTargets;
    out["itemsFinished"] = itemsFinished;
    out["dustCounter"] = dustCounter;
    out["wallCounter"] = wallCounter;
}

}  // namespace md

// SPDX-License-Identifier: MIT
#include "mainscene/ScrollRectSnapController.h"

#include <cmath>

#include "engine/audio/Speech.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "mainscene/CarouselMath.h"
#include "shell/GlobalVariables.h"
#include "shell/SpokenForms.h"
#include "shell/Voice.h"

namespace md {

// Lays a grid out as a one-cell-wide carousel and moves its content towards snap positions. Start
// sizes grid, view and content, computes the snap positions and begins the first glide. After that
// each Update reads the pointer, picks the current entry or a new target, scales and shades the
// entries near it, moves the content one step and refreshes the arrows. The arrow handlers set
// only a target and a short lock, and the next Update carries the move out. All steps share
// currentCharacter, newLerpPosition and lerping, so their order within a frame matters.
void ScrollRectSnapController::Describe(TypeInfo<ScrollRectSnapController>& t) {
    t.field("cellSizeX", &ScrollRectSnapController::cellSizeX)
        .field("cellSizeY", &ScrollRectSnapController::cellSizeY)
        .field("spacing", &ScrollRectSnapController::spacing)
        .field("lerpingSpeed", &ScrollRectSnapController::lerpingSpeed)
        .field("focusedElementScale", &ScrollRectSnapController::focusedElementScale)
        .field("unfocusedElementsScale", &ScrollRectSnapController::unfocusedElementsScale)
        .field("horizontalList", &ScrollRectSnapController::horizontalList)
        .field("backwardButton", &ScrollRectSnapController::backwardButton)
        .field("forwardButton", &ScrollRectSnapController::forwardButton)
        .field("shadeUnfocusedCharacters", &ScrollRectSnapController::shadeUnfocusedCharacters)
        .field("shadePercentage", &ScrollRectSnapController::shadePercentage)
        .field("shadeImages", &ScrollRectSnapController::shadeImages)
        .field("nameLabel", &ScrollRectSnapController::nameLabel)
        .op("ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed)
        .op("BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed)
        .op("SetButtonActive", &ScrollRectSnapController::SetButtonActive)
        .op("SetButtonInactive", &ScrollRectSnapController::SetButtonInactive);
}

// Found afresh on each call through the direct parent. Start and Update both rely on it, so
// another object placed between the content and its scroll view breaks the carousel.
ScrollView& ScrollRectSnapController::View() const {
    Transform* parent = transform().parent();
    if (!parent) throw SceneError("\"" + gameObject().path() + "\" must sit directly below its scroll view");
    return parent->gameObject().Require<ScrollView>();
}

float ScrollRectSnapController::Position() const {
    const Vec3 p = transform().localPosition();
    return horizontalList ? p.x : p.y;
}

// A horizontal list uses the entry number as the snap index, while a vertical one counts from the
// other end: of 5 entries, entry 1 is centred at snapPositions[3].
float ScrollRectSnapController::FocusPosition(int j) const {
    return horizontalList ? snapPositions.at(j) : snapPositions.at(Count() - 1 - j);
}

// The vertical form counts on snap positions that mirror around zero. With snaps 100, 0, -100,
// entry 0 is centred at position -100, and 100 + (-100) gives distance 0.
float ScrollRectSnapController::Distance(int j) const {
    return horizontalList ? snapPositions.at(j) - Position() : snapPositions.at(j) + Position();
}

void ScrollRectSnapController::Start() {
    Transform& content = transform();
    // Without ads the ad slot goes before the entries are collected.
    if (GlobalVariables::removeAds && content.childCount() > 1 && content.GetChild(1).gameObject().name() == kAdHolderName)
        RemoveAdSlot(content.GetChild(1));

    lerping = false;
    buttonPressed = false;

    GridLayout& grid = gameObject().Require<GridLayout>();
    // A cell size already set on the grid wins over the component's own. Both end up equal,
    // because the later sums read the component's fields.
    if (grid.cellSize == Vec2{0, 0}) {
        grid.cellSize = {cellSizeX, cellSizeY};
    } else {
        cellSizeX = grid.cellSize.x;
        cellSizeY = grid.cellSize.y;
    }

    ScrollView& view = View();
    view.transform().SetSize({cellSizeX, cellSizeY});  // the view shows one cell
    if (horizontalList) {
        view.horizontal = true;
        view.vertical = false;
        // Spacing follows the same rule, along the scrolling axis. A grid that has spacing only
        // across that axis leaves both values as they are.
        if (grid.spacing == Vec2{0, 0}) grid.spacing = {spacing, 0};
        else if (grid.spacing.x != 0) spacing = grid.spacing.x;
        grid.startAxis = GridLayout::Axis::Vertical;
        grid.constraint = GridLayout::Constraint::FixedRowCount;
    } else {
        view.horizontal = false;
        view.vertical = true;
        if (grid.spacing == Vec2{0, 0}) grid.spacing = {0, spacing};
        else if (grid.spacing.y != 0) spacing = grid.spacing.y;
        grid.startAxis = GridLayout::Axis::Horizontal;
        grid.constraint = GridLayout::Constraint::FixedColumnCount;
    }
    grid.constraintCount = 1;

    const float cell = horizontalList ? cellSizeX : cellSizeY;
    // With cells of 300 and a spacing of 20 this is 160, half the step from one entry to the next.
    currentCharCheckTemp = (cell + spacing) * 0.5f;

    listOfCharacters.clear();
    // An ad slot given to Destroy above can still be among the children here, so destroyed ones
    // are skipped; counting it would shift every later index.
    for (const auto& child : content.children())
        if (!child->destroyed()) listOfCharacters.emplace_back(child);
    const int count = Count();

    // Gaps lie only between entries: 5 cells of 300 with a spacing of 20 give 1500 + 80 = 1580.
    const float length = count * cell + spacing * (count - 1);
    const Vec2 anchored = content.anchoredPosition();
    if (horizontalList) {
        content.SetSize({length, cellSizeY});
        content.SetAnchoredPosition({length - 2 * spacing, anchored.y});
    } else {
        content.SetSize({cellSizeX, length});
        content.SetAnchoredPosition({anchored.x, -(length - 2 * spacing)});
    }
    snapPositions = carousel::SnapPositions(count, length, cell, spacing);

    const float f = focusedElementScale, u = unfocusedElementsScale;
    for (int j = 0; j < count; ++j) {
        // Entry 0 starts out as the focused one, although the first glide heads for entry 1; from
        // the first Update on, distance decides.
        listOfCharacters[j]->transform().SetLocalScale(j == 0 ? Vec3{f, f, 1} : Vec3{u, u, 1});
        if (j > 0 && shadeUnfocusedCharacters) {
            Drawn<Color>& c = ShadeImage(j).color;
            c = Color{shadePercentage, shadePercentage, shadePercentage, c->a};
        }
    }

    // The first glide: the carousel opens on its second entry.
    if (count == 0) return;
    currentCharacter = std::min(1, count - 1);
    const float focus = FocusPosition(currentCharacter);
    newLerpPosition = horizontalList ? Vec3{focus, 0, 0} : Vec3{0, focus, 0};
    lerping = true;
}

void ScrollRectSnapController::RemoveAdSlot(Transform& slot) {
    // Its shade picture goes with it, so the pictures stay in step with the entries.
    std::erase_if(shadeImages, [&](const Ref<Image>& image) {
        // Empty references are kept, because erasing them would move later pictures to the wrong
        // index.
        const Transform* t = image ? &image->transform() : nullptr;
        return t && t->IsChildOf(slot);
    });
    Destroy(slot.gameObject());
}

// Pictures are matched to entries by index alone, so shadeImages must follow the order of the
// grid's children. A gap is reported with its entry number when it is first needed.
Image& ScrollRectSnapController::ShadeImage(int j) const {
    if (j >= static_cast<int>(shadeImages.size()) || !shadeImages[j])
        throw SceneError("\"" + gameObject().path() + "\" has no shade picture for entry " + std::to_string(j));
    return *shadeImages[j];
}

void ScrollRectSnapController::Update() {
    if (Count() == 0) return;
    // During the arrow lock the pointer is ignored, otherwise the press on the arrow would itself
    // cancel the glide it started. Moving the target to the present position lets Glide finish
    // within this frame, which clears lerping.
    if ((Input::pointerDown() || Input::pointerHeld()) && !buttonPressed) {
        holdingRect = true;
        SetCurrentCharacter();
        newLerpPosition = transform().localPosition();  // a glide under way stops where it is
    }
    if (Input::pointerUp()) holdingRect = false;

    // A resting carousel passes here every frame: its velocity is zero, so it picks its snap point
    // again and Glide completes at once. That repetition lets a name held back by other speech be
    // tried again later.
    if (!lerping && !holdingRect) {
        const Vec2 v = View().velocity;
        if (std::fabs(horizontalList ? v.x : v.y) < kSettleSpeed)
            SetLerpPositionToClosestSnapPoint();
        else
            SetCurrentCharacter();  // a fling: the index follows the content
    } else {
        SetCurrentCharacter();
    }

    ScaleAndShade();
    Glide();
    UpdateArrows();
}

// Outside all snap intervals the previous index stays. This also runs during a glide, so the index
// follows the content and not the target.
void ScrollRectSnapController::SetCurrentCharacter() {
    if (auto j = carousel::SnapIntervalIndex(snapPositions, Position(), currentCharCheckTemp))
        currentCharacter = horizontalList ? *j : Count() - 1 - *j;
}

// The index found counts snap positions, so it reads snapPositions directly, while
// currentCharacter needs the mirrored value in a vertical list. The target is zero on the other
// axis, so any sideways offset glides away too.
void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
    auto j = carousel::SnapIntervalIndex(snapPositions, Position(), currentCharCheckTemp);
    if (!j) return;
    currentCharacter = horizontalList ? *j : Count() - 1 - *j;
    const float snap = snapPositions[*j];
    newLerpPosition = horizontalList ? Vec3{snap, 0, 0} : Vec3{0, snap, 0};
    lerping = true;
}

void ScrollRectSnapController::ForwardButtonPressed() {
    if (currentCharacter < Count() - 1 && !buttonPressed) StepTo(currentCharacter + 1);
}

void ScrollRectSnapController::BackwardButtonPressed() {
    if (currentCharacter >= 1 && !buttonPressed) StepTo(currentCharacter - 1);
}

// Update may set currentCharacter back to the old entry until the content has moved far enough;
// the target stays fixed in newLerpPosition. The lock keeps a second press from counting from that
// passing index.
void ScrollRectSnapController::StepTo(int entry) {
    buttonPressed = true;
    currentCharacter = entry;
    const Vec3 here = transform().localPosition();
    const float focus = FocusPosition(entry);
    newLerpPosition = horizontalList ? Vec3{focus, here.y, 0} : Vec3{here.x, focus, 0};
    lerping = true;
    StartRoutine(ButtonPressed());
}

Routine ScrollRectSnapController::ButtonPressed() {
    co_await WaitForSeconds(kArrowLockSeconds);
    buttonPressed = false;
}

// Only the current entry and its neighbours are recomputed, and the bounds tests leave out a
// neighbour missing at either end.
void ScrollRectSnapController::ScaleAndShade() {
    const int c = currentCharacter;
    if (c < 0 || c >= Count()) return;
    ApplyFocus(c);
    if (c > 0) ApplyFocus(c - 1);
    if (c < Count() - 1) ApplyFocus(c + 1);
}

void ScrollRectSnapController::ApplyFocus(int j) {
    const float pitch = 2 * currentCharCheckTemp;
    const float d = Distance(j);
    const float scale = carousel::FocusScale(d, pitch, focusedElementScale, unfocusedElementsScale);
    listOfCharacters[j]->transform().SetLocalScale({scale, scale, 1});
    if (!shadeUnfocusedCharacters) return;
    const float grey = carousel::FocusGrey(d, pitch, shadePercentage, unfocusedElementsScale, scale);
    Drawn<Color>& colour = ShadeImage(j).color;
    colour = Color{grey, grey, grey, colour->a};
}

// Each frame covers a fixed share of what is left, so the target is approached but not reached,
// and the last unit is jumped. At 0.2, a way of 320 shrinks to 0.97 after 26 frames.
void ScrollRectSnapController::Glide() {
    if (!lerping) return;
    Transform& content = transform();
    const Vec3 next = Vec3::Lerp(content.localPosition(), newLerpPosition, lerpingSpeed);
    content.SetLocalPosition(next);
    if (Vec3::Distance(next, newLerpPosition) >= 1) return;
    content.SetLocalPosition(newLerpPosition);
    View().velocity = {0, 0};
    lerping = false;
    // A fast move can leave entries beyond the neighbours at a size in between, so all but the
    // current one are reset here.
    const float u = unfocusedElementsScale;
    for (int j = 0; j < Count(); ++j)
        if (j != currentCharacter) listOfCharacters[j]->transform().SetLocalScale({u, u, 1});
    SayCentredName();
}

void ScrollRectSnapController::SayCentredName() {
    if (currentCharacter < 0 || currentCharacter >= Count() || !listOfCharacters[currentCharacter]) return;
    std::string words;
    // There is no early exit, so if several texts bear this name, the last one found is used.
    for (const Text* label : listOfCharacters[currentCharacter]->GetComponentsInChildren<Text>())
        if (label->gameObject().name() == nameLabel) words = label->shownText();
    // Glide comes here every frame while the carousel rests, and this test keeps the name from
    // being repeated. saidName_ changes only when a name is really spoken, so a blocked one stays
    // due.
    if (words.empty() || words == saidName_) return;
    // Other words being read (the daily reward arriving) are not cut short; a name is.
    if (Speech::Speaking() && Speech::Saying() != SpokenForm(saidName_)) return;
    saidName_ = words;
    SayToChild(words);
}

// Snap positions fall from front to back, so a position above the back one still has room to go.
// In a vertical list the back position is entry 0, which is why the two buttons swap roles. Half
// the spacing serves as tolerance, its sign removed since spacing may be negative. An empty list
// must not get here, because front() and back() need an element; Update returns before that.
void ScrollRectSnapController::UpdateArrows() {
    const float p = Position();
    const float margin = std::fabs(spacing) * 0.5f;
    const bool beforeLast = p > snapPositions.back() + margin;
    const bool afterFirst = p < snapPositions.front() - margin;
    SceneObject* towardsLast = horizontalList ? forwardButton.get() : backwardButton.get();
    SceneObject* towardsFirst = horizontalList ? backwardButton.get() : forwardButton.get();
    if (towardsLast) beforeLast ? SetButtonActive(towardsLast) : SetButtonInactive(towardsLast);
    if (towardsFirst) afterFirst ? SetButtonActive(towardsFirst) : SetButtonInactive(towardsFirst);
}

void ScrollRectSnapController::SetButtonActive(SceneObject* button) {
    if (!button) throw SceneError("SetButtonActive was given no button");
    button->Require<Image>().color = Color::White();
    button->Require<Button>().interactable = true;
}

void ScrollRectSnapController::SetButtonInactive(SceneObject* button) {
    if (!button) throw SceneError("SetButtonInactive was given no button");
    button->Require<Image>().color = {1, 1, 1, 0.3f};
    button->Require<Button>().interactable = false;
}

void ScrollRectSnapController::DumpState(nlohmann::json& out) const {
    out["carousel"] = {{"currentCharacter", currentCharacter},
                       {"contentPosition", Position()},
                       {"lerping", lerping},
                       {"snapPositions", snapPositions}};
}

}  // namespace md

// SPDX-License-Identifier: MIT
// A frame is built only when something drawn changed: each kind of change below has the next frame
// built, and differ from the one before; a frame where nothing changed is not built at all. The
// still-frame check catches a change made past the change stamp.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "UiFixture.h"
#include "engine/anim/AnimProperty.h"
#include "engine/render/Frame.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// Counts the frames built on it and keeps the calls of the last one.
class CountingRenderer final : public Renderer {
public:
    // Counts up over the whole test and is never set back, so a test reads it before and after
    // running frames and compares the two.
    int built = 0;
    FrameRecording last;

    int width() const override { return 1280; }
    int height() const override { return 720; }
    // The count and the fresh recording both hang on this call. When no frame is begun, built
    // keeps its number and last still holds the calls of the frame before.
    void BeginFrame(Color clear) override {
        ++built;
        last.Begin(clear, width(), height());
    }
    void EndFrame() override {}
    void DrawTriangles(Texture* t, std::span<const Vertex> v, std::span<const int> i) override {
        last.Add(FrameRecording::Kind::Triangles, t, v, i);
    }
    // Masks join the triangles in one recording, in the order drawn, so a mask that moved can be
    // told from the recording alone.
    void BeginMask(Texture* t, std::span<const Vertex> v, std::span<const int> i) override {
        last.Add(FrameRecording::Kind::BeginMask, t, v, i);
    }
    void EndMask() override { last.Add(FrameRecording::Kind::EndMask, nullptr, {}, {}); }
    SDL_Surface* ReadPixels() override { return nullptr; }
    SDL_Renderer* sdl() override { return nullptr; }
};

std::shared_ptr<Texture> PlainTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    return std::make_shared<Texture>(s, "plain");
}

class StillFrames : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        WorldRenderer::Install();
        // The drawer is given a pointer to a member of the fixture, so TearDown must take it back
        // before the fixture is gone.
        FrameDrawer::SetRenderer(&screen);
        MakeCamera();
        const SpriteRef sprite = std::make_shared<Sprite>("plain", SpriteFrame{texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4});

        ball = &SceneObject::Create("Ball");
        ball->AddComponent<SpriteRenderer>().sprite = sprite;
        sparks = &SceneObject::Create("Sparks").AddComponent<ParticleSystem>();
        sparks->Stop();  // it bursts only when told
        piece = &SceneObject::Create("Piece");
        piece->transform().SetPosition({2, 0, 0});
        Mesh mesh;
        mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.triangles = {0, 1, 2};
        // The filter gets its own copy of the local mesh. Tests that change the shape later go
        // through the filter's pointer to reach that copy.
        piece->AddComponent<MeshFilter>().mesh = std::make_shared<Mesh>(mesh);
        piece->AddComponent<MeshRenderer>();

        SceneObject& canvas = MakeCanvas();
        window = &MakePicture("Window", canvas, {-300, 0}, {200, 200});
        window->AddComponent<Mask>();
        panel = MakePicture("Panel", *window, {20, 0}, {180, 120}).GetComponent<Image>();
        panel->sprite = sprite;
        SceneObject& labelObject = MakeRect("Label", canvas, {200, 100}, {400, 100});
        label = &labelObject.AddComponent<Text>();
        label->text = "Hello";
    }
    // Undoes SetUp in reverse, with the base class last. The still-frame check is put back here
    // because one test forces it on, and the setting would otherwise carry over into the tests
    // after it.
    void TearDown() override {
        FrameDrawer::SetRenderer(nullptr);
        FrameDrawer::SetStillFrameCheck(FrameDrawer::StillFrameCheckWanted());
        WorldRenderer::Uninstall();
        UiTest::TearDown();
    }

    // Runs frames until one is not built (pictures are painted and layouts settle at first sight,
    // particles die out).
    void Settle() {
        for (int i = 0; i < 120; ++i) {
            const int before = screen.built;
            Frames();
            if (screen.built == before) return;
        }
        // FAIL returns from this helper only; the calling test carries on with the failure
        // recorded.
        FAIL() << "the frames never stood still";
    }

public:
    // Public because the lambdas in the case table reach these through a StillFrames&. TEST_F
    // derives a class from the fixture, and a derived class may not use protected members through
    // a reference to its base.
    std::shared_ptr<Texture> texture = PlainTexture();
    CountingRenderer screen;
    SceneObject* ball = nullptr;
    ParticleSystem* sparks = nullptr;
    SceneObject* piece = nullptr;
    SceneObject* window = nullptr;
    Image* panel = nullptr;
    Text* label = nullptr;
};

// The cases run one after another on the same scene with no reset between them, so each starts
// from what the earlier ones left. The order matters: the ball must be moved by the animation
// before a later case deactivates it.
TEST_F(StillFrames, EachChangeToWhatIsDrawnHasTheNextFrameBuiltAndNothingElseDoes) {
    struct Case {
        const char* what;
        std::function<void(StillFrames&)> change;
    };
    const Case cases[] = {
        {"an animation moves one object",
         [](StillFrames& t) {
             AnimValue v;
             v.v = {1.5f, -1, 0, 0};
             v.count = 2;
             AnimProperties::Apply(*AnimProperties::Find("position"), *t.ball, v);
         }},
        {"a text changes", [](StillFrames& t) { t.label->text = "Goodbye"; }},
        {"a colour changes", [](StillFrames& t) { t.panel->color = Color(1, 0.4f, 0.2f); }},
        {"a mask moves", [](StillFrames& t) { t.window->transform().SetAnchoredPosition({-260, 30}); }},
        {"an object is deactivated", [](StillFrames& t) { t.ball->SetActive(false); }},
        {"a particle burst", [](StillFrames& t) { t.sparks->Emit(6); }},
        {"a mesh is filled again",
         [](StillFrames& t) {
             Mesh& mesh = *t.piece->GetComponent<MeshFilter>()->mesh;
             // Clearing first is what makes the refill count as a change. The last test writes a
             // vertex without it, and there the stamp stands still.
             mesh.Clear();
             mesh.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
             mesh.triangles = {0, 1, 2};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        // Kept as a copy, since the next frame built starts screen.last afresh.
        const FrameRecording before = screen.last;
        const int built = screen.built;
        Frames(3);
        EXPECT_EQ(screen.built, built) << "a frame was built though nothing changed";

        c.change(*this);
        Frames();
        // Exactly one more: the three still frames added nothing, and the change adds a single
        // frame.
        EXPECT_EQ(screen.built, built + 1);
        // Guards against a frame that is built but still drawn from old data, which the count
        // alone would let pass.
        EXPECT_TRUE(screen.last.FirstDifference(before).has_value()) << "the frame built shows no change";
    }
}

TEST_F(StillFrames, SettingTheValueAFieldAlreadyHasIsNoChange) {
    Settle();
    const int built = screen.built;
    // This and the three lines below write back what is already there: "Hello" is the text from
    // SetUp, and the window was never deactivated. A stamp moved by every write, rather than by a
    // new value, would have a frame built here.
    panel->color = panel->color.get();
    label->text = "Hello";
    ball->transform().SetPosition(ball->transform().position());
    window->SetActive(true);
    Frames();
    EXPECT_EQ(screen.built, built);
}

TEST_F(StillFrames, AWindowThatLostItsPictureHasTheNextFrameBuilt) {
    Settle();
    const int built = screen.built;
    // Nothing in the scene changes, so this request alone accounts for the extra frame.
    FrameDrawer::RedrawNextFrame();
    Frames();
    EXPECT_EQ(screen.built, built + 1);
}

TEST_F(StillFrames, TheCheckNamesAChangeMadePastTheStampAndShowsTheFrame) {
    // Forced on, so the test does not depend on what StillFrameCheckWanted gives.
    FrameDrawer::SetStillFrameCheck(true);
    Settle();
    const int built = screen.built;
    // A mesh's vertex moved in place, without clearing the mesh first: nothing moves the stamp.
    piece->GetComponent<MeshFilter>()->mesh->vertices[1].x = 3;
    // Announced before the frame that logs it.
    ExpectLoggedError("A frame changed while the change stamp stood still, at call");
    Frames();
    EXPECT_EQ(screen.built, built + 1) << "the changed frame is shown all the same";
}

}  // namespace
}  // namespace md::test

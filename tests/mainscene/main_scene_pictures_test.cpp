// SPDX-License-Identifier: MIT
// The main scene names many pictures it does not show at first: those of its popups and of the
// cards further along the carousel. A picture is painted the first time it is drawn, so loading
// and showing the scene paints none of those.

#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/core/Scene.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "tests/app/GameSessionTest.h"

namespace md::test {
namespace {

class MainScenePictures : public GameSessionTest {
protected:
    void TearDown() override {
        FrameDrawer::SetRenderer(nullptr);
        GameSessionTest::TearDown();
    }
    // Frames of the session, each drawn off-screen.
    void DrawnFrames(int count) {
        for (int i = 0; i < count; ++i) session->Frame(1.0 / 60);
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(MainScenePictures, APopupsPictureIsPaintedWhenThePopupFirstShows) {
    const SpriteRef popup = SpriteLibrary::Find("popup");
    ASSERT_NE(popup, nullptr);
    if (popup->painted()) GTEST_SKIP() << "an earlier test of this process showed a popup";
    OptionsError error;
    auto options = ParseOptions({"--headless", "--scene", "MainScene", "--seed", "1", "--prefs", dir / "prefs.json"}, error);
    ASSERT_TRUE(options) << error.message;
    session = std::make_unique<GameSession>(MarketDaySetup());
    session->Begin(*options);
    renderer = Renderer::Offscreen(1280, 720);
    FrameDrawer::SetRenderer(renderer.get());

    DrawnFrames(12);
    EXPECT_TRUE(SpriteLibrary::Find("button_round")->painted());  // the scene's round buttons show
    EXPECT_FALSE(popup->painted());                               // its popups are all hidden
    Find::Require("Canvas/ButtonAllGames").Require<Button>().Click();
    DrawnFrames(12);
    EXPECT_TRUE(popup->painted());
}

}  // namespace
}  // namespace md::test

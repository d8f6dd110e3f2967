// SPDX-License-Identifier: MIT
// The game's pictures and colours, as the engine's library shows them once the game has
// registered its art, the shared pictures and those of the game folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "art/Art.h"
#include "art/Palette.h"
#include "engine/render/EmojiFont.h"
#include "engine/render/Palette.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteLibrary.h"
#include "games/everyday/cleanup/RoomCleanUpArt.h"
#include "games/everyday/foodmaker/FoodMakerArt.h"
#include "games/everyday/shopping/ShoppingArt.h"
#include "tests/render/SpritePixels.h"

namespace md::test {
namespace {

// Registers the game's art once for the whole suite, then looks pictures up by name in the
// process-wide SpriteLibrary and checks what comes back. Some tests only compare names or the
// frame's rectangles, borders and pivot; others read painted pixels through SpritePixel or the
// summary from Summarise. Picture() is the way in for tests that want one known picture, while the
// texture test walks the library's own list. The colour test at the end needs no picture and
// compares the palette's lookup by name with the constants used in code.
class GamePictures : public ::testing::Test {
protected:
    // The shared art, and the pictures the games keep in their own folders.
    static void SetUpTestSuite() {
        // Runs once before the suite's first test, not before each, so the tests share one filled
        // library and must not change it.
        RegisterGameArt();
        RegisterShoppingArt();
        RegisterFoodMakerArt();
        RegisterRoomCleanUpArt();
    }
    // The library's picture of that name, painted; the library keeps it for the whole run.
    static const SpriteFrame& Picture(std::string_view name) {
        // Static, so the reference handed back for an unknown name stays valid. The check below is
        // an EXPECT because ASSERT cannot be used in a function that returns a value; the test
        // then goes on with this empty frame.
        static const SpriteFrame kNone;
        SpriteRef sprite = SpriteLibrary::Find(name);
        EXPECT_NE(sprite, nullptr) << name;
        return sprite ? sprite->frame() : kNone;
    }
};

TEST_F(GamePictures, HasEveryPictureTheScenesUse) {
    static constexpr std::string_view kNeeded[] = {
        // fruit and vegetables
        "apple", "green_apple", "banana", "orange", "pear", "grapes", "watermelon", "strawberry", "pineapple",
        "cherries", "lemon", "peach", "kiwi", "coconut", "mango", "carrot", "broccoli", "tomato", "corn", "eggplant",
        "potato", "cucumber", "bell_pepper", "onion", "garlic", "mushroom", "lettuce",
        // drinks, toys, clothes
        "milk", "juice_box", "soda_cup", "tea", "coffee", "water_bottle", "baby_bottle", "bubble_tea", "teddy_bear",
        "ball", "basketball", "kite", "yo_yo", "robot", "nesting_doll", "toy_car", "puzzle_piece", "balloon",
        "game_die", "t_shirt", "dress", "socks", "cap", "jeans", "scarf", "gloves", "sneaker", "coat", "hat",
        // lab, sweets, cleaning, trash
        "test_tube", "alembic", "potion", "bottle", "cookie", "cake", "candy", "lollipop", "doughnut", "chocolate",
        "honey", "broom", "sponge", "soap", "bucket", "wastebasket", "can", "newspaper", "paper",
        // animals and their food
        "dog", "cat", "rabbit", "panda", "monkey", "penguin", "bear", "lion", "cow", "pig", "mouse", "frog", "chick",
        "bone", "meat", "fish", "bamboo", "peanut", "cheese",
        // game things, people, nature
        "bomb", "collision", "coin", "star", "glowing_star", "sparkles", "droplets", "basket", "purse", "wallet",
        "credit_card", "shopping_cart", "convenience_store", "pointing_hand", "stopwatch", "alarm_clock", "gift",
        "trophy", "crown", "heart", "speaker_on", "speaker_off", "house", "play_button", "boy", "girl", "woman", "man",
        "sun", "cloud", "rainbow", "tree", "flower",
        // drawn
        "panel", "button", "button_round", "popup", "shelf", "circle", "soft_circle", "star_shape", "ring", "bar_bg",
        "bar_fill", "gradient_vertical", "white", "checkmark", "cross", "arrow_left", "arrow_right", "pause_icon",
        "play_icon", "home_icon", "replay_icon", "cash_register", "cash_drawer", "mixer", "dirt_blob", "curtain",
        "stopwatch_face", "clock_hand", "potion_bottle", "potion_liquid"};
    EXPECT_TRUE(SpriteLibrary::Missing().empty());
    // EXPECT rather than ASSERT, so one run lists every absent name instead of stopping at the
    // first.
    for (std::string_view name : kNeeded) EXPECT_TRUE(SpriteLibrary::Has(name)) << name;
}

TEST_F(GamePictures, EmojiAndDrawnPicturesNeverShareAName) {
    std::set<std::string_view> emoji;
    // insert().second is false when the name is already in the set, which catches a duplicate
    // among the emoji before the drawn shapes are compared with them.
    for (const EmojiPicture& p : EmojiPictures()) EXPECT_TRUE(emoji.insert(p.name).second) << "twice: " << p.name;
    for (std::string_view shape : Shapes::Names()) EXPECT_FALSE(emoji.contains(shape)) << shape;
}

TEST_F(GamePictures, EveryPictureLiesInsideItsTexture) {
    for (const std::string& name : SpriteLibrary::Names()) {
        SCOPED_TRACE(name);
        const SpriteFrame& s = SpriteLibrary::Find(name)->frame();
        // ASSERT, because the texture is dereferenced just below.
        ASSERT_NE(s.texture, nullptr);
        const Rect& r = s.textureRect;
        // The rectangle may end exactly at the texture's edge: x 64 with width 64 fits a texture
        // 128 wide, width 65 does not.
        EXPECT_LE(r.x + r.width, s.texture->width());
        EXPECT_LE(r.y + r.height, s.texture->height());
        // Strictly less, so that a middle part is left to stretch between the borders: borders of
        // 10 and 10 fail on a width of 20.
        EXPECT_LT(s.borderLeft + s.borderRight, r.width);
        EXPECT_LT(s.borderTop + s.borderBottom, r.height);
    }
}

TEST_F(GamePictures, EmojiPicturesAreFilledIn) {
    // A picture that came out blank has an opaque share of 0 and fails; a thin one still passes
    // once its share is above 0.12.
    for (const EmojiPicture& p : EmojiPictures()) EXPECT_GT(Summarise(Picture(p.name)).opaqueShare, 0.12) << p.name;
}

TEST_F(GamePictures, TheShelfStretchesSideways) {
    const SpriteFrame& shelf = Picture("shelf");
    EXPECT_TRUE(shelf.sliced());
    EXPECT_GT(shelf.borderLeft, 0);
    // With no top border the shelf has no separate top strip to hold at a fixed size; the left
    // border keeps its end unstretched.
    EXPECT_EQ(shelf.borderTop, 0);
}

TEST_F(GamePictures, ThePointingHandPointsUp) {
    // Its finger tip is near the top of the picture, thin there.
    const SpriteFrame& hand = Picture("pointing_hand");
    // Counts the pixels in row y that are more than half opaque; each comparison adds 0 or 1.
    auto opaqueInRow = [&](int y) {
        int n = 0;
        for (int x = 0; x < hand.textureRect.width; ++x) n += SpritePixel(hand, x, y).a > 128;
        return n;
    };
    // Rows count upwards, so row 110 lies near the tip and row 20 near the wrist. The picture must
    // be more than 110 rows high for this to read inside it.
    EXPECT_LT(opaqueInRow(110), opaqueInRow(20));
}

TEST_F(GamePictures, ClockHandTurnsAboutTheWatchCentre) {
    const SpriteFrame& hand = Picture("clock_hand");
    const SpriteFrame& face = Picture("stopwatch_face");
    // The pivot is a fraction of the picture's size, cut down to a whole pixel: 0.5 of a width of
    // 128 reads column 64. A pivot of 1 would read one past the last column.
    auto atPivot = [](const SpriteFrame& s) {
        return SpritePixel(s, int(s.pivot.x * s.textureRect.width), int(s.pivot.y * s.textureRect.height));
    };
    EXPECT_GT(atPivot(hand).a, 200);  // on the hub
    const Rgba centre = atPivot(face);
    EXPECT_GT(centre.a, 200);
    // The lowest of the three channels has to be high, which rules out a bright but saturated
    // colour such as pure yellow, whose blue is 0.
    EXPECT_GT(std::min({centre.r, centre.g, centre.b}), 200);  // the white dial
    // The hand points up from its hub.
    EXPECT_GT(hand.pivot.y, 0);
    // Together with the check above, this puts the pivot in the lower part of the hand, so most of
    // its length reaches up from the hub.
    EXPECT_LT(hand.pivot.y, 0.4f);
}

TEST_F(GamePictures, PropsArePaintedInColour) {
    for (std::string_view name : {"cash_register", "cash_drawer", "mixer", "dirt_blob", "curtain", "shelf", "potion"}) {
        const ColourSummary s = Summarise(Picture(name));
        // The spread between the strongest and weakest channel is 0 for any grey. Channels of 120,
        // 100 and 80 give 40 and pass; 110, 100 and 90 give 20 and fail.
        EXPECT_GT(std::max({s.r, s.g, s.b}) - std::min({s.r, s.g, s.b}), 30) << name;
    }
    // The potion's liquid is white, for its Image to tint.
    const ColourSummary liquid = Summarise(Picture("potion_liquid"));
    // A warm or cool cast would push red and blue apart and mix into the tint.
    EXPECT_NEAR(liquid.r, liquid.b, 2);
}

TEST_F(GamePictures, ScenesNameColoursLikeTheCode) {
    EXPECT_EQ(PaletteColor("candy_pink"), palette::candy_pink);
    EXPECT_EQ(PaletteColor("sky"), palette::sky);
    EXPECT_EQ(PaletteColor("text_dark"), palette::text_dark);
    // Names are case-sensitive, and an unknown one gives nullopt rather than some default colour.
    EXPECT_EQ(PaletteColor("Sky"), std::nullopt);
    std::set<std::string_view> names;
    for (const auto& [name, colour] : palette::kNamed) {
        // A name listed twice could stand for two colours, and the lookup can return just one of
        // them.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(PaletteColor(name), colour) << name;
    }
}

}  // namespace
}  // namespace md::test

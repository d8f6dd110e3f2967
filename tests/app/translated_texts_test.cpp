// SPDX-License-Identifier: MIT
// Every text a child or a parent can see, in every language the game ships, fits its box: the
// scenes' texts (shown or waiting in a closed popup), the templates a scene makes as it goes (the
// parental gate, the sample ads) and the texts the code writes into a box (win texts, dialogs,
// the gate's questions). Each text is laid out as the canvas draws it, at the window shapes that
// stretch the boxes most: the letters stay within the box's width, and within its height or, where
// the English already reaches past its box's edges with the font's tall line, the English height.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Language.h"
#include "engine/core/Scene.h"
#include "engine/data/Languages.h"
#include "engine/data/SceneFiles.h"
#include "engine/platform/Options.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMesh.h"
#include "games/everyday/foodmaker/BiteScript.h"
#include "shell/ParentalGate.h"
#include "tests/app/GameSessionTest.h"

namespace md::test {
namespace {

const char* const kShapes[] = {"1280x720", "720x1280", "2560x1080"};

// Texts the code writes into a box of a scene, as the code passes them (English, to be looked up
// where they show, or already in the language when made with Tr).
struct CodeText {
    const char* scene;  // empty: every scene that has the box
    const char* box;
    std::vector<std::string> (*texts)();
};

constexpr const char* kWinText = "Canvas/WinHolder/AnimationHolder/Stand/InfoBG/InfoText";
constexpr const char* kDialogHeader = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kDialogText = "Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextDialog";
constexpr const char* kMessageHeader = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageText = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

// The play history page's days, as its code writes them.
constexpr const char* kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kWeekdayContext = "a day of the week, short";

const CodeText kCodeTexts[] = {
    {"MiniGameShopping", kWinText, [] { return std::vector<std::string>{"Congratulations!\nYou got all the items"}; }},
    {"MiniGameShopping", kMessageHeader, [] { return std::vector<std::string>{"Message"}; }},
    {"MiniGameShopping", kMessageText, [] { return std::vector<std::string>{"Go back to shopping, there are still some items on the list"}; }},
    {"MiniGameFoodMaker", kWinText, [] { return std::vector<std::string>{BiteScript::kWinText}; }},
    {"MiniGameCleanUp", kWinText, [] { return std::vector<std::string>{"Amazing!\nThank you for cleaning the room"}; }},
    {"MiniGameClassification", kWinText, [] { return std::vector<std::string>{"Congratulations!\nYou got every item back to it's place"}; }},
    {"MiniGameFruitSlice", kWinText,
     [] { return std::vector<std::string>{FillIn(Tr("Time is up!\nCongratulations! Your score is: {score}"), "score", FormatNumber(12345))}; }},
    {"MiniGameFruitSlice", kDialogHeader, [] { return std::vector<std::string>{"Time's up", "Game Over!"}; }},
    {"MiniGameFruitSlice", kDialogText,
     [] {
         return std::vector<std::string>{"Your score is below 1000. Do you want to play again?", "You sliced the bomb, do you want to try again?"};
     }},
    {"MiniGameFoodCollecting", kWinText,
     [] {
         std::vector<std::string> texts;
         for (unsigned long n : {1ul, 3ul, 22ul, 88ul})
             texts.push_back(FillIn(TrPlural("Congratulations!\nYou have collected {count} items!",
                                             "Congratulations!\nYou have collected {count} items!", n),
                                    "count", std::to_string(n)));
         return texts;
     }},
    {"MiniGameFoodCollecting", kDialogHeader, [] { return std::vector<std::string>{"Sorry"}; }},
    {"MiniGameFoodCollecting", kDialogText, [] { return std::vector<std::string>{"Your score is to low... Try again?"}; }},
    {"", kMessageHeader, [] { return std::vector<std::string>{"Game Over", "No web browser"}; }},
    {"", kMessageText,
     [] {
         return std::vector<std::string>{"You got it right, go back to main menu",
                                         "The page could not be opened: no web browser can be started on this computer."};
     }},
    {"MainScene", "Canvas/ParentalGate/Panel/Question",
     [] {
         std::vector<std::string> texts;
         for (int n = 21; n <= 99; ++n) texts.push_back(ParentalGate::Question(n));
         for (int seconds : {1, 2, 5, 22, 30}) texts.push_back(ParentalGate::RestNotice(seconds));
         return texts;
     }},
    {"MainScene", "Canvas/ParentsCorner/Panel/Language/Value",
     [] {
         std::vector<std::string> names;
         for (const std::string& code : Languages::Shipped()) names.push_back(Languages::NameOf(code));
         return names;
     }},
    {"MainScene", "Canvas/ParentsCorner/HistoryPage/Games/Row1/Rounds",
     [] {
         std::vector<std::string> texts;
         for (unsigned long n : {1ul, 3ul, 22ul, 125ul})
             texts.push_back(FillIn(TrPlural("{count} round", "{count} rounds", n), "count", std::to_string(n)));
         return texts;
     }},
    {"MainScene", "Canvas/ParentsCorner/HistoryPage/Games/Row1/Last",
     [] {
         std::vector<std::string> texts = {"not yet", FillIn(Tr("today {time}"), "time", "10:42"),
                                           FillIn(Tr("yesterday {time}"), "time", "18:05")};
         for (const char* day : kWeekdays) {
             const std::string date = FillIn(Tr("{weekday} {day}/{month}"), "weekday", Language::Translate(day, kWeekdayContext));
             texts.push_back(FillIn(FillIn(date, "day", "28"), "month", "12"));
         }
         return texts;
     }},
    {"MainScene", "Canvas/ParentsCorner/HistoryPage/Chart/Day1/Weekday",
     [] {
         std::vector<std::string> texts = {"Today"};
         for (const char* day : kWeekdays) texts.push_back(Language::Translate(day, kWeekdayContext));
         return texts;
     }},
    {"MainScene", "Canvas/ParentsCorner/Panel/Music/Value", [] { return std::vector<std::string>{FillIn(Tr("{percent} %"), "percent", "100")}; }},
    {"MainScene", "Canvas/ParentsCorner/Panel/Voice/Switch/Text", [] { return std::vector<std::string>{"On", "Off"}; }},
    {"MainScene", "Canvas/ParentsCorner/Panel/FullScreen/Switch/Text", [] { return std::vector<std::string>{"On", "Off"}; }},
};

// The templates a scene makes while it runs, made here under its canvas so that their texts are
// checked too.
const char* const kMadeLater[] = {"AdBanner", "AdPlaceholder"};

// The scenes a child reaches (the widget gallery is the developers').
std::vector<std::string> ScenesToCheck() {
    std::vector<std::string> scenes = ReadBuildList(DefaultAssetsDir());
    std::erase(scenes, "Gallery");
    return scenes;
}

class TranslatedTexts : public GameSessionTest {
protected:
    void Open(const std::string& scene, const std::string& language, const std::string& shape) {
        EndSession();
        OptionsError error;
        auto options = ParseOptions({"--headless", "--scene", scene, "--lang", language, "--size", shape, "--seed", "5",
                                     "--prefs", dir / "prefs.json", "--now", "2026-05-04T10:00:00"},
                                    error);
        ASSERT_TRUE(options) << error.message;
        session = std::make_unique<GameSession>(MarketDaySetup());
        session->Begin(*options);
        for (int i = 0; i < 10; ++i) session->Frame(1.0 / 60);
    }

    // Lays the text out as the canvas would draw it and says where its letters leave the box;
    // `key` names the text and its box at this shape, for the English height.
    std::string Overflow(Text& text, const std::string& key) {
        const Canvas* canvas = CanvasOf(text.transform());
        if (!canvas) return {};
        UiMesh mesh;
        text.BuildMesh(mesh, canvas->pixelsPerUnit());
        const auto letters = text.drawnLetters();
        if (!letters) return {};
        const Vec2 min = text.transform().rectMin(), max = min + text.transform().rectSize();
        const Vec2 size = letters->second - letters->first;
        if (Language::Code() == kEnglish) englishHeight_[key] = size.y;
        const float height = std::max(max.y - min.y, englishHeight_.contains(key) ? englishHeight_[key] : 0.0f);
        // The outline and a pixel of rounding may reach past the box.
        const float slack = text.outlineWidth + 1.0f / canvas->pixelsPerUnit();
        if (letters->first.x >= min.x - slack && letters->second.x <= max.x + slack && size.y <= height + slack) return {};
        return "letters " + std::to_string(size.x) + " x " + std::to_string(size.y) + " in a box of " +
               std::to_string(max.x - min.x) + " x " + std::to_string(max.y - min.y) + " at size " +
               std::to_string(text.shownFontSize());
    }

    static std::string PathOf(const Transform& t) {
        return t.parent() ? PathOf(*t.parent()) + "/" + t.gameObject().name() : t.gameObject().name();
    }

    std::map<std::string, float> englishHeight_;

    static std::vector<Text*> AllTexts() {
        std::vector<Text*> texts;
        for (Scene* s : SceneManager::LoadedScenes())
            for (auto& root : s->roots())
                for (Text* t : root->GetComponentsInChildren<Text>(true)) texts.push_back(t);
        return texts;
    }
};

TEST_F(TranslatedTexts, EveryTextOfEverySceneFitsItsBoxInEveryLanguage) {
    Languages::Open(DefaultAssetsDir());
    // English first: the others are held to its heights.
    std::vector<std::string> languages = Languages::Shipped();
    ASSERT_GE(languages.size(), 10u);
    std::erase(languages, kEnglish);
    languages.insert(languages.begin(), kEnglish);
    for (const std::string& scene : ScenesToCheck()) {
        for (const std::string& language : languages) {
            for (const char* shape : kShapes) {
                SCOPED_TRACE(scene + " in " + language + " at " + shape);
                Open(scene, language, shape);
                if (SceneObject* canvas = Find::Object("Canvas")) {
                    for (const char* name : kMadeLater) session->files().Instantiate(name, &canvas->transform());
                    if (scene == "MainScene") ParentalGate::Ask([] {});
                }
                for (Text* text : AllTexts()) {
                    const std::string path = PathOf(text->transform());
                    const std::string overflow = Overflow(*text, scene + shape + path);
                    EXPECT_TRUE(overflow.empty()) << path << " \"" << text->shownText() << "\": " << overflow;
                }
                for (const CodeText& c : kCodeTexts) {
                    if (*c.scene && scene != c.scene) continue;
                    SceneObject* box = Find::Object(c.box);
                    if (!box) {
                        EXPECT_FALSE(*c.scene) << c.box << " is missing";
                        continue;
                    }
                    Text& text = box->Require<Text>();
                    const std::vector<std::string> texts = c.texts();
                    for (size_t i = 0; i < texts.size(); ++i) {
                        text.text = texts[i];
                        const std::string overflow = Overflow(text, scene + shape + c.box + std::to_string(i));
                        EXPECT_TRUE(overflow.empty()) << c.box << " \"" << text.shownText() << "\": " << overflow;
                    }
                }
                ParentalGate::DismissCurrent();
            }
        }
    }
}

}  // namespace
}  // namespace md::test

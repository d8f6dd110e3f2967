// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "AnimTestSupport.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {
namespace fs = std::filesystem;

// ---- easing ----

struct EaseCase {
    Ease ease;
    float u;
    // Rounded to at most four decimals, so it is compared within 1e-4.
    float expected;
};

TEST(Easing, ShapesTheWayBetweenKeys) {
    // The plain eases are quadratic: EaseIn gives 0.5 * 0.5 = 0.25, and EaseInOut gives 2 * 0.25 *
    // 0.25 = 0.125 in its first half and the mirrored 0.875 in its second. Step still holds 0 at
    // 0.99. BackOut and Elastic pass 1 on the way, so code that uses an eased value must not
    // assume that it stays within 0..1.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},      {Ease::EaseIn, 0.5f, 0.25f},     {Ease::EaseOut, 0.5f, 0.75f},
        {Ease::EaseInOut, 0.25f, 0.125f}, {Ease::EaseInOut, 0.75f, 0.875f}, {Ease::Step, 0.99f, 0.0f},
        {Ease::BackOut, 0.7f, 1.0802f},  {Ease::Elastic, 0.1f, 1.25f},
    };
    for (const EaseCase& c : cases) EXPECT_NEAR(ApplyEase(c.ease, c.u), c.expected, 1e-4f) << static_cast<int>(c.ease);
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::BackOut, Ease::Elastic, Ease::Step}) {
        // Compared without a tolerance, because the end poses of clips are compared exactly too; a
        // curve that ended at 0.9999999 would leave an object just short of its last key.
        EXPECT_EQ(ApplyEase(e, 0), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(ApplyEase(e, 1), 1.0f) << static_cast<int>(e);
    }
}

TEST(ClipKeys, TwoKeysAtOneTimeMakeAJump) {
    LoadContext ctx;
    ctx.file = "inline";
    auto clip = Clip::Read(nlohmann::json::parse(R"({"tracks": [{"property": "alpha", "keys": [
        {"time": 0, "value": 0}, {"time": 0.5, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0.5}]}]})"),
                           "Jump", ctx);
    // At exactly 0.5 the later of the two keys counts. From there the value falls from 1 to 0.5
    // over half a second, in a straight line as no ease is named, so 0.75 s gives 0.75.
    const AnimTrack& t = clip->tracks[0];
    EXPECT_EQ(t.Sample(0.49f).AsFloat(), 0.0f);
    EXPECT_EQ(t.Sample(0.5f).AsFloat(), 1.0f);
    EXPECT_EQ(t.Sample(0.75f).AsFloat(), 0.75f);
    // The text gives no length, so it comes from the last key.
    EXPECT_EQ(clip->length, 1.0f);
}

// ---- tracks on objects ----

class ClipTracks : public AnimTest {};

TEST_F(ClipTracks, ReachTheirExactEndValuesWhateverTheEasing) {
    auto& o = SceneObject::Create("Mover");
    // The 7 is there to show that a track for x and y does not overwrite z.
    o.transform().SetLocalPosition({0, 0, 7});
    // The clip finds its targets by their path below the player's object, "Panel" and
    // "Panel/Hint", so these names and this nesting must match the clip's data.
    auto& panel = SceneObject::Create("Panel", o.transform());
    panel.transform().EnsureRect();
    auto& hint = SceneObject::Create("Hint", panel.transform());
    auto& player = o.AddComponent<ClipPlayer>();
    player.SetClips({"Slide"});
    player.Play("Slide");

    float highestX = 0;
    // 40 frames are about 0.67 s, enough for the clip to finish. The highest x is noted in each
    // frame because the overshoot is gone by the end.
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        highestX = std::max(highestX, o.transform().localPosition().x);
        // After pass 11 twelve frames have run, 0.2 s; after pass 16 seventeen have, about 0.28 s.
        // Both keep clear of the switch at 0.25 s, where rounding could move the change by a
        // frame.
        if (f == 11) {
            EXPECT_TRUE(hint.activeSelf()) << "still shown at 0.2 s";
        }
        if (f == 16) {
            EXPECT_FALSE(hint.activeSelf()) << "hidden from 0.25 s";
        }
    }
    EXPECT_EQ(o.transform().localPosition(), Vec3(3, 4, 7)) << "x and y reach the key, z is left alone";
    EXPECT_EQ(o.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(o.transform().localRotation(), Quat::FromZ(90));
    EXPECT_EQ(panel.transform().anchoredPosition(), Vec2(-170, 25));
    EXPECT_GT(highestX, 3.05f) << "backOut overshoots before it settles";
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(ClipTracks, AMissingChildIsReportedOnceAndTheOtherTracksStillMove) {
    // Each missing path has its own warning, so the clip gives two, one for the panel and one for
    // the hint below it.
    ExpectLoggedWarning("there is no object \"Panel\" below it");
    ExpectLoggedWarning("there is no object \"Panel/Hint\" below it");
    auto& o = SceneObject::Create("Mover");  // no "Panel" below it
    auto& player = o.AddComponent<ClipPlayer>();
    player.SetClips({"Slide"});
    player.Play();
    Frames(40);
    EXPECT_EQ(o.transform().localScale(), Vec3(2, 2, 2));
    int reports = 0;
    // The closing quote in the search text keeps the "Panel/Hint" warning out of the count. Each
    // match adds 1, so a warning repeated in each of the 40 frames would show as a larger number.
    for (const std::string& line : Log::TakeCaptured()) reports += line.find("no object \"Panel\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// ---- bad files ----

struct BadFile {
    // Labels the case in failure messages; it plays no part in the check.
    std::string what;
    std::string text;
    // Each of these fragments must occur in the error's message.
    std::vector<std::string> mentions;  // beside the file's name
};

// Writes faulty files to a temporary directory and checks that loading them raises a DataError
// that names the file, the place in it and the fault.
class BadAnimFiles : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // The process number keeps test processes that run side by side out of each other's files.
        // Tests of one process share the path, so it is emptied before each.
        dir = fs::temp_directory_path() / ("md_anim_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Must follow the base SetUp, which points the library at the shared test data.
        AnimLibrary::SetDirectory(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        AnimTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
    // The loader is passed in so that clips and controllers share one loop; it is called with the
    // name without ".json".
    template <class Load>
    void ExpectAll(const std::vector<BadFile>& cases, Load load) {
        for (const BadFile& c : cases) {
            Write("Bad", c.text);
            // Each case reuses the name "Bad", so whatever the library holds under it is dropped
            // before the new text is loaded.
            AnimLibrary::Clear();
            try {
                load("Bad");
                // Records the failure without leaving the loop, so the remaining cases still run.
                // An exception other than DataError is not caught here and ends the test.
                ADD_FAILURE() << c.what << ": loaded";
            } catch (const DataError& e) {
                std::string msg = e.what();
                EXPECT_NE(msg.find((dir / "Bad.json").string()), std::string::npos) << c.what << ": " << msg;
                for (const std::string& m : c.mentions) EXPECT_NE(msg.find(m), std::string::npos) << c.what << ": " << msg;
            }
        }
    }
    fs::path dir;
};

TEST_F(BadAnimFiles, ClipFilesNameThePlaceAndWhatWasExpected) {
    // A syntax fault is placed by its line, "Bad.json:1:", the others by their path in the JSON,
    // such as tracks[0].keys[1].time. Event calls are checked on loading, against the registered
    // types, so the Probe cases need the registration in AnimTest::SetUp. "lenght" is misspelt on
    // purpose: it is the unknown key of the last case.
    ExpectAll(
        {
            {"not JSON", "{\"length\": 1,,}", {"Bad.json:1:", "not valid JSON"}},
            {"unknown property", R"({"tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})",
             {"at tracks[0].property", "none named \"wobble\""}},
            {"unknown operation of a type", R"({"events": [{"time": 0, "call": "Probe.Nope"}]})",
             {"at events[0].call", "\"Nope\""}},
            {"operation no type has", R"({"events": [{"time": 0, "call": "NoSuchHandler"}]})",
             {"at events[0].call", "\"NoSuchHandler\""}},
            {"unknown type", R"({"events": [{"time": 0, "call": "Nobody.Ping", "arg": "x"}]})",
             {"at events[0].call", "\"Nobody\" is unknown"}},
            {"argument missing", R"({"events": [{"time": 0, "call": "Probe.Ping"}]})", {"at events[0].call", "1 argument"}},
            {"keys out of order",
             R"({"tracks": [{"property": "alpha", "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}]})",
             {"at tracks[0].keys[1].time", "no earlier than the key before"}},
            {"unknown easing", R"({"tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1, "ease": "wobbly"}]}]})",
             {"at tracks[0].keys[0].ease", "backOut"}},
            {"value of the wrong kind", R"({"tracks": [{"property": "position", "keys": [{"time": 0, "value": "up"}]}]})",
             {"at tracks[0].keys[0].value", "[x, y, z]"}},
            {"length too short", R"({"length": 0.1, "events": [{"time": 0.5, "call": "Pong"}]})", {"at length", "covers"}},
            {"unknown key", R"({"lenght": 1})", {"at lenght", "one of length, loop, tracks, events"}},
        },
        [](const std::string& name) { AnimLibrary::LoadClip(name); });
}

TEST_F(BadAnimFiles, ControllerFilesNameThePlaceAndWhatWasExpected) {
    // The inside of a sound layer, without its braces, so that the parameter's type is the one
    // fault in the case that uses it.
    const std::string layer = R"("default": "A", "states": {"A": {}, "B": {}})";
    // A transition with neither a condition nor an exit time is refused on loading. Clips named by
    // states are loaded along with the controller, so a missing one is reported at the state that
    // names it.
    ExpectAll(
        {
            {"no layers", R"({"parameters": {}})", {"at top", "layers"}},
            {"unknown parameter type", R"({"parameters": {"X": "colour"}, "layers": [{)" + layer + "}]}",
             {"at parameters.X", "\"trigger\""}},
            {"transition to no state",
             R"({"parameters": {"Go": "trigger"}, "layers": [{"default": "A", "states": {"A": {"transitions": [{"to": "Z", "when": [{"param": "Go"}]}]}}}]})",
             {"at layers[0].states.A.transitions[0].to", "none named \"Z\""}},
            {"condition on no parameter",
             R"({"layers": [{"default": "A", "states": {"A": {"transitions": [{"to": "A", "when": [{"param": "Nope"}]}]}}}]})",
             {"at layers[0].states.A.transitions[0].when[0].param", "none named \"Nope\""}},
            {"bool test on a trigger",
             R"({"parameters": {"Go": "trigger"}, "layers": [{"default": "A", "states": {"A": {"transitions": [{"to": "A", "when": [{"param": "Go", "is": true}]}]}}}]})",
             {"when[0].is", "trigger \"Go\""}},
            {"transition that would fire every frame", R"({"layers": [{"default": "A", "states": {"A": {"transitions": [{"to": "A"}]}}}]})",
             {"at layers[0].states.A.transitions[0]", "a condition or an exit time"}},
            {"unknown default", R"({"layers": [{"default": "Q", "states": {"A": {}}}]})", {"at layers[0].default"}},
            {"clip file missing", R"({"layers": [{"default": "A", "states": {"A": {"clip": "Ghost"}}}]})",
             {"at layers[0].states.A.clip", "clip \"Ghost\" does not exist"}},
        },
        [](const std::string& name) { AnimLibrary::LoadController(name); });
}

TEST_F(BadAnimFiles, AFaultInAClipIsReportedWithTheControllerThatUsesIt) {
    // The text is valid JSON with an unknown property, so the fault appears when the controller
    // loads this clip. The message must then hold both places: the state that uses the clip and
    // the track inside it.
    Write("Broken", R"({"tracks": [{"property": "sparkle", "keys": [{"time": 0, "value": 1}]}]})");
    Write("Uses", R"({"layers": [{"default": "A", "states": {"A": {"clip": "Broken"}}}]})");
    try {
        AnimLibrary::LoadController("Uses");
        FAIL() << "loaded";
    } catch (const DataError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("Uses.json: at layers[0].states.A.clip"), std::string::npos) << msg;
        EXPECT_NE(msg.find("Broken.json: at tracks[0].property"), std::string::npos) << msg;
    }
}

TEST_F(BadAnimFiles, NamesThatReachOutsideTheFolderAreRefused) {
    // A clip's name stands for a file directly in the library's directory, so separators and
    // parent steps raise DataError, as does an empty name.
    for (const char* name : {"../secrets", "a/b", "..", ""})
        EXPECT_THROW(AnimLibrary::LoadClip(name), DataError) << name;
}

}  // namespace
}  // namespace md::test

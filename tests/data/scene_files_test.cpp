// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Binding.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFiles.h"

namespace md {
namespace {
namespace fs = std::filesystem;

// Stands in for a game component: files can set its registered fields and bind calls to its
// registered operations. The two counters of what happened, hits and last, are left unregistered,
// so a file cannot set them.
struct Target : Component {
    int hits = 0;
    std::string last;
    Ref<SceneObject> buddy;
    std::vector<Binding> onPoke;
    static void Describe(TypeInfo<Target>& t) {
        // The names given here are what the files and the expected error texts use: the unknown
        // field case quotes the list "(buddy, onPoke)", so a field added here changes that
        // message.
        t.field("buddy", &Target::buddy).field("onPoke", &Target::onPoke).op("Hit", &Target::Hit).op("Name", &Target::Name);
    }
    void Hit() { ++hits; }
    // Takes one argument, which the case of a binding without "arg" relies on to get its "1
    // argument(s), not 0" error.
    void Name(std::string s) { last = s; }
};

// Settings two component types share: one derives from them, the other holds them.
struct Reach {
    float radius = 0;
    Ref<SceneObject> anchor;
    // Registers into a field set instead of a component's type info, so that Reacher and
    // ReachHolder can both take the same two fields over.
    static void Describe(FieldSet<Reach>& f) { f.field("radius", &Reach::radius).field("anchor", &Reach::anchor); }
};
// Takes the shared fields over from a second base, which puts them behind the Component part. In a
// file they stand beside "hits" as if declared here.
struct Reacher : Component, Reach {
    int hits = 0;
    static void Describe(TypeInfo<Reacher>& t) { t.fields<Reach>().field("hits", &Reacher::hits); }
};
struct ReachHolder : Component {
    int before = 0;  // a field ahead of the member, so the member does not start the component
    Reach reach;
    // Passing the member itself registers its fields directly on the component: a file writes
    // "radius", with no "reach" level around it.
    static void Describe(TypeInfo<ReachHolder>& t) { t.field("before", &ReachHolder::before).fields(&ReachHolder::reach); }
};

class SceneFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Types are registered once per process, while SetUp runs for each test. This relies on
        // the registrations outliving Engine::Reset.
        static bool registered = false;
        if (!registered) {
            Registry::Get().Register<Target>("Target");
            Registry::Get().Register<Reacher>("Reacher");
            Registry::Get().Register<ReachHolder>("ReachHolder");
        }
        registered = true;
        // The process id keeps test processes running side by side out of each other's folders;
        // leftovers under the same name are removed before the new folders are made.
        assets = fs::temp_directory_path() / ("md_assets_" + std::to_string(::getpid()));
        fs::remove_all(assets);
        fs::create_directories(assets / "scenes");
        fs::create_directories(assets / "templates");
        files = std::make_unique<SceneFiles>(assets);
        // The scene manager gets a plain pointer while the fixture keeps ownership, so TearDown
        // must take it back before files is destroyed.
        SceneManager::SetSource(files.get());
        // The order gives the build index, so Good is 0. Bad is listed although its file is only
        // written by LoadBadError.
        SceneManager::SetBuildList({"Good", "Bad"});
        // Card1 changes its template in three ways: a new name, an override for the child Label,
        // and "onPoke/1/arg", which replaces only the argument of the second call. Game's buddy
        // points at an inactive object in another tree.
        Write("scenes/Good.json", R"({"scene": "Good", "objects": [
            {"name": "Canvas", "children": [
                {"name": "PopUps", "children": [{"name": "Pause", "active": false}]},
                {"template": "Card", "name": "Card1", "override": {"Label": {"tag": "Shown"}},
                 "components": [{"type": "Target", "onPoke/1/arg": "from the scene"}]}
            ]},
            {"name": "Game", "components": [
                {"type": "Target", "buddy": "@Canvas/PopUps/Pause",
                 "onPoke": [{"target": "@Game", "call": "Target.Name", "arg": "hello"}]}
            ]}
        ]})");
        // A file beside the folders, readable as a scene and as a template.
        Write("Outside.json", R"({"name": "Outside", "objects": [{"name": "Out"}]})");
        // Two kinds of reference that must follow each copy: "@./Label" starts at the component's
        // own object, and "@Card" uses the template's root name, even where the copy is renamed.
        Write("templates/Card.json", R"({"name": "Card", "position": [1, 2, 3], "children": [{"name": "Label"}],
            "components": [{"type": "Target", "buddy": "@./Label",
                            "onPoke": [{"call": "Target.Hit"}, {"target": "@Card", "call": "Target.Name", "arg": "from the card"}]}]})");
    }
    void TearDown() override {
        Engine::Reset();
        SceneManager::SetSource(nullptr);
        fs::remove_all(assets);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. An existing file is replaced, but the folder must already exist.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(assets / rel) << text; }
    // Returns the message of the DataError that loading the text raises. A text that loads gives
    // "no error", which contains none of the expected fragments; an exception of another type is
    // not caught and fails the test.
    std::string LoadBadError(const std::string& text) {
        Write("scenes/Bad.json", text);
        try {
            SceneManager::LoadScene("Bad");
        } catch (const DataError& e) {
            return e.what();
        }
        return "no error";
    }
    fs::path assets;
    std::unique_ptr<SceneFiles> files;
};

TEST_F(SceneFilesTest, ASceneLoadsWithTemplatesOverridesReferencesAndBindings) {
    SceneManager::LoadScene("Good");
    Engine::RunFrame(1 / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Good");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    SceneObject& game = Find::Require("Game");
    auto& t = game.Require<Target>();
    EXPECT_EQ(t.buddy.get(), Find::Object("Canvas/PopUps/Pause"));
    t.onPoke.at(0).Invoke(game);
    EXPECT_EQ(t.last, "hello");
    SceneObject& card = Find::Require("Canvas/Card1");
    EXPECT_EQ(card.transform().localPosition(), (Vec3{1, 2, 3}));
    // Both sides are looked up in the copy, so a reference resolved anywhere else would fail.
    EXPECT_EQ(card.Require<Target>().buddy.get(), &card.transform().Require("Label").gameObject());
    EXPECT_EQ(card.transform().Require("Label").gameObject().tag(), "Shown");
    // One part of the template's list of calls changed; the rest, references included, as the template has it.
    const auto& pokes = card.Require<Target>().onPoke;
    ASSERT_EQ(pokes.size(), 2u);
    EXPECT_EQ(pokes[0].Describe(), "Target.Hit");
    EXPECT_EQ(pokes[1].Describe(), "Target.Name");
    EXPECT_EQ(pokes[1].target.get(), &card) << "the template's own root name means its copy, here below the canvas";
    ASSERT_EQ(pokes[1].args.size(), 1u);
    EXPECT_EQ(pokes[1].args[0].As<std::string>(), "from the scene");
}

TEST_F(SceneFilesTest, BadFilesFailWithFilePlaceAndExpectationAndTheSceneStays) {
    SceneManager::LoadScene("Good");
    Engine::RunFrame(1 / 60.f);
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "Bad.json:2:"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "at objects[0].components[0].type: expected a known component type, but \"Nope\" is unknown"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "colour": 1}]}]})",
         "at objects[0].components[0].colour: expected a field of Target (buddy, onPoke), but it has none named \"colour\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "onPoke": [{"call": "Target.Fly"}]}]}]})",
         "expected an operation of Target, but it has none named \"Fly\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "onPoke": [{"call": "Target.Name"}]}]}]})",
         "expected Target.Name with 1 argument(s), not 0"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "buddy": "@Nowhere/Else"}]}]})",
         "at objects[0].components[0].buddy: expected a reference to an existing object, but \"@Nowhere/Else\" names none"},
        {R"({"objects": [{"name": "A", "colour": "red"}]})", "at objects[0].colour: expected one of name, tag"},
        {R"({"objects": [{"template": "Missing"}]})", "expected an existing template, but \"Missing\" has no file"},
        {R"({"objects": [{"name": "A", "position": [1, "two"]}]})", "at objects[0].position: expected [x, y] or [x, y, z]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "onPoke/0/arg": "x"}]}]})",
         "at objects[0].components[0].onPoke/0/arg: expected a part of a value given earlier, but onPoke was given none"},
        {R"({"objects": [{"template": "Card", "components": [{"type": "Target", "onPoke/2/arg": "x"}]}]})",
         "at objects[0].components[0].onPoke/2/arg: expected a path into the value given earlier, but /2/arg is not in"},
        {R"({"objects": [{"template": "Card", "components": [{"type": "Target", "onPoke/0/call": "Target.Fly"}]}]})",
         "at objects[0].components[0].onPoke[0].call: expected an operation of Target, but it has none named \"Fly\""},
        // Template names stay inside the templates folder.
        {R"({"objects": [{"template": "../Outside"}]})", "at objects[0].template: expected a template name"},
        {R"({"objects": [{"template": "/etc/passwd"}]})", "at objects[0].template: expected a template name"},
    };
    // Good is loaded once, before the loop, so each failed load must leave it intact for the cases
    // after it as well.
    for (auto& c : cases) {
        std::string err = LoadBadError(c.text);
        EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err;
        EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
        // A frame runs before the checks so that a scene change left pending by the failed load
        // would show.
        Engine::RunFrame(1 / 60.f);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Good");
        EXPECT_NE(Find::Object("Game"), nullptr);
    }
}

TEST_F(SceneFilesTest, ObjectsNestedTooDeepFailWithAClearError) {
    // Deep enough to overflow the stack of a builder without a limit.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
    deep += R"({"name": "Leaf"})";
    // Closes as many levels as were opened, so the text is well-formed and the depth is its only
    // fault.
    for (int i = 0; i < 20000; ++i) deep += "]}";
    std::string err = LoadBadError(R"({"objects": [)" + deep + "]}");
    EXPECT_NE(err.find("Bad.json"), std::string::npos) << err.substr(0, 300);
    EXPECT_NE(err.find("objects nested at most 64 deep"), std::string::npos) << err.substr(0, 300);
}

TEST_F(SceneFilesTest, SceneAndTemplateNamesStayInsideTheirFolders) {
    const std::string tooLong(300, 'x');  // longer than any file name may be
    // The first two names lead to files that exist, seen from the scenes folder and from the
    // templates folder alike. Their refusal therefore cannot come from a missing file.
    for (const std::string& name : {std::string("../Outside"), std::string("../scenes/Good"), std::string("/etc/hostname"),
                                    std::string(), std::string("a\\b"), tooLong}) {
        SCOPED_TRACE(name);
        try {
            files->Prepare(name);
            ADD_FAILURE() << "read";
        } catch (const DataError& e) {
            // The wording matters: a DataError about a file that was not found would mean the name
            // had got past the check.
            EXPECT_NE(std::string(e.what()).find("is not a plain file name"), std::string::npos) << e.what();
        }
        EXPECT_THROW(files->Instantiate(name), DataError);
    }
}

TEST_F(SceneFilesTest, TemplatesCanBeCopiedAtRunTime) {
    SceneManager::LoadScene("Good");
    Engine::RunFrame(1 / 60.f);
    SceneObject& canvas = Find::Require("Canvas");
    SceneObject& card = files->Instantiate("Card", &canvas.transform());
    EXPECT_EQ(card.name(), "Card");
    EXPECT_EQ(card.transform().parent(), &canvas.transform());
    EXPECT_EQ(card.Require<Target>().buddy.get(), &card.transform().Require("Label").gameObject());
    // "@Card" must mean this new copy, although Card1, made from the same template, already stands
    // under the same canvas.
    EXPECT_EQ(card.Require<Target>().onPoke.at(1).target.get(), &card);
    EXPECT_EQ(card.Require<Target>().onPoke.at(1).args.at(0).As<std::string>(), "from the card")
        << "a scene's change to a part of a value leaves the template as it is";
}

TEST_F(SceneFilesTest, SharedFieldsOfABaseOrAMemberLoadAndCopyAsTheComponentsOwn) {
    Write("scenes/Reaching.json", R"({"scene": "Reaching", "objects": [
        {"name": "Arm", "children": [{"name": "Hand"}], "components": [
            {"type": "Reacher", "radius": 2.5, "anchor": "@./Hand", "hits": 3},
            {"type": "ReachHolder", "before": 1, "radius": 4, "anchor": "@./Hand"}]}]})");
    // Replaces the list from SetUp so that Reaching can be loaded; Bad stays on it for the
    // LoadBadError call at the end.
    SceneManager::SetBuildList({"Reaching", "Bad"});
    SceneManager::LoadScene("Reaching");
    Engine::RunFrame(1 / 60.f);
    SceneObject& arm = Find::Require("Arm");
    // Copies the live object, not its file, so the shared fields go through copying as well as
    // loading.
    SceneObject& copy = Instantiate(arm);
    for (SceneObject* o : {&arm, &copy}) {
        SCOPED_TRACE(o == &arm ? "loaded" : "copied");
        // Looked up below the object being checked: in the second round this is the copy's own
        // Hand, and a reference still pointing at the original's would fail.
        const SceneObject* hand = &o->transform().Require("Hand").gameObject();
        const Reacher& derived = o->Require<Reacher>();
        EXPECT_EQ(derived.radius, 2.5f);
        EXPECT_EQ(derived.hits, 3);
        EXPECT_EQ(derived.anchor.get(), hand) << "a reference among shared fields points into its own copy";
        const ReachHolder& holder = o->Require<ReachHolder>();
        // Guards the field ahead of the member: shared values written at the wrong offset could
        // land here.
        EXPECT_EQ(holder.before, 1);
        EXPECT_EQ(holder.reach.radius, 4);
        EXPECT_EQ(holder.reach.anchor.get(), hand);
    }

    // A wrong value in a shared field must be reported under the plain field name, like one of the
    // component's own.
    const std::string error = LoadBadError(R"({"scene": "Bad", "objects": [
        {"name": "Arm", "components": [{"type": "ReachHolder", "radius": "far"}]}]})");
    EXPECT_NE(error.find("radius"), std::string::npos) << error;
    EXPECT_NE(error.find("a number"), std::string::npos) << error;
}

}  // namespace
}  // namespace md

// SPDX-License-Identifier: MIT
// Which language a run speaks: --lang, else the parents' choice in the preferences, else the
// system's; an unknown --lang stops the run with a clear error, and a damaged catalogue costs
// only its language, with an error line naming the file and the line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "AppRun.h"
#include "engine/core/Language.h"
#include "engine/data/Languages.h"
#include "engine/platform/SystemLanguages.h"
#include "tests/support/LoggedFaults.h"

namespace md::test {
namespace {

// The title sign of the main scene, as the run left it.
std::string SignOf(const RunResult& run) {
    // A missing sign gives an empty text, so the caller's comparison fails with a readable message
    // instead of following a null pointer.
    const nlohmann::json* sign = DumpObject(run.dump, "Canvas/Scenery/Shop/Sign/Title");
    return sign ? (*sign)["text"].get<std::string>() : "";
}

// Sets the locale variables for one test and puts them back after it.
using Variables = std::vector<std::pair<const char*, const char*>>;

// The environment belongs to the whole process, so an object of this class must live around the
// runs it is meant for and end before the next one is made; the tests use a block for each.
class Locale {
public:
    // All four variables are cleared before the given ones are set, so the locale of the machine
    // running the tests cannot decide a result.
    explicit Locale(const Variables& values) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An empty optional marks a variable that was not set, as distinct from one set to an
            // empty text.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        for (auto [name, value] : values) setenv(name, value, 1);
    }
    ~Locale() {
        for (auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

private:
    // Only these names are saved and put back, so a test must not pass any other: its value would
    // outlast the test.
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(LanguageChoice, CommandLineThenParentsChoiceThenTheSystem) {
    TempDir dir;
    const std::vector<std::string> main = {"--scene", "MainScene", "--frames", "5", "--prefs", dir / "prefs.json"};
    // Adds the arguments of one step to the common ones. The runs share one preferences file, so
    // what is written there between two steps counts for all the later ones.
    auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> args = main;
        args.insert(args.end(), more.begin(), more.end());
        return RunGame(dir, args);
    };
    {
        // Each step adds a source that outranks the one before: LANG gives French, --lang gives
        // Polish, and the stored Turkish then beats LANG but not --lang. The regional de_AT is
        // served by the German catalogue.
        Locale system(Variables{{"LANG", "fr_FR.UTF-8"}});
        EXPECT_EQ(SignOf(run({})), "Jour de marché");
        EXPECT_EQ(SignOf(run({"--lang", "pl"})), "Dzień na targu");
        dir.Write("prefs.json", R"({"ParentsLanguage": "tr"})");
        EXPECT_EQ(SignOf(run({})), "Pazar Günü");
        EXPECT_EQ(SignOf(run({"--lang", "de_AT"})), "Markttag") << "--lang wins, for one run";
        // A run without --lang after the German one shows that the option was not stored over the
        // parents' choice.
        const RunResult kept = run({});
        EXPECT_EQ(SignOf(kept), "Pazar Günü");
        EXPECT_EQ(kept.dump["prefs"]["ParentsLanguage"], "tr");
    }
    {
        ExpectLoggedWarning("a language the game does not have");
        // The stored choice names no language of the game, so it is passed over with a warning and
        // the system's list decides. Its first entry, Serbian in Latin script, wins over the later
        // de and over LANG.
        Locale system(Variables{{"LANGUAGE", "sr_RS@latin:de"}, {"LANG", "de_DE.UTF-8"}});
        dir.Write("prefs.json", R"({"ParentsLanguage": "../../secret"})");
        EXPECT_EQ(SignOf(run({})), "Pijačni dan");
    }
}

TEST(LanguageChoice, AnUnknownLanguageStopsTheRunAndNamesTheLanguagesThereAre) {
    TempDir dir;
    ExpectLoggedError("--lang \"xx\": the game has no such language; it speaks de, en, es");
    const RunResult run = RunGame(dir, {"--frames", "1", "--prefs", dir / "prefs.json", "--lang", "xx"});
    EXPECT_EQ(run.status, 2);
}

TEST(LanguageChoice, ADamagedCatalogueCostsOnlyItsLanguage) {
    TempDir dir;
    const std::filesystem::path assets = dir / "assets", real = DefaultAssetsDir();
    std::filesystem::create_directories(assets / "locale");
    // Links stand in for the parts that stay unchanged, while locale is a real folder, so the
    // damaged catalogue never touches the real assets. Removing the temporary folder removes the
    // links and not what they point to.
    for (const char* part : {"scenes", "templates", "anim", "build.json"}) std::filesystem::create_symlink(real / part, assets / part);
    std::filesystem::copy_file(real / "locale" / "es.po", assets / "locale" / "es.po");
    // The closing quote is missing on the fifth line of this text, which is where the expected
    // error points.
    dir.Write("assets/locale/de.po", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"Paused\"\nmsgstr \"Pause\n");
    ExpectLoggedError("The translation catalogue is damaged: " + (assets / "locale" / "de.po").string() +
                            ":5: expected a string in double quotes; the game speaks English");
    const std::vector<std::string> args = {"--assets", assets, "--scene", "MainScene", "--frames", "5", "--prefs", dir / "prefs.json"};
    std::vector<std::string> german = args, spanish = args;
    german.insert(german.end(), {"--lang", "de"});
    spanish.insert(spanish.end(), {"--lang", "es"});
    const RunResult broken = RunGame(dir, german);
    EXPECT_EQ(broken.status, 0);
    // The damaged German falls back to English and the run still ends with status 0; Spanish, read
    // from the same folder, must be unaffected.
    EXPECT_EQ(SignOf(broken), "Market Day");
    EXPECT_EQ(SignOf(RunGame(dir, spanish)), "Día de mercado");
}

TEST(LanguageChoice, EveryShippedCatalogueReadsWhole) {
    Languages::Open(DefaultAssetsDir());
    for (const std::string& code : Languages::Shipped()) {
        EXPECT_TRUE(Languages::Use(code)) << code;
        EXPECT_EQ(Language::Code(), code);
        // A name equal to the code counts as no name at all.
        EXPECT_NE(Languages::NameOf(code), code) << "every catalogue names its language";
        // English is left out because its texts are the message ids themselves, so Tr gives
        // "Paused" back unchanged.
        if (code != kEnglish) {
            EXPECT_NE(Tr("Paused"), "Paused") << code;
        }
    }
    // The chosen language is shared by the whole process, so it goes back to English for the tests
    // that follow.
    Languages::Use(kEnglish);
}

TEST(SystemLanguages, LanguageListFirstThenTheFirstLocaleVariableSet) {
    {
        // The list is split at the colons and the empty entry between fr and de is dropped. LC_ALL
        // follows as the one locale variable that counts, so LANG's nl_NL does not appear.
        Locale l(Variables{{"LANGUAGE", "pt_BR:fr::de"}, {"LC_ALL", "it_IT.UTF-8"}, {"LANG", "nl_NL.UTF-8"}});
        EXPECT_EQ(SystemLanguages(), (std::vector<std::string>{"pt_BR", "fr", "de", "it_IT.UTF-8"}));
    }
    {
        // With LC_ALL unset, LC_MESSAGES is the first one set and hides LANG in the same way.
        Locale l(Variables{{"LC_MESSAGES", "tr_TR.UTF-8"}, {"LANG", "nl_NL.UTF-8"}});
        EXPECT_EQ(SystemLanguages(), (std::vector<std::string>{"tr_TR.UTF-8"}));
    }
    {
        Locale l(Variables{});
        EXPECT_TRUE(SystemLanguages().empty());
    }
}

}  // namespace
}  // namespace md::test

// SPDX-License-Identifier: MIT
// The translation catalogues as translators' tools write them: PO entries with contexts, plural
// forms and continued strings, the plural rules of their headers, the entries gettext leaves out,
// and the clear errors of a damaged file. Also the choice of a language from what is asked for.

#include <gtest/gtest.h>

#include "engine/core/Catalogue.h"
#include "engine/core/Language.h"
#include "engine/core/LanguageTags.h"
#include "engine/core/PluralRule.h"

namespace md {
namespace {

// Checks the path from PO text to the words shown: parsing a catalogue, choosing a plural form,
// looking texts up in the language in use, and matching a wished language to those available. The
// parsing tests work on local catalogues, while the language test switches static state and has to
// put English back. This rule has three forms and is shared by the PO header below and the plural
// rule table.
constexpr const char* kPolishRule =
    "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";

// Puts a valid header before the entries, since parsing fails without one. The doubled backslashes
// leave a PO escape in the text, which ends each header field with a newline once parsed.
std::string Po(const std::string& entries) {
    return "# a translator's comment\n"
           "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Language: pl\\n\"\n"
           "\"Plural-Forms: " +
           std::string(kPolishRule) + "\\n\"\n\n" + entries;
}

TEST(Catalogue, ReadsEntriesContextsPluralsAndContinuedStrings) {
    // In a raw string the backslashes reach the parser untouched, so it is the PO escapes that are
    // tested. The entry with the number starts with an empty msgid, like a header, but its
    // continued lines make it an ordinary text. The entry after it follows without a blank line,
    // so a new msgid must be enough to end an entry.
    const Catalogue c = Catalogue::Parse(Po(R"(#. Canvas/Title
#: assets/scenes/MainScene.json
msgid "Paused"
msgstr "Pauza"

msgctxt "the name of this language, written in it"
msgid "English"
msgstr "Polski"

msgid ""
"Type the number\n"
"{number}"
msgstr "Wpisz liczbę:\n{number}"
msgid "Say \"hi\"\tnow\\"
msgstr "Powiedz \"cześć\"\tteraz\\"

#, python-brace-format
msgid "Wait {seconds} second."
msgid_plural "Wait {seconds} seconds."
msgstr[0] "Poczekaj {seconds} sekundę."
msgstr[1] "Poczekaj {seconds} sekundy."
msgstr[2] "Poczekaj {seconds} sekund."
)"),
                                         "pl.po");
    // The header is not counted, and an entry with plural forms counts once.
    EXPECT_EQ(c.size(), 5u);
    EXPECT_EQ(c.HeaderValue("Language"), "pl");
    EXPECT_EQ(*c.Find("", "Paused"), "Pauza");
    EXPECT_EQ(*c.Find("the name of this language, written in it", "English"), "Polski");
    EXPECT_EQ(c.Find("", "English"), nullptr) << "a context keeps its entry apart";
    EXPECT_EQ(*c.Find("", "Type the number\n{number}"), "Wpisz liczbę:\n{number}");
    EXPECT_EQ(*c.Find("", "Say \"hi\"\tnow\\"), "Powiedz \"cześć\"\tteraz\\");
    // 2, 4 and 22 take form 1. 12 also ends in 2, but 12 % 100 is neither below 10 nor at least
    // 20, so it takes form 2, as do 0, 5 and 25.
    const std::pair<unsigned long, const char*> forms[] = {
        {1, "sekundę"}, {2, "sekundy"}, {4, "sekundy"}, {5, "sekund"}, {12, "sekund"}, {22, "sekundy"}, {25, "sekund"}, {0, "sekund"}};
    for (auto [n, word] : forms)
        EXPECT_NE(c.FindPlural("", "Wait {seconds} second.", n)->find(word), std::string::npos) << n;
}

TEST(Catalogue, LeavesOutWhatGettextLeavesOut) {
    // Three ways to be left out: marked fuzzy, an empty translation, and commented out as
    // obsolete. The good entry comes last to show that reading carries on after them.
    const Catalogue c = Catalogue::Parse(Po(R"(#, fuzzy
msgid "Paused"
msgstr "Pauza"

msgid "Music"
msgstr ""

#~ msgid "Old"
#~ msgstr "Stare"

msgid "Voice"
msgstr "Głos"
)"),
                                         "pl.po");
    EXPECT_EQ(c.Find("", "Paused"), nullptr);
    EXPECT_EQ(c.Find("", "Music"), nullptr);
    EXPECT_EQ(c.Find("", "Old"), nullptr);
    EXPECT_EQ(*c.Find("", "Voice"), "Głos");
}

TEST(Catalogue, ADamagedFileNamesItsLineAndWhatWasExpected) {
    // Lines count from 1. Errors tied to one line name it; those about a whole entry, the header
    // or its rule name only the file. In the last case the character is counted within the quoted
    // rule: in "(n %)" the closing bracket is the fifth.
    const std::pair<std::string, std::string> cases[] = {
        {"msgid \"a\"\nmsgstr \"b\n", "de.po:2: expected a string in double quotes"},
        {"msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"\nmsgtxt \"b\"\n", "de.po:5: expected msgctxt, msgid, msgid_plural or msgstr, not \"msgtxt\""},
        {"msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\"\n", "de.po:4: expected msgstr in the entry"},
        {"msgid \"\"\nmsgstr \"\"\n\n\"loose\"\n", "de.po:4: expected a keyword (msgid, msgstr) before a continued string"},
        {"msgid \"\"\nmsgstr \"\"\n\nmsgid \"a\\q\"\nmsgstr \"b\"\n", "de.po:4: expected one of \\n \\t \\r \\\" \\\\, not \\q"},
        {"msgid \"a\"\nmsgstr \"b\"\n", "de.po: expected a header (the entry with an empty msgid)"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\nmsgid \"a\"\nmsgid_plural \"as\"\n"
         "msgstr[0] \"x\"\nmsgstr[2] \"y\"\n",
         "de.po:7: expected msgstr[1]"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=3; plural=(n != 1);\\n\"\n\nmsgid \"a\"\nmsgid_plural \"as\"\n"
         "msgstr[0] \"x\"\nmsgstr[1] \"y\"\n",
         "de.po: \"a\": expected 3 plural forms, as the header's Plural-Forms says"},
        // A plural text translated with one form only would show that form for every count.
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\nmsgid \"a\"\nmsgid_plural \"as\"\n"
         "msgstr[0] \"x\"\n",
         "de.po: \"a\": expected 2 plural forms, as the header's Plural-Forms says"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n %);\\n\"\n",
         "de.po: plural rule \"(n %)\": at character 5: expected n, a number or \"(\""},
    };
    for (const auto& [text, error] : cases) {
        try {
            Catalogue::Parse(text, "de.po");
            ADD_FAILURE() << "read without an error: " << text;
        } catch (const CatalogueError& e) {
            // The whole message is compared, so any change to its wording must be made in the
            // table as well.
            EXPECT_EQ(std::string(e.what()), error) << text;
        }
    }
}

TEST(PluralRule, EvaluatesTheRulesOfTheGamesLanguages) {
    struct Case {
        const char* rule;
        std::vector<int> forms;  // of the counts 0, 1, 2, 5, 11, 21, 22, 25, 101, 111
    };
    // In the fourth rule 21 and 101 give form 0, as they end in 1, but 11 and 111 give form 2,
    // because n % 100 is 11. The first two rules differ at 0: "n != 1" gives form 1, "n > 1" form
    // 0.
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {kPolishRule, {2, 0, 1, 2, 2, 2, 1, 2, 2, 2}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {2, 0, 1, 2, 2, 0, 1, 2, 0, 2}},
        {"nplurals=1; plural=0;", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // Must keep the order and length of each case's forms, which are read by the same index.
    const unsigned long counts[] = {0, 1, 2, 5, 11, 21, 22, 25, 101, 111};
    for (const Case& c : cases) {
        const PluralRule rule = PluralRule::Parse(c.rule);
        for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(rule.FormFor(counts[i]), c.forms[i]) << c.rule << " n=" << counts[i];
    }
    // Bad rules are refused by Parse itself, before any count is asked for. Here the count 0
    // already gives 2, while two forms allow only 0 and 1.
    EXPECT_THROW(PluralRule::Parse("nplurals=2; plural=(n == 1 ? 0 : 2);"), PluralRuleError) << "2 is no form of two";
    EXPECT_THROW(PluralRule::Parse("nplurals=2; plural=n / 0;"), PluralRuleError);
    EXPECT_THROW(PluralRule::Parse("nplurals=2; plural=1-n;"), PluralRuleError) << "below zero is no form either";
    // Past the counts checked, a rule that finds no form gives the first.
    EXPECT_EQ(PluralRule::Parse("nplurals=2; plural=(n > 1000 ? 7 : n != 1);").FormFor(5000), 0);
    // At 5000 the divisor n - 5000 is zero. The first term alone would give 1, so the 0 shows the
    // fallback at work. For smaller counts the product is 0 and the rule passes the check in
    // Parse.
    EXPECT_EQ(PluralRule::Parse("nplurals=2; plural=(n != 1) + 0 * (n / (n - 5000));").FormFor(5000), 0) << "divides by zero";
    EXPECT_THROW(PluralRule::Parse("plural=(n != 1);"), PluralRuleError);
    EXPECT_THROW(PluralRule::Parse("nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";"), PluralRuleError)
        << "nested too deeply";
}

TEST(Language, LooksUpTextsInTheCatalogueInUseAndFillsThemIn) {
    auto de = std::make_shared<const Catalogue>(Catalogue::Parse(
        "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
        "msgid \"Paused\"\nmsgstr \"Pause\"\n\n"
        "msgctxt \"a thousand, as the language writes it\"\nmsgid \"1000\"\nmsgstr \"1.000\"\n\n"
        "msgid \"{n} item\"\nmsgid_plural \"{n} items\"\nmsgstr[0] \"{n} Sache\"\nmsgstr[1] \"{n} Sachen\"\n",
        "de.po"));
    // No catalogue is in use yet, so the digits stay ungrouped. This relies on earlier tests
    // leaving English set.
    EXPECT_EQ(FormatNumber(12345), "12345");
    Language::Use("de", de);
    EXPECT_EQ(Language::Code(), "de");
    EXPECT_EQ(Tr("Paused"), "Pause");
    EXPECT_EQ(Tr("Music"), "Music") << "a text without a translation stays English";
    // 3 != 1 is true, so form 1 is chosen, "{n} Sachen". The number only picks the form; FillIn
    // then puts the text "3" in place of {n}.
    EXPECT_EQ(FillIn(TrPlural("{n} item", "{n} items", 3), "n", "3"), "3 Sachen");
    // The separator comes from the catalogue's translation of "1000", here "1.000".
    EXPECT_EQ(FormatNumber(1234567), "1.234.567");
    // The minus sign is not a digit to group, so three digits get no separator.
    EXPECT_EQ(FormatNumber(-999), "-999");
    // The language outlives the test, so English is put back for those that follow.
    Language::Use(kEnglish, nullptr);
    EXPECT_EQ(Tr("Paused"), "Paused");
    EXPECT_EQ(TrPlural("{n} item", "{n} items", 1), "{n} item");
}

TEST(LanguageTags, AWishTakesItsRegionThenItsLanguageThenNothing) {
    const std::vector<std::string> have = {"de", "en", "es", "fr", "pt_BR", "sr@latin", "tr"};
    // An empty match stands for none. A wish for another region still gets the language, so pt_PT
    // finds pt_BR, and the script in sr-Latn-RS finds the @latin variant.
    const std::pair<std::string, std::string> cases[] = {
        {"de_AT.UTF-8", "de"},  {"de", "de"},         {"pt-BR", "pt_BR"},       {"pt_PT.UTF-8", "pt_BR"},
        {"sr_RS@latin", "sr@latin"}, {"sr-Latn-RS", "sr@latin"}, {"sr_RS", "sr@latin"}, {"en_GB.UTF-8", "en"},
        {"FR-ca", "fr"},        {"ja_JP.UTF-8", ""},  {"C", ""},                {"POSIX", ""},
        {"", ""},               {"../../etc", ""},
    };
    for (const auto& [wish, match] : cases) EXPECT_EQ(MatchLanguage(wish, have).value_or(""), match) << wish;
    // The order of the wishes decides: the first two match nothing, es_MX falls back to es, and
    // the exact match de comes too late.
    EXPECT_EQ(ChooseLanguage({"ja_JP", "C", "es_MX.UTF-8", "de"}, have), "es");
    // With no match, or no wish at all, the choice is English.
    EXPECT_EQ(ChooseLanguage({"ja_JP"}, have), "en");
    EXPECT_EQ(ChooseLanguage({}, have), "en");
}

}  // namespace
}  // namespace md

// SPDX-License-Identifier: MIT
#include "engine/core/Catalogue.h"

#include <cctype>
#include <unordered_set>

namespace md {
namespace {

// One entry as the file spells it, before it is kept or left out.
struct Entry {
    // An empty context or English text says nothing about whether its keyword was there; the flags
    // below tell the two apart. The header, for one, has a msgid that is empty.
    std::string context, english, englishPlural;
    // In form order: a plain msgstr or msgstr[0] comes first.
    std::vector<std::string> translations;
    bool hasContext = false, hasEnglish = false, fuzzy = false;
    // The line of the first keyword, not of the comments above it; errors about the whole entry
    // name it.
    int firstLine = 0;
};

// Reads the text in a single pass, line by line, gathering keywords into an entry until something
// ends it. It keeps only a view of the text and a reference to the file name, so both must outlive
// it.
class PoReader {
public:
    PoReader(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    // Calls `keep` with every entry of the file, in order.
    template <class Keep>
    void Read(Keep keep) {
        Entry entry;
        std::string* open = nullptr;  // the string that continuation lines add to
        bool entryStarted = false;
        // Ends the entry in hand and clears the state for the next. With no keyword seen yet it
        // only clears, so repeated blank lines are harmless, but a fuzzy mark followed by a blank
        // line is forgotten.
        auto finish = [&] {
            if (entryStarted) {
                if (!entry.hasEnglish) Fail(entry.firstLine, "msgid in the entry");
                if (entry.translations.empty()) Fail(entry.firstLine, "msgstr in the entry");
                keep(entry);
            }
            entry = Entry{};
            entryStarted = false;
            open = nullptr;
        };
        while (NextLine()) {
            std::string_view l = Trim(line_);
            if (l.empty()) {
                finish();
                continue;
            }
            if (l[0] == '#') {
                if (l.starts_with("#~")) continue;  // obsolete: kept by the tools, never used
                // Comments before the first keyword do not end anything, so a fuzzy mark among
                // them stays with the entry about to start.
                if (entryStarted && open) finish();  // comments start the next entry
                if (l.starts_with("#,") && l.find("fuzzy") != std::string_view::npos) entry.fuzzy = true;
                continue;
            }
            if (l[0] == '"') {
                if (!open) Fail(lineNumber_, "a keyword (msgid, msgstr) before a continued string");
                *open += Quoted(l);
                continue;
            }
            const auto space = l.find_first_of(" \t");
            if (space == std::string_view::npos) Fail(lineNumber_, "a keyword followed by a quoted string");
            const std::string_view keyword = l.substr(0, space);
            const std::string value = Quoted(Trim(l.substr(space)));
            if (keyword == "msgctxt") {
                // A msgstr already read means the entry before is complete, so entries may follow
                // each other without a blank line. Otherwise msgctxt has come too late in its
                // entry, which is an error.
                if (entryStarted && !entry.translations.empty()) finish();
                if (entryStarted) Fail(lineNumber_, "msgstr before the next msgctxt");
                Start(entry, entryStarted);
                entry.hasContext = true;
                entry.context = value;
                open = &entry.context;
            } else if (keyword == "msgid") {
                // After a msgctxt this msgid joins the same entry, as no translation has been
                // read; after a msgstr it starts a new one.
                if (entryStarted && !entry.translations.empty()) finish();
                Start(entry, entryStarted);
                if (entry.hasEnglish) Fail(lineNumber_, "one msgid in an entry");
                entry.hasEnglish = true;
                entry.english = value;
                open = &entry.english;
            } else if (keyword == "msgid_plural") {
                if (!entry.hasEnglish) Fail(lineNumber_, "msgid before msgid_plural");
                entry.englishPlural = value;
                open = &entry.englishPlural;
            } else if (keyword == "msgstr" || keyword.starts_with("msgstr[")) {
                if (!entry.hasEnglish) Fail(lineNumber_, "msgid before msgstr");
                const size_t index = keyword == "msgstr" ? 0 : FormIndex(keyword);
                // Forms must come in order, without gaps or repeats: once msgstr[0] and msgstr[1]
                // are in, the size is 2 and only msgstr[2] is accepted.
                if (index != entry.translations.size()) Fail(lineNumber_, "msgstr[" + std::to_string(entry.translations.size()) + "]");
                entry.translations.push_back(value);
                // Growing the list can move its strings, so the pointer is taken again after each
                // push_back.
                open = &entry.translations.back();
            } else {
                Fail(lineNumber_, "msgctxt, msgid, msgid_plural or msgstr, not \"" + std::string(keyword) + "\"");
            }
        }
        // The last entry may have no blank line after it.
        finish();
    }

private:
    // Leaves the newline out of line_. A newline at the very end of the text makes no extra empty
    // line.
    bool NextLine() {
        if (at_ >= text_.size()) return false;
        const auto end = text_.find('\n', at_);
        line_ = text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNumber_;
        return true;
    }
    void Start(Entry& entry, bool& started) const {
        if (!started) entry.firstLine = lineNumber_;
        started = true;
    }
    size_t FormIndex(std::string_view keyword) const {
        // "msgstr[" digits "]"
        const std::string_view digits = keyword.substr(7, keyword.size() - 8);
        // "msgstr[2]" has 9 characters, so one is taken from position 7: "2". For a bare "msgstr["
        // the length wraps round, but substr stops at the end of the text and the missing bracket
        // is caught here.
        if (keyword.back() != ']' || digits.size() != 1 || !std::isdigit(static_cast<unsigned char>(digits[0])))
            Fail(lineNumber_, "msgstr[N] with N from 0 to 9");
        return static_cast<size_t>(digits[0] - '0');
    }
    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return s;
    }
    // The text of a C-quoted string: "...", with \n, \t, \r, \", \\ inside.
    std::string Quoted(std::string_view s) const {
        // A lone quote is both first and last character, so the length has to be tested as well.
        if (s.size() < 2 || s.front() != '"' || s.back() != '"') Fail(lineNumber_, "a string in double quotes");
        std::string out;
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            char c = s[i];
            if (c == '"') Fail(lineNumber_, "\\\" for a quote inside a string");
            if (c == '\\') {
                // The closing quote cannot serve as the escaped character: in "a\" the size is 4
                // and the backslash is at 2, so 2 + 2 reaches the size and the string is refused.
                if (i + 2 >= s.size()) Fail(lineNumber_, "a character after \\");
                switch (s[++i]) {
                    case 'n': c = '\n'; break;
                    case 't': c = '\t'; break;
                    case 'r': c = '\r'; break;
                    case '"': c = '"'; break;
                    case '\\': c = '\\'; break;
                    default: Fail(lineNumber_, "one of \\n \\t \\r \\\" \\\\, not \\" + std::string(1, s[i]));
                }
            }
            out += c;
        }
        return out;
    }
    [[noreturn]] void Fail(int line, const std::string& expected) const {
        throw CatalogueError(file_ + ":" + std::to_string(line) + ": expected " + expected);
    }

    std::string_view text_;
    const std::string& file_;
    std::string_view line_;
    size_t at_ = 0;
    int lineNumber_ = 0;
};

}  // namespace

// gettext's own way of keeping a context with its text: the two joined by the EOT character.
std::string Catalogue::Key(std::string_view context, std::string_view english) {
    std::string key;
    // With no context the key is the bare English text, which is why the lookups can search for
    // that directly without building a key.
    if (!context.empty()) (key = context) += '\4';
    key += english;
    return key;
}

namespace {

// An entry with only some forms empty does not count as empty: it is kept, and the lookups give
// null for the empty ones.
bool AllEmpty(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        if (!t.empty()) return false;
    return true;
}

}  // namespace

// Gathers all the entries first and checks their plural forms afterwards, because the header
// holding the rule is only known once it has been read. When a key occurs twice, the later
// translations replace the earlier.
Catalogue Catalogue::Parse(std::string_view text, const std::string& file) {
    Catalogue c;
    bool headerSeen = false;
    std::unordered_set<std::string> pluralKeys;  // the entries with an English plural: they need every form
    PoReader(text, file).Read([&](const Entry& e) {
        // Tested before the fuzzy mark, so a header marked fuzzy is still used. The reader has
        // made sure that there is at least one translation.
        if (e.english.empty() && !e.hasContext) {
            c.header_ = e.translations.front();
            headerSeen = true;
            return;
        }
        if (e.fuzzy || AllEmpty(e.translations)) return;
        const std::string key = Key(e.context, e.english);
        if (!e.englishPlural.empty()) pluralKeys.insert(key);
        c.entries_[key] = e.translations;
    });
    if (!headerSeen) throw CatalogueError(file + ": expected a header (the entry with an empty msgid)");
    const std::string plural = c.HeaderValue("Plural-Forms");
    if (!plural.empty()) {
        try {
            c.plural_ = PluralRule::Parse(plural);
        } catch (const PluralRuleError& e) {
            throw CatalogueError(file + ": " + e.what());
        }
    }
    // An entry with one text and no English plural is exempt. Under a rule with two forms, a
    // msgid_plural with msgstr[0] alone is refused. For the message, a key without a separator is
    // shown whole, since npos + 1 wraps to 0.
    for (const auto& [key, texts] : c.entries_)
        if ((texts.size() > 1 || pluralKeys.contains(key)) && static_cast<int>(texts.size()) != c.plural_.forms())
            throw CatalogueError(file + ": \"" + key.substr(key.find('\4') + 1) + "\": expected " + std::to_string(c.plural_.forms()) +
                                 " plural forms, as the header's Plural-Forms says");
    return c;
}

// Gives the first form, or null when there is no text to show. The pointer leads into the
// catalogue's own entries, so it must not outlive them.
const std::string* Catalogue::Find(std::string_view context, std::string_view english) const {
    auto it = context.empty() ? entries_.find(english) : entries_.find(Key(context, english));
    if (it == entries_.end() || it->second.front().empty()) return nullptr;
    return &it->second.front();
}

const std::string* Catalogue::FindPlural(std::string_view context, std::string_view english, unsigned long count) const {
    auto it = context.empty() ? entries_.find(english) : entries_.find(Key(context, english));
    if (it == entries_.end()) return nullptr;
    // A single text serves every count, whatever the rule says. With more than one, the index
    // relies on Parse having matched the number of texts to the rule's forms.
    const size_t form = it->second.size() == 1 ? 0 : static_cast<size_t>(plural_.FormFor(count));
    const std::string& text = it->second[form];
    return text.empty() ? nullptr : &text;
}

// Returns the value of the first header line starting with the name and a colon, matched case for
// case. A missing field and an empty one both give an empty string.
std::string Catalogue::HeaderValue(std::string_view name) const {
    const std::string prefix = std::string(name) + ":";
    for (size_t at = 0; at < header_.size();) {
        auto end = header_.find('\n', at);
        // The last line may lack a newline; it then runs to the end of the header, and the next
        // step ends the loop.
        if (end == std::string::npos) end = header_.size();
        const std::string_view line(header_.data() + at, end - at);
        if (line.starts_with(prefix)) {
            std::string_view value = line.substr(prefix.size());
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
        at = end + 1;
    }
    return {};
}

}  // namespace md

// SPDX-License-Identifier: MIT
#include "engine/core/PrefsText.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace md {
namespace {

// Finds the members of the top-level object without reading their values, so that a value which
// cannot be read (a number too large for any type, say) spoils only itself.
class MemberScanner {
public:
    // The scanner holds only a view, so the text must outlive it and the views it hands out.
    explicit MemberScanner(std::string_view text) : s_(text) {}

    void SkipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Whitespace is skipped even when the character does not match, so after a miss offset()
    // points at whatever stood in its place.
    bool Eat(char c) {
        SkipSpace();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool AtEnd() {
        SkipSpace();
        return i_ == s_.size();
    }
    size_t offset() const { return i_; }

    // A string with its quotes, escapes left as they are.
    std::optional<std::string_view> String() {
        SkipSpace();
        if (i_ >= s_.size() || s_[i_] != '"') return std::nullopt;
        size_t begin = i_++;
        while (i_ < s_.size()) {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. A backslash as the last character moves i_ past the end, which stops the
            // loop and gives nullopt.
            if (s_[i_] == '\\') {
                i_ += 2;
                continue;
            }
            if (s_[i_++] == '"') return s_.substr(begin, i_ - begin);
        }
        return std::nullopt;
    }

    // The raw text of one value: a string, a balanced list or object, or a run of other characters.
    std::optional<std::string_view> Value() {
        SkipSpace();
        if (i_ >= s_.size()) return std::nullopt;
        if (s_[i_] == '"') return String();
        size_t begin = i_;
        if (s_[i_] == '[' || s_[i_] == '{') {
            // The closing brackets still owed, innermost last. For {"a":[1]} it grows to "}" and
            // "}]", then shrinks back to empty at the final brace, where the value ends. It is not
            // empty when back() is called, because the first character read is an opener and the
            // method returns as soon as the last one is closed.
            std::string closers;
            while (i_ < s_.size()) {
                char c = s_[i_];
                if (c == '"') {
                    // Strings inside are stepped over whole, so brackets within their text are not
                    // counted.
                    if (!String()) return std::nullopt;
                    continue;
                }
                ++i_;
                if (c == '[') closers += ']';
                else if (c == '{') closers += '}';
                else if (c == ']' || c == '}') {
                    if (closers.back() != c) return std::nullopt;
                    closers.pop_back();
                    if (closers.empty()) return s_.substr(begin, i_ - begin);
                }
            }
            return std::nullopt;
        }
        while (i_ < s_.size() && std::string_view(",}] \t\n\r").find(s_[i_]) == std::string_view::npos) ++i_;
        // Nothing stood before the delimiter, as in {"a":}. Refusing it here means a returned
        // value has at least one character, which EntryFor needs for raw.front().
        if (i_ == begin) return std::nullopt;
        return s_.substr(begin, i_ - begin);
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

// The parser throws on a misspelt literal such as tru, a bad escape or a number too large for a
// double such as 1e999. Turning that into nullopt keeps the loss to one member.
std::optional<nlohmann::json> ParseScalar(std::string_view raw) {
    try {
        return nlohmann::json::parse(raw);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// The entry for a value's raw text, or why it cannot be one.
std::variant<PrefsEntry, std::string> EntryFor(std::string_view raw) {
    if (raw.front() == '[' || raw.front() == '{') return std::string("a list or an object");
    std::optional<nlohmann::json> v = ParseScalar(raw);
    if (!v) return std::string("not readable");
    if (v->is_string()) return PrefsEntry(v->get<std::string>());
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The parser stores whole numbers without a minus sign as unsigned, and is_number_integer() is
    // true for those too, so this case must come first. 2147483647 passes and 2147483648 is
    // refused; the signed case below is left with the negatives.
    if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)) return PrefsEntry(static_cast<int>(v->get<std::uint64_t>()));
        return std::string("outside the whole numbers from -2147483648 to 2147483647");
    }
    if (v->is_number_integer()) {
        std::int64_t i = v->get<std::int64_t>();
        if (i >= lo && i <= hi) return PrefsEntry(static_cast<int>(i));
        return std::string("outside the whole numbers from -2147483648 to 2147483647");
    }
    // Reached by true, false, null and numbers with a fraction or exponent, so 1.0 is refused
    // although its value is whole.
    return std::string("neither a whole number nor text");
}

std::string Shown(std::string_view raw) {
    constexpr size_t kLongest = 40;
    return raw.size() <= kLongest ? std::string(raw) : std::string(raw.substr(0, kLongest)) + "...";
}

}  // namespace

PrefsReading ReadPrefsText(std::string_view text) {
    PrefsReading out;
    MemberScanner scan(text);
    // Members read before the damage are thrown away, so a damaged reading carries no values and
    // no dropped lines, only the reason.
    auto damaged = [&](const std::string& why) {
        out.values.clear();
        out.dropped.clear();
        out.damage = why + " (at byte " + std::to_string(scan.offset()) + ")";
        return out;
    };
    if (!scan.Eat('{')) return damaged("the top level is not an object");
    if (!scan.Eat('}')) {
        do {
            // A comma must be followed by another key, so {"a":1,} counts as damaged.
            std::optional<std::string_view> rawKey = scan.String();
            if (!rawKey) return damaged("expected a key in double quotes");
            if (!scan.Eat(':')) return damaged("expected ':' after a key");
            std::optional<std::string_view> raw = scan.Value();
            if (!raw) return damaged("expected a value");
            // The key is decoded only after its value has been scanned, so the continue below
            // resumes at the comma with the scanner in step.
            std::optional<nlohmann::json> key = ParseScalar(*rawKey);
            if (!key) {
                out.dropped.push_back("the key " + Shown(*rawKey) + " is not readable text");
                continue;
            }
            std::string name = key->get<std::string>();
            auto entry = EntryFor(*raw);
            if (auto* why = std::get_if<std::string>(&entry)) {
                // When a key appears twice the later one decides: an unreadable repeat also
                // removes the earlier good value.
                out.values.erase(name);
                out.dropped.push_back("the value " + Shown(*raw) + " of \"" + name + "\" is " + *why);
            } else {
                out.values[name] = std::get<PrefsEntry>(std::move(entry));
            }
        } while (scan.Eat(','));
        if (!scan.Eat('}')) return damaged("expected ',' or '}'");
    }
    if (!scan.AtEnd()) return damaged("there is more after the object");
    return out;
}

}  // namespace md

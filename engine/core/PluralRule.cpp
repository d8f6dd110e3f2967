// SPDX-License-Identifier: MIT
#include "engine/core/PluralRule.h"

#include <cctype>

namespace md {
namespace {

// Reads and evaluates the expression for one count in the same pass: the rules are a line long
// and asked only when a counted text is shown. Both arms of a choice are read (and valued), so
// that a fault anywhere in the rule shows whatever the count.
class Evaluator {
public:
    Evaluator(const std::string& text, unsigned long n) : s_(text), n_(n) {}

    unsigned long Whole() {
        const unsigned long v = Choice();
        Space();
        if (at_ != s_.size()) Fail("the end of the rule");
        return v;
    }

private:
    unsigned long Choice() {
        const Nesting nesting(*this);
        const unsigned long test = Or();
        if (!Take("?")) return test;
        const unsigned long yes = Choice();
        if (!Take(":")) Fail("\":\"");
        const unsigned long no = Choice();
        return test ? yes : no;
    }
    unsigned long Or() {
        unsigned long v = And();
        while (Take("||")) v = (And() || v) ? 1 : 0;
        return v;
    }
    unsigned long And() {
        unsigned long v = Equality();
        while (Take("&&")) v = (Equality() && v) ? 1 : 0;
        return v;
    }
    unsigned long Equality() {
        unsigned long v = Relation();
        for (;;) {
            if (Take("==")) v = v == Relation();
            else if (Take("!=")) v = v != Relation();
            else return v;
        }
    }
    unsigned long Relation() {
        unsigned long v = Sum();
        for (;;) {
            if (Take("<=")) v = v <= Sum();
            else if (Take(">=")) v = v >= Sum();
            else if (Take("<")) v = v < Sum();
            else if (Take(">")) v = v > Sum();
            else return v;
        }
    }
    unsigned long Sum() {
        unsigned long v = Product();
        for (;;) {
            if (Take("+")) v += Product();
            else if (Take("-")) v -= Product();
            else return v;
        }
    }
    unsigned long Product() {
        unsigned long v = Unary();
        for (;;) {
            if (Take("*")) v *= Unary();
            else if (Take("/")) v = Divide(v, Unary(), false);
            else if (Take("%")) v = Divide(v, Unary(), true);
            else return v;
        }
    }
    unsigned long Divide(unsigned long a, unsigned long b, bool remainder) {
        if (b == 0) Fail("no division by zero");
        return remainder ? a % b : a / b;
    }
    unsigned long Unary() {
        const Nesting nesting(*this);
        if (Take("!")) return Unary() ? 0 : 1;
        if (Take("(")) {
            const unsigned long v = Choice();
            if (!Take(")")) Fail("\")\"");
            return v;
        }
        Space();
        if (at_ < s_.size() && s_[at_] == 'n') {
            ++at_;
            return n_;
        }
        if (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
            unsigned long v = 0;
            while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) v = v * 10 + (s_[at_++] - '0');
            return v;
        }
        Fail("n, a number or \"(\"");
    }

    void Space() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    // Takes the operator when it comes next ("<" is not taken from "<=", nor "!" from "!=").
    bool Take(const char* op) {
        Space();
        const std::string o(op);
        if (s_.compare(at_, o.size(), o) != 0) return false;
        const char next = at_ + o.size() < s_.size() ? s_[at_ + o.size()] : '\0';
        if ((o == "<" || o == ">" || o == "!") && next == '=') return false;
        at_ += o.size();
        return true;
    }
    [[noreturn]] void Fail(const std::string& expected) const {
        throw PluralRuleError("plural rule \"" + s_ + "\": at character " + std::to_string(at_ + 1) + ": expected " + expected);
    }

    // Real rules nest a few levels; a damaged one must not run the stack out.
    static constexpr int kDeepest = 100;
    struct Nesting {
        explicit Nesting(Evaluator& e) : e_(e) {
            if (++e_.depth_ > kDeepest) e_.Fail("a rule nested less deeply");
        }
        ~Nesting() { --e_.depth_; }
        Evaluator& e_;
    };

    const std::string& s_;
    unsigned long n_;
    size_t at_ = 0;
    int depth_ = 0;
};

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The value of "name=VALUE;" in the header's Plural-Forms text.
std::string Setting(const std::string& header, const std::string& name) {
    const auto at = header.find(name + "=");
    if (at == std::string::npos) throw PluralRuleError("plural rule \"" + header + "\": expected " + name + "=");
    const auto start = at + name.size() + 1;
    const auto end = header.find(';', start);
    return Trimmed(header.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

}  // namespace

PluralRule PluralRule::Parse(const std::string& header) {
    PluralRule rule;
    const std::string forms = Setting(header, "nplurals");
    if (forms.empty() || forms.size() > 1 || !std::isdigit(static_cast<unsigned char>(forms[0])) || forms[0] == '0')
        throw PluralRuleError("plural rule \"" + header + "\": expected nplurals from 1 to 9");
    rule.forms_ = forms[0] - '0';
    rule.expression_ = Setting(header, "plural");
    // Every count a game shows must land on one of the forms (a rule's result is unsigned, as
    // gettext reckons it: "1-n" for 2 is no form, not form -1).
    for (unsigned long n = 0; n <= 1000; ++n)
        if (Evaluator(rule.expression_, n).Whole() >= static_cast<unsigned long>(rule.forms_))
            throw PluralRuleError("plural rule \"" + header + "\": the count " + std::to_string(n) + " has no form");
    return rule;
}

int PluralRule::FormFor(unsigned long n) const {
    // A count past those checked that finds no form, or divides by zero, takes the first form.
    try {
        const unsigned long form = Evaluator(expression_, n).Whole();
        return form < static_cast<unsigned long>(forms_) ? static_cast<int>(form) : 0;
    } catch (const PluralRuleError&) {
        return 0;
    }
}

}  // namespace md

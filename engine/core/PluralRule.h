// SPDX-License-Identifier: MIT
#pragma once
// The plural rule of a translation catalogue, as its header writes it in the C-like language of
// gettext: "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);".
//   PluralRule rule = PluralRule::Parse("nplurals=2; plural=(n != 1);");
//   rule.FormFor(5);  // 1

#include <stdexcept>
#include <string>

namespace md {

struct PluralRuleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PluralRule {
public:
    // English's rule: one form for 1, another for every other count.
    PluralRule() = default;
    // Throws PluralRuleError naming what was expected where.
    static PluralRule Parse(const std::string& header);

    int forms() const { return forms_; }
    // Which of the forms a count takes, 0 to forms() - 1.
    int FormFor(unsigned long n) const;

private:
    int forms_ = 2;
    std::string expression_ = "n != 1";
};

}  // namespace md

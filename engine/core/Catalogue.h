// SPDX-License-Identifier: MIT
#pragma once
// A translation catalogue read from a gettext PO file, the form translators' tools (Poedit,
// Weblate) work on: English texts (msgid, with msgctxt and msgid_plural) and their translations
// (msgstr, msgstr[N]), the plural rule from the header. Entries marked fuzzy, obsolete ones and
// empty translations are left out, so their texts stay English.
//   Catalogue de = Catalogue::Parse(poText, "assets/locale/de.po");
//   de.Find("", "Paused");  // "Pause"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PluralRule.h"

namespace md {

// A catalogue that cannot be read: the message names the file, the line and what was expected.
struct CatalogueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Catalogue {
public:
    // Throws CatalogueError.
    static Catalogue Parse(std::string_view text, const std::string& file);

    // The translation of `english` in `context` ("" for none), or null when it has none.
    const std::string* Find(std::string_view context, std::string_view english) const;
    // The form of a counted text for `count`, or null when it has no translation.
    const std::string* FindPlural(std::string_view context, std::string_view english, unsigned long count) const;
    // A value of the header ("Language", "Plural-Forms"); empty when absent.
    std::string HeaderValue(std::string_view name) const;
    size_t size() const { return entries_.size(); }

private:
    static std::string Key(std::string_view context, std::string_view english);
    std::map<std::string, std::vector<std::string>, std::less<>> entries_;
    std::string header_;
    PluralRule plural_;
};

}  // namespace md

// SPDX-License-Identifier: MIT
#pragma once
// The languages a run of the game can speak: English, built in, and one translation catalogue
// for each other language in assets/locale, a gettext PO file named by the language's code
// ("de.po", "pt_BR.po", "sr@latin.po"). Only those codes are ever used to name a file.
//   Languages::Open(assets);
//   Languages::Use(ChooseLanguage(SystemLanguages(), Languages::Shipped()));

#include <filesystem>
#include <string>
#include <vector>

namespace md {

class Languages {
public:
    // Looks at the catalogues in `assets`/locale. Forgets those read before.
    static void Open(const std::filesystem::path& assets);
    // "en" and the code of every catalogue, sorted by code.
    static const std::vector<std::string>& Shipped();
    static bool IsShipped(const std::string& code);
    // Reads the catalogue of `code` (one of Shipped) and speaks its language from now on. A
    // catalogue that cannot be read logs an error naming the file and line, and English is used;
    // false then, and for a code that is not shipped.
    static bool Use(const std::string& code);
    // The language's name written in itself ("Deutsch"); the code when its catalogue cannot be read.
    static std::string NameOf(const std::string& code);
};

}  // namespace md

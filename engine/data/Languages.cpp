// SPDX-License-Identifier: MIT
#include "engine/data/Languages.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/Language.h"
#include "engine/core/Log.h"

namespace md {
namespace fs = std::filesystem;
namespace {

// Lists the languages that have a catalogue and switches the game between them. Opening only
// collects codes from file names; a catalogue is parsed when it is first needed, to speak the
// language or to show its name, and is then kept. All of this lives in one static shelf shared by
// the functions below, so Open has to run before any language but English is known.
constexpr const char* kCatalogueExtension = ".po";
// TRANSLATORS: the name of your language, written in it ("Deutsch", "Français"), as the
// parents' corner lists it.
constexpr TextInContext kOwnName = NC_("the name of this language, written in it", "English");

struct Shelf {
    fs::path folder;
    std::vector<std::string> codes{kEnglish};
    // Catalogues read so far; null for one that could not be read (its error is logged once).
    std::map<std::string, std::shared_ptr<const Catalogue>> read;
};

Shelf& TheShelf() {
    static Shelf shelf;
    return shelf;
}

// The code becomes part of a file name, so callers check it with IsShipped first.
std::shared_ptr<const Catalogue> Read(const std::string& code) {
    Shelf& shelf = TheShelf();
    if (auto it = shelf.read.find(code); it != shelf.read.end()) return it->second;
    const fs::path file = shelf.folder / (code + kCatalogueExtension);
    std::shared_ptr<const Catalogue> catalogue;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        Log::Error("The translation catalogue \"" + file.string() + "\" cannot be read; the game speaks English");
    } else {
        try {
            catalogue = std::make_shared<const Catalogue>(Catalogue::Parse(text.str(), file.string()));
        } catch (const CatalogueError& e) {
            Log::Error(std::string("The translation catalogue is damaged: ") + e.what() + "; the game speaks English");
        }
    }
    // A failure is stored as null too, so the next call neither opens the file again nor repeats
    // the log line.
    shelf.read[code] = catalogue;
    return catalogue;
}

}  // namespace

void Languages::Open(const fs::path& assets) {
    Shelf& shelf = TheShelf();
    // A fresh shelf drops the old codes along with the catalogues and starts again with English
    // alone.
    shelf = Shelf{};
    shelf.folder = assets / "locale";
    std::error_code error;
    // With the error code a missing folder gives an empty loop, which leaves English.
    for (const auto& entry : fs::directory_iterator(shelf.folder, error)) {
        const fs::path& p = entry.path();
        if (entry.is_regular_file(error) && p.extension() == kCatalogueExtension) shelf.codes.push_back(p.stem().string());
    }
    std::sort(shelf.codes.begin(), shelf.codes.end());
}

const std::vector<std::string>& Languages::Shipped() { return TheShelf().codes; }

bool Languages::IsShipped(const std::string& code) {
    const auto& codes = Shipped();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool Languages::Use(const std::string& code) {
    // Both cases end in English, but only an explicit request for it counts as success.
    if (code == kEnglish || !IsShipped(code)) {
        Language::Use(kEnglish, nullptr);
        return code == kEnglish;
    }
    auto catalogue = Read(code);
    if (!catalogue) {
        Language::Use(kEnglish, nullptr);
        return false;
    }
    Language::Use(code, std::move(catalogue));
    return true;
}

std::string Languages::NameOf(const std::string& code) {
    if (code == kEnglish) return kOwnName.english;
    auto catalogue = IsShipped(code) ? Read(code) : nullptr;
    const std::string* name = catalogue ? catalogue->Find(kOwnName.context, kOwnName.english) : nullptr;
    return name ? *name : code;
}

}  // namespace md

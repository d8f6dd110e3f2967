// SPDX-License-Identifier: MIT
#include "mainscene/AllGamesList.h"

#include "engine/data/SceneFiles.h"

namespace md {
namespace {

// What a row takes from its card: the part below the card ("Card/Disc") and below the row ("Disc").
struct TakenField {
    const char* part;
    const char* type;
    const char* field;
};
// AddRow looks the type and field up in the registry by these names, so they must match registered
// ones, and each part must exist in the card as well as in the row template.
constexpr TakenField kTaken[] = {
    {"Disc", "Image", "color"},
    {"Picture", "Image", "sprite"},
    {"Name", "Text", "text"},
    {"ButtonPlay", "Button", "onClick"},
};

// "EntryShopping" gives "RowShopping".
std::string RowName(const std::string& cardName) {
    // A name without the prefix is kept whole: "Shopping" also gives "RowShopping".
    constexpr std::string_view kCardPrefix = "Entry";
    return "Row" + (cardName.starts_with(kCardPrefix) ? cardName.substr(kCardPrefix.size()) : cardName);
}

// A missing component throws with the part's path, so the caller can use the returned reference
// without a check.
Component& Part(const SceneObject& holder, const std::string& path, const char* type) {
    SceneObject& part = holder.transform().Require(path).gameObject();
    Component* c = part.GetComponentByTypeName(type);
    if (!c) throw SceneError("\"" + part.path() + "\" has no " + type);
    return *c;
}

}  // namespace

void AllGamesList::Describe(TypeInfo<AllGamesList>& t) {
    t.field("cards", &AllGamesList::cards).field("rowTemplate", &AllGamesList::rowTemplate);
}

void AllGamesList::Awake() {
    if (!cards) throw SceneError("the list of all games has no cards to list");
    // Children already marked as destroyed can still be in the list, and they must not get a row.
    for (const auto& card : cards->transform().children())
        if (!card->destroyed()) AddRow(*card);
}

void AllGamesList::AddRow(const SceneObject& card) {
    SceneFiles* files = SceneFiles::Current();
    if (!files) throw SceneError("the list of all games has no scene files to make its rows from");
    SceneObject& row = files->Instantiate(rowTemplate, &transform());
    row.SetName(RowName(card.name()));
    for (const TakenField& taken : kTaken) {
        const Component& from = Part(card, std::string("Card/") + taken.part, taken.type);
        Component& to = Part(row, taken.part, taken.type);
        // The copy goes through the registered field, so this one statement serves a colour, a
        // sprite, a text and a button's calls alike.
        Registry::Get().Find(taken.type)->FindField(taken.field)->copy(from, to, CopyMap{});
    }
}

}  // namespace md

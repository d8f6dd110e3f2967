// SPDX-License-Identifier: MIT
#include "shell/SpokenForms.h"

#include <string_view>

namespace md {
namespace {

struct Form {
    std::string_view written;
    std::string_view spoken;
};

// Whole phrases, so that a word that is right elsewhere ("to", "it's") is never changed.
constexpr Form kForms[] = {
    {"is to low", "is too low"},
    {"back to it's place", "back to its place"},
};

}  // namespace

std::string SpokenForm(std::string phrase) {
    for (const Form& f : kForms)
        for (size_t at = phrase.find(f.written); at != std::string::npos; at = phrase.find(f.written, at + f.spoken.size()))
            phrase.replace(at, f.written.size(), f.spoken);
    return phrase;
}

}  // namespace md

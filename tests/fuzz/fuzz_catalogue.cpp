// SPDX-License-Identifier: MIT
// Translation catalogues: any text gives a catalogue or an error naming the file, and a catalogue
// read answers every count of a counted text with one of its forms.
#include <cstdlib>

#include "engine/core/Catalogue.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const md::Catalogue c = md::Catalogue::Parse(md::fuzz::Text(data, size), "fuzz.po");
        for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 21ul, 1000ul}) c.FindPlural("", "a", n);
    } catch (const md::CatalogueError& e) {
        if (std::string(e.what()).rfind("fuzz.po", 0) != 0) std::abort();
    }
    return 0;
}

// SPDX-License-Identifier: MIT
#include "shell/NumberWords.h"

#include <stdexcept>
#include <string_view>

namespace md {
namespace {

// How a language joins its tens and units (21 to 99 but the round tens).
enum class Joining {
    Hyphen,          // English: "forty-two"
    Space,           // Polish, Turkish, Serbian: "czterdzieści dwa"
    And,             // Spanish, Portuguese: "cuarenta y dos"; the word between is `and`
    UnitsFirst,      // German, Dutch: "zweiundvierzig", units, `and`, tens in one word
    Italian,         // "quarantadue", with "ventuno", "ventotto", "ventitré"
    French,          // "quarante-deux", "vingt et un", "soixante-douze", "quatre-vingt-dix"
};

// One language's row. `ones` holds 0 to 19; `tens` is indexed by the tens digit, with 0 and 1
// empty because numbers under 20 are answered from `ones`. The views point at string literals,
// which last as long as the process.
struct Words {
    std::string_view code;
    std::string_view ones[20];
    std::string_view tens[10];
    Joining joining;
    // Read for And and UnitsFirst only. It holds no spaces; the joining adds them where the
    // language wants them.
    std::string_view andWord = "";
    // Read for UnitsFirst when the units digit is 1. A Dutch row must fill it in, since Compound
    // looks at the last letter of the unit.
    std::string_view onesInCompound = "";  // German "ein" in "einundzwanzig"
};

// English has to stay first, because WordsOf falls back to row 0. French repeats its words for 60
// and 80 at indexes 7 and 9, as French() counts on from them.
const Words kLanguages[] = {
    {"en",
     {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve", "thirteen",
      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"},
     {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"},
     Joining::Hyphen},
    {"de",
     {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun", "zehn", "elf", "zwölf", "dreizehn",
      "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"},
     {"", "", "zwanzig", "dreißig", "vierzig", "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"},
     Joining::UnitsFirst, "und", "ein"},
    {"nl",
     {"nul", "één", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen", "tien", "elf", "twaalf", "dertien",
      "veertien", "vijftien", "zestien", "zeventien", "achttien", "negentien"},
     {"", "", "twintig", "dertig", "veertig", "vijftig", "zestig", "zeventig", "tachtig", "negentig"},
     Joining::UnitsFirst, "en", "een"},
    {"es",
     {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez", "once", "doce", "trece",
      "catorce", "quince", "dieciséis", "diecisiete", "dieciocho", "diecinueve"},
     {"", "", "veinte", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"},
     Joining::And, "y"},
    {"pt",
     {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez", "onze", "doze", "treze",
      "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"},
     {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"},
     Joining::And, "e"},
    {"it",
     {"zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "dieci", "undici", "dodici", "tredici",
      "quattordici", "quindici", "sedici", "diciassette", "diciotto", "diciannove"},
     {"", "", "venti", "trenta", "quaranta", "cinquanta", "sessanta", "settanta", "ottanta", "novanta"},
     Joining::Italian},
    {"fr",
     {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze", "douze", "treize",
      "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"},
     {"", "", "vingt", "trente", "quarante", "cinquante", "soixante", "soixante", "quatre-vingt", "quatre-vingt"},
     Joining::French},
    {"pl",
     {"zero", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć", "dziesięć", "jedenaście",
      "dwanaście", "trzynaście", "czternaście", "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"},
     {"", "", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt", "sześćdziesiąt", "siedemdziesiąt", "osiemdziesiąt",
      "dziewięćdziesiąt"},
     Joining::Space},
    {"tr",
     {"sıfır", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz", "on", "on bir", "on iki", "on üç",
      "on dört", "on beş", "on altı", "on yedi", "on sekiz", "on dokuz"},
     {"", "", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"},
     Joining::Space},
    {"sr",
     {"nula", "jedan", "dva", "tri", "četiri", "pet", "šest", "sedam", "osam", "devet", "deset", "jedanaest", "dvanaest",
      "trinaest", "četrnaest", "petnaest", "šesnaest", "sedamnaest", "osamnaest", "devetnaest"},
     {"", "", "dvadeset", "trideset", "četrdeset", "pedeset", "šezdeset", "sedamdeset", "osamdeset", "devedeset"},
     Joining::Space},
};

// The result refers to the static table, so it stays valid.
const Words& WordsOf(const std::string& language) {
    // Cuts the code at the first separator: "pt_BR" gives "pt" and "sr@latin" gives "sr". Without
    // a separator the search returns npos and substr keeps the whole string.
    const std::string_view base = std::string_view(language).substr(0, language.find_first_of("_@-"));
    for (const Words& w : kLanguages)
        if (w.code == base) return w;
    // An empty code ends here too, and so does "DE", since the comparison is case-sensitive.
    return kLanguages[0];
}

// Spanish writes 21 to 29 as one word.
constexpr std::string_view kSpanishTwenties[10] = {"veinte", "veintiuno", "veintidós", "veintitrés", "veinticuatro",
                                                   "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};

// Expects units 1 to 9, as NumberInWords answers the round tens itself. 28 drops the i of "venti"
// and gives "ventotto"; 23 keeps it and gives "ventitré".
std::string Italian(const Words& w, int tens, int units) {
    std::string word(w.tens[tens]);
    // "ventuno", "ventotto": the tens lose their last vowel before a vowel.
    if (units == 1 || units == 8) word.pop_back();
    // The accent belongs to compounds only; 3 by itself is the table's "tre".
    word += units == 3 ? std::string_view("tré") : w.ones[units];
    return word;
}

// Takes the round tens as well, unlike the other joinings, because 70, 80 and 90 are not plain
// table words. 76 has rest 16 and becomes "soixante-seize"; 90 has rest 10 and becomes
// "quatre-vingt-dix".
std::string French(const Words& w, int tens, int units) {
    // 70 to 79 and 90 to 99 count on from 60 and 80 with ten to nineteen.
    const int rest = (tens == 7 || tens == 9) ? units + 10 : units;
    std::string word(w.tens[tens]);
    // The rest is 0 for 20 to 60 and for 80, never for 70 or 90. The s of 80 goes as soon as a
    // unit follows: "quatre-vingt-deux".
    if (rest == 0) return tens == 8 ? word + "s" : word;  // "quatre-vingts"
    // 21, 31, 41, 51, 61 and 71 take "et", as in "soixante et onze". 81 and 91 are left to the
    // hyphen: "quatre-vingt-un", "quatre-vingt-onze".
    if ((rest == 1 || rest == 11) && tens != 8 && tens != 9) return word + " et " + std::string(w.ones[rest]);
    return word + "-" + std::string(w.ones[rest]);
}

// Expects tens 2 to 9 and units 1 to 9; a units digit of 0 would append the word for zero.
std::string Compound(const Words& w, int tens, int units) {
    const std::string t(w.tens[tens]), u(w.ones[units]);
    switch (w.joining) {
        case Joining::Hyphen: return t + "-" + u;
        case Joining::Space: return t + " " + u;
        case Joining::And: return t + " " + std::string(w.andWord) + " " + u;
        case Joining::UnitsFirst: {
            // The standalone word for 1 does not fit inside a compound: German 21 is "ein" + "und"
            // + "zwanzig", not "eins".
            const std::string unit = units == 1 ? std::string(w.onesInCompound) : u;
            // Dutch writes a diaeresis where "en" follows an e: "tweeëntwintig".
            const bool diaeresis = w.andWord == "en" && unit.back() == 'e';
            // Dutch 23 joins "drie" with "ën" to "drieëntwintig", while 21 starts with "een", ends
            // in n and takes the plain "en".
            return unit + (diaeresis ? "ën" : std::string(w.andWord)) + t;
        }
        case Joining::Italian: return Italian(w, tens, units);
        case Joining::French: return French(w, tens, units);
    }
    // Each listed joining returns above; this gives the function a result for any other value.
    return t + " " + u;
}

}  // namespace

std::string NumberInWords(int number, const std::string& language) {
    // The check also keeps the table lookups in bounds: 99 / 10 is 9, the last index of `tens`.
    if (number < 0 || number > 99) throw std::out_of_range("NumberInWords takes 0 to 99");
    const Words& w = WordsOf(language);
    if (number < 20) return std::string(w.ones[number]);
    const int tens = number / 10, units = number % 10;
    // French goes before the round tens return, or 70 would come out as "soixante", the word for
    // 60.
    if (w.joining == Joining::French) return French(w, tens, units);
    if (units == 0) return std::string(w.tens[tens]);
    // Without this case Compound would write 22 as "veinte y dos" instead of "veintidós". 20 has
    // already returned.
    if (w.code == "es" && tens == 2) return std::string(kSpanishTwenties[units]);
    return Compound(w, tens, units);
}

}  // namespace md

// SPDX-License-Identifier: MIT
#include "engine/platform/Options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <type_traits>

#include "engine/core/Clock.h"
#include "engine/core/NumberText.h"

namespace md {
namespace {

// Turns the command-line arguments into an Options value or an error message, and supplies the
// usage, help and version texts and the default log path. ParseOptions walks the arguments once,
// left to right; an option with a value pulls in the next argument, which the number and size
// helpers or DateTime then check. The first bad argument ends the parse without a value and leaves
// its message in the caller's error object. A repeated option keeps its last value.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return ReadWholeNumber(s, out);
    } else {
        // from_chars skips no blanks, takes no leading plus, takes a minus only for signed types
        // and reports overflow in ec. It stops quietly at the first foreign character, so the end
        // test is what refuses "12x"; out may already hold 12 by then.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}

bool ParseSize(const std::string& s, int& w, int& h) {
    // The first small x splits the text: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
    // "720x2", which ParseNumber refuses. Both sides must lie within 16 and 8192, ends included. w
    // and h can be changed even when the result is false.
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w >= 16 && h >= 16 && w <= 8192 &&
           h <= 8192;
}

}  // namespace

// HelpText starts with this line, so a new option needs an entry here, one in the list below and a
// branch in ParseOptions.
std::string UsageLine() {
    return "Usage: marketday [--headless] [--frames N] [--dt SECONDS] [--size WxH] [--scene NAME] [--prefs FILE] "
           "[--seed N] [--now YYYY-MM-DDTHH:MM:SS] [--input FILE] [--dump FILE|-] [--screenshot FILE] [--log FILE|-] "
           "[--assets DIR] [--lang CODE] [--check-still-frames] [--help] [--version]";
}

// The defaults named here are plain text, not read from Options: changing the 1280x720 or 1/60
// there means changing it here too.
std::string HelpText() {
    return UsageLine() + "\n\n"
           "  --headless         no window and no sound device; frames run back to back with a fixed frame time\n"
           "  --frames N         headless: stop after N frames (default 300)\n"
           "  --dt SECONDS       headless frame time (default 1/60)\n"
           "  --size WxH         screen size in pixels (default 1280x720)\n"
           "  --scene NAME       open this scene directly, after the objects kept across scenes are made\n"
           "  --prefs FILE       the preference file (default: $XDG_DATA_HOME/marketday/prefs.json,\n"
           "                     or ~/.local/share/marketday/prefs.json)\n"
           "  --seed N           seed of the random numbers (default: a fresh one each run,\n"
           "                     named in the log and the dump)\n"
           "  --now TIME         the local clock starts at this time and runs with the game\n"
           "  --input FILE       an input script: one command a line, 'at SECONDS COMMAND ...'\n"
           "                     tap X Y | down X Y | move X Y | up X Y | drag X1 Y1 X2 Y2 DURATION |\n"
           "                     key back | pause | resume | quit | dump FILE | shot FILE |\n"
           "                     call OBJECTPATH Component.Operation [ARGUMENT]\n"
           "                     (screen pixels, origin lower left, y up; '#' starts a comment)\n"
           "  --dump FILE        at the end, write the state as JSON ('-' for standard output)\n"
           "  --screenshot FILE  at the end, save the last frame as a PNG picture\n"
           "  --log FILE         write the log there ('-' for standard output; default: standard error\n"
           "                     when headless, else $XDG_CACHE_HOME/marketday/marketday.log,\n"
           "                     or ~/.cache/marketday/marketday.log)\n"
           "  --assets DIR       read scenes, templates and animations from DIR (default: $MARKETDAY_ASSETS,\n"
           "                     else share/marketday beside the installed program)\n"
           "  --lang CODE        speak and write this language for this run (en, de, es, fr, it, nl, pl,\n"
           "                     pt_BR, sr@latin, tr; default: the one chosen in the parents' corner, else\n"
           "                     the system's)\n"
           "  --check-still-frames\n"
           "                     build every frame, also those where nothing changed, and log an error\n"
           "                     when one of those differs from the frame before (for tests and bots;\n"
           "                     MD_CHECK_STILL_FRAMES=1 does the same)\n"
           "  --help             print this help and stop\n"
           "  --version          print the version and stop\n";
}

std::string VersionText() { return std::string("marketday ") + MD_VERSION + "\n"; }

std::string DefaultLogPath() {
#ifdef __EMSCRIPTEN__
    return "";  // a page's files are out of anyone's sight: its log is the browser's console
#else
    namespace fs = std::filesystem;
    fs::path base;
    // A variable that is set but empty counts as unset. With HOME=/home/a and no XDG_CACHE_HOME
    // the result is /home/a/.cache/marketday/marketday.log; with neither, it is an empty path. No
    // folder is made here.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".cache";
    else return "";
    return (base / "marketday" / "marketday.log").string();
#endif
}

// The arguments must come without the program name, which would be refused as an unknown option.
// The error must arrive with an empty message, because the test at the end of each turn stops the
// parse on any text in it.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, OptionsError& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop's own step then passes both. The value is taken
        // whatever it looks like: "--scene --help" opens a scene named "--help". The pointer leads
        // into args and is null, with the message already written, when nothing follows.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error.message = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--check-still-frames") o.checkStillFrames = true;
        else if (a == "--frames") {
            auto v = value("a number of frames");
            long n = 0;
            // The null test comes first, as the later ones read the value. A null value has its
            // message from the lambda, so a second one is written only for a value that was there
            // but bad. 0 frames is accepted, and differs from leaving the option out, which keeps
            // frames unset.
            if (!v || !ParseNumber(*v, n) || n < 0) {
                if (v) error.message = "--frames needs a whole number of frames, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--dt") {
            auto v = value("a frame time in seconds");
            double d = 0;
            // Written as !(d > 0) rather than d <= 0 so that NaN is refused too; exactly 1 is
            // still allowed.
            if (!v || !ParseNumber(*v, d) || !(d > 0) || d > 1) {
                if (v) error.message = "--dt needs a frame time in seconds between 0 and 1, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.dt = d;
        } else if (a == "--size") {
            auto v = value("WxH");
            // The size is parsed straight into o. A failed parse may leave one side changed, which
            // does no harm because o is dropped on the way out.
            if (!v || !ParseSize(*v, o.width, o.height)) {
                if (v) error.message = "--size needs WIDTHxHEIGHT in pixels, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.sizeGiven = true;
        } else if (a == "--seed") {
            auto v = value("a number");
            unsigned long long s = 0;
            // The type is unsigned, so "-1" is refused here instead of wrapping round to a huge
            // seed.
            if (!v || !ParseNumber(*v, s)) {
                if (v) error.message = "--seed needs a whole number, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--now") {
            auto v = value("YYYY-MM-DDTHH:MM:SS");
            // The parse only tests the text; what is stored is the text itself.
            if (!v || !DateTime::ParseIso(*v)) {
                if (v) error.message = "--now needs a local time YYYY-MM-DDTHH:MM:SS, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.now = *v;
        } else if (a == "--scene" || a == "--prefs" || a == "--input" || a == "--dump" || a == "--log" ||
                   a == "--screenshot" || a == "--assets" || a == "--lang") {
            auto v = value("a value");
            if (!v) return std::nullopt;
            // An empty name would quietly mean "none": no preferences saved, no script played.
            if (v->empty()) {
                error.message = a + (a == "--scene" ? " needs a scene name" : " needs a file name") + ", not an empty text";
                return std::nullopt;
            }
            // The last branch takes whatever is left, so an option added to the condition above
            // without a line of its own here would end up in assetsDir.
            if (a == "--scene") o.scene = *v;
            else if (a == "--prefs") o.prefsFile = *v;
            else if (a == "--input") o.inputFile = *v;
            else if (a == "--dump") o.dumpFile = *v;
            else if (a == "--log") o.logFile = *v;
            else if (a == "--screenshot") o.screenshotFile = *v;
            else if (a == "--lang") o.language = *v;
            else o.assetsDir = *v;
        } else {
            error.message = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
        if (!error.message.empty()) return std::nullopt;
    }
    return o;
}

}  // namespace md

// SPDX-License-Identifier: MIT
#pragma once
// The command-line door: what a run should do.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace md {

struct Options {
    bool headless = false;
    std::optional<long> frames;  // headless: how many frames to run (default 300)
    double dt = 1.0 / 60.0;
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size was on the command line
    std::string scene;       // open this scene directly
    std::string prefsFile;   // empty: the user's data folder
    std::optional<unsigned long long> seed;
    std::string now;         // YYYY-MM-DDTHH:MM:SS
    std::string inputFile;
    std::string dumpFile;    // "-" for standard output
    std::string logFile;     // "-" for standard output; empty: see DefaultLogPath
    std::string screenshotFile;
    std::string assetsDir;   // empty: the build's assets folder
    std::string language;    // a language code for this run; empty: the chosen or the system's
    bool checkStillFrames = false;  // build every frame and check the still ones (FrameDrawer)
    bool help = false;
    bool version = false;
};

struct OptionsError {
    std::string message;
};

// An option that reads well but names what the run does not have (a language); the run does not start.
struct BadOptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses argv; an unknown option or a bad value gives an error message instead.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, OptionsError& error);
std::string UsageLine();
std::string HelpText();
std::string VersionText();
// The log of a run in a window when no --log names one: marketday.log in the user's cache folder
// ($XDG_CACHE_HOME/marketday, else ~/.cache/marketday); none in the browser, whose console shows it.
// Headless runs log to standard error.
std::string DefaultLogPath();

}  // namespace md

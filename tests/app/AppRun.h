// SPDX-License-Identifier: MIT
#pragma once
// Runs the whole game through its command line, headless, and reads back what it left behind.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/platform/App.h"

namespace md::test {

struct RunResult {
    int status = 0;
    // Stays null if the run wrote no dump or an empty one.
    nlohmann::json dump;
    std::string log;
};

class TempDir {
public:
    TempDir() {
        // Together with the process id the counter gives each TempDir its own folder, even several
        // within one test.
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("marketday_test_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path_ / name) << text; }
    // A file that does not exist reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path path_;
};

// Runs marketday headless with exactly `args`, plus --dump and --log into `dir`.
inline RunResult RunGameAsGiven(const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    args.insert(args.end(), {"--dump", dir / "dump.json", "--log", dir / "log.txt"});
    RunResult r;
    r.status = RunApp(args, MarketDaySetup());
    std::ifstream in(dir / "dump.json");
    if (in) {
        std::stringstream s;
        s << in.rdbuf();
        if (!s.str().empty()) r.dump = nlohmann::json::parse(s.str());
    }
    r.log = dir.Read("log.txt");
    std::filesystem::remove(dir / "dump.json");
    return r;
}

// The same with --seed 1 unless the args give a seed, so that every run repeats.
inline RunResult RunGame(const TempDir& dir, std::vector<std::string> args) {
    if (std::find(args.begin(), args.end(), "--seed") == args.end()) args.insert(args.begin(), {"--seed", "1"});
    return RunGameAsGiven(dir, std::move(args));
}

// The object at a slash path of the dump, or null.
inline const nlohmann::json* DumpObject(const nlohmann::json& dump, const std::string& path) {
    // Held in a std::function because the lambda calls itself. It looks at an object before its
    // children and stops at the first match; each object needs "path" and "children". The result
    // points into `dump`, which must outlive it.
    std::function<const nlohmann::json*(const nlohmann::json&)> walk = [&](const nlohmann::json& list) -> const nlohmann::json* {
        for (auto& o : list) {
            if (o["path"] == path) return &o;
            if (auto* f = walk(o["children"])) return f;
        }
        return nullptr;
    };
    return walk(dump["objects"]);
}

}  // namespace md::test

#include "engine/core/Prefs.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace md {
namespace fs = std::filesystem;

namespace {
std::string& FilePath() {
    static std::string p;
    return p;
}

// Moves a damaged file out of the way so that nothing of it is lost and the game can start.
void SetAside(const std::string& path, const std::string& why) {
    std::string aside = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    fs::rename(path, aside, ec);
    Log::Warning("Preferences file \"" + path + "\" is damaged (" + why + "); moved it to \"" + aside +
                 "\" and starting with defaults");
}
}  // namespace

std::map<std::string, Prefs::Entry, std::less<>>& Prefs::Values() {
    static std::map<std::string, Entry, std::less<>> v;
    return v;
}

std::string Prefs::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
    else base = ".";
    return (base / "marketday" / "prefs.json").string();
}

const std::string& Prefs::path() { return FilePath(); }

bool Prefs::Open(const std::string& path) {
    FilePath() = path;
    Values().clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // first start: nothing stored yet
    std::stringstream buf;
    buf << in.rdbuf();
    in.close();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(buf.str());
    } catch (const nlohmann::json::parse_error& e) {
        SetAside(path, e.what());
        return false;
    }
    if (!j.is_object()) {
        SetAside(path, "the top level is not an object");
        return false;
    }
    for (auto& [key, value] : j.items()) {
        if (value.is_number_integer()) Values()[key] = value.get<int>();
        else if (value.is_string()) Values()[key] = value.get<std::string>();
        else {
            SetAside(path, "the value of \"" + key + "\" is neither a whole number nor text");
            Values().clear();
            return false;
        }
    }
    return true;
}

bool Prefs::HasKey(std::string_view key) { return Values().find(key) != Values().end(); }

int Prefs::GetInt(std::string_view key, int fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

std::string Prefs::GetString(std::string_view key, std::string fallback) {
    auto it = Values().find(key);
    if (it == Values().end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Prefs::SetInt(std::string_view key, int value) { Values()[std::string(key)] = value; }
void Prefs::SetString(std::string_view key, std::string value) { Values()[std::string(key)] = std::move(value); }

void Prefs::DeleteKey(std::string_view key) {
    auto it = Values().find(key);
    if (it != Values().end()) Values().erase(it);
}

void Prefs::DeleteAll() { Values().clear(); }

void Prefs::Dump(nlohmann::json& out) {
    out = nlohmann::json::object();
    for (auto& [k, v] : Values()) {
        if (auto* i = std::get_if<int>(&v)) out[k] = *i;
        else out[k] = std::get<std::string>(v);
    }
}

bool Prefs::Save() {
    const std::string& path = FilePath();
    if (path.empty()) return true;
    nlohmann::json j;
    Dump(j);
    std::string text = j.dump(2) + "\n";
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        size_t done = 0;
        while (ok && done < text.size()) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            ok = n > 0;
            if (ok) done += static_cast<size_t>(n);
        }
        ok = ok && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
    }
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("Could not save preferences to \"" + path + "\"; the values stay in memory");
    }
    return ok;
}

void Prefs::ResetInMemory() {
    FilePath().clear();
    Values().clear();
}

}  // namespace md

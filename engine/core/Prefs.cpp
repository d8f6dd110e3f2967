// SPDX-License-Identifier: MIT
#include "engine/core/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/PrefsText.h"

namespace md {
namespace fs = std::filesystem;

namespace {
// Far above any real file (a few hundred bytes); a larger one is not ours to read.
constexpr off_t kLargestFile = 1 << 20;

std::string& FilePath() {
    static std::string p;
    return p;
}

std::function<void()>& SaveListener() {
    static std::function<void()> listener;
    return listener;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

void RefuseUnlessRegular(const std::string& path, mode_t mode) {
    if (!S_ISREG(mode))
        throw PrefsPathError("the preferences path \"" + path + "\" is " + KindOf(mode) +
                             ", not a regular file; it is left as it is");
}

// Whether the file exists; throws unless it is a regular file or absent.
bool RegularFileExists(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return false;
        throw PrefsPathError("the preferences path \"" + path + "\" cannot be used: " + std::strerror(errno));
    }
    RefuseUnlessRegular(path, st.st_mode);
    return true;
}

// Renames without replacing anything that is already there.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // A file system without the flag: a hard link refuses an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
#else
    // The browser's file system has neither the flag nor hard links, and the page is its only
    // writer: a look before the rename is enough.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// Moves the file out of the way under a name of its own, so that nothing of it is lost. Returns
// the new name, or empty when it could not be moved.
std::string SetAside(const std::string& path) {
    std::string stem = path + ".damaged-" + std::to_string(std::time(nullptr));
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
        if (RenameNoReplace(path, aside)) return aside;
        if (errno != EEXIST) break;
    }
    return "";
}

// Reads at most kLargestFile bytes of a regular file; empty optional with `why` set otherwise.
std::optional<std::string> ReadRegularFile(const std::string& path, std::string& why) {
    // Not blocking, so a FIFO put there after the check cannot hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("it cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        RefuseUnlessRegular(path, st.st_mode);  // something else was put there after the check
    }
    std::string text;
    char buf[1 << 16];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && static_cast<off_t>(text.size()) <= kLargestFile)
        text.append(buf, static_cast<size_t>(n));
    int readError = n < 0 ? errno : 0;
    ::close(fd);
    if (static_cast<off_t>(text.size()) > kLargestFile) {
        why = "it is larger than " + std::to_string(kLargestFile) + " bytes";
        return std::nullopt;
    }
    if (readError) {
        why = std::string("it cannot be read: ") + std::strerror(readError);
        return std::nullopt;
    }
    return text;
}
}  // namespace

std::map<std::string, PrefsEntry, std::less<>>& Prefs::Values() {
    static std::map<std::string, PrefsEntry, std::less<>> v;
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
    FilePath().clear();
    Values().clear();
    if (!RegularFileExists(path)) {
        FilePath() = path;
        return true;  // first start: nothing stored yet
    }
    std::string why;
    std::optional<std::string> text = ReadRegularFile(path, why);
    PrefsReading reading;
    if (text) reading = ReadPrefsText(*text);
    else reading.damage = why;
    if (reading.damage.empty() && reading.dropped.empty()) {
        Values() = std::move(reading.values);
        FilePath() = path;
        return true;
    }

    std::string aside = SetAside(path);
    if (aside.empty()) {
        // The file stays where it is and this run never writes over it.
        Log::Error("Preferences file \"" + path + "\" could not be read in full and could not be moved aside (" +
                   std::strerror(errno) + "); this run will not save preferences");
    } else {
        FilePath() = path;
    }
    if (!reading.damage.empty()) {
        Log::Warning("Preferences file \"" + path + "\" is damaged (" + reading.damage + "); " +
                     (aside.empty() ? "" : "moved it to \"" + aside + "\" and ") + "starting with defaults");
        return false;
    }
    Values() = std::move(reading.values);
    for (const std::string& line : reading.dropped)
        Log::Warning("Preferences file \"" + path + "\": " + line + ", so it was left out");
    if (!aside.empty()) {
        Log::Warning("Preferences file \"" + path + "\": the original is kept as \"" + aside + "\"");
        Save();
    }
    return false;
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
    // Only a regular file is ever replaced.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Log::Error("Could not save preferences: \"" + path + "\" is " + KindOf(st.st_mode) +
                   ", not a regular file; the values stay in memory");
        return false;
    }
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
    } else if (SaveListener()) {
        SaveListener()();
    }
    return ok;
}

void Prefs::SetSaveListener(std::function<void()> listener) { SaveListener() = std::move(listener); }

void Prefs::ResetInMemory() {
    FilePath().clear();
    Values().clear();
}

}  // namespace md

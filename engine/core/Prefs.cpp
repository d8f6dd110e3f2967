// SPDX-License-Identifier: MIT
#include "engine/core/Prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/PrefsText.h"
#include "engine/core/RegularFile.h"

namespace md {
namespace fs = std::filesystem;

namespace {
// Far above any real file (a few hundred bytes); a larger one is not ours to read. Saves are
// refused above it too, so that what the game writes it can always read back.
constexpr size_t kLargestFile = 1 << 20;
// A save writes a file named PREFS.tmp-PID-N and renames it over the preferences.
constexpr const char* kTemporaryInfix = ".tmp-";

struct OpenFile {
    std::string path;
    int lockFd = -1;
    // False while another copy of the game holds the file, or when it could not be set aside:
    // this run then never writes it.
    bool saving = true;
};

OpenFile& File() {
    static OpenFile f;
    return f;
}

std::function<void()>& SaveListener() {
    static std::function<void()> listener;
    return listener;
}

std::string Reason(int error) { return std::strerror(error); }

void RefuseUnlessRegular(const std::string& path, mode_t mode) {
    if (!S_ISREG(mode))
        throw PrefsPathError("the preferences path \"" + path + "\" is " + KindOfFile(mode) +
                             ", not a regular file; it is left as it is");
}

// Whether the file exists; throws unless it is a regular file or absent.
bool RegularFileExists(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return false;
        throw PrefsPathError("the preferences path \"" + path + "\" cannot be used: " + Reason(errno));
    }
    RefuseUnlessRegular(path, st.st_mode);
    return true;
}

// A name beside `path` that nothing has yet, created empty and exclusive (never through a link),
// open for writing; -1 with errno set when none could be made.
int CreateUnique(const std::string& path, const std::string& infix, std::string& name) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + infix + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Moves the file out of the way under a name of its own, so that nothing of it is lost. Returns
// the new name, or empty when it could not be moved.
std::string SetAside(const std::string& path) {
    std::string aside;
    int fd = CreateUnique(path, ".damaged-" + std::to_string(std::time(nullptr)) + "-", aside);
    if (fd < 0) return "";
    ::close(fd);
    // The empty file only held the name; the damaged one replaces it.
    if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    int e = errno;
    ::unlink(aside.c_str());
    errno = e;
    return "";
}

void ReleaseLock() {
    OpenFile& f = File();
    if (f.lockFd >= 0) ::close(f.lockFd);
    f.lockFd = -1;
}

// Takes the lock file beside the preferences for this run. False when another copy of the game
// holds it. A lock file that cannot be made does not stop the game: saving then says what fails.
bool TakeLock(const std::string& path) {
#ifdef __EMSCRIPTEN__
    (void)path;  // the browser runs one copy of the game per storage
    return true;
#else
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(fd);
        return e != EWOULDBLOCK;
    }
    File().lockFd = fd;
    return true;
#endif
}

// This copy alone writes beside the file: it holds the lock (the browser runs one copy per storage).
bool WritesAlone() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return File().lockFd >= 0;
#endif
}

// Removes the temporary files a save cut short (the game killed, the power gone) left beside
// `path`. Only the copy holding the lock writes them, so none of them is still being written.
void RemoveLeftoverTemporaries(const std::string& path) {
    std::error_code ec;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + kTemporaryInfix;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && fs::is_regular_file(it->symlink_status())) fs::remove(it->path(), ec);
    }
}

// Writes `text` to a new file beside `path` and renames it over `path`. Empty when done, else what
// failed, with the system's reason.
std::string WriteAtomically(const std::string& path, const std::string& text) {
    std::string tmp;
    int fd = CreateUnique(path, kTemporaryInfix, tmp);
    if (fd < 0) return "cannot create a temporary file beside it: " + Reason(errno);
    std::string failure;
    for (size_t done = 0; failure.empty() && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) done += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR) failure = "cannot write \"" + tmp + "\": " + Reason(errno);
    }
    if (failure.empty() && ::fsync(fd) != 0) failure = "cannot flush \"" + tmp + "\": " + Reason(errno);
    if (::close(fd) != 0 && failure.empty()) failure = "cannot close \"" + tmp + "\": " + Reason(errno);
    if (failure.empty() && std::rename(tmp.c_str(), path.c_str()) != 0)
        failure = "cannot rename \"" + tmp + "\" over it: " + Reason(errno);
    if (!failure.empty()) ::unlink(tmp.c_str());
    return failure;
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

const std::string& Prefs::path() { return File().path; }

bool Prefs::Open(const std::string& path) {
    ReleaseLock();
    File() = OpenFile{};
    Values().clear();
    if (path.empty()) throw PrefsPathError("the preferences path is empty; name a file");
    const bool exists = RegularFileExists(path);
    File().path = path;
    if (!TakeLock(path)) {
        // Two copies writing one file would each undo the other's changes.
        File().saving = false;
        Log::Warning("Another copy of the game is using the preferences file \"" + path +
                     "\"; this copy reads it but will not save, so progress made here is not kept");
    }
    if (WritesAlone()) RemoveLeftoverTemporaries(path);
    if (!exists) return true;  // first start: nothing stored yet
    RegularFileReading file = ReadRegularFile(path, kLargestFile);
    if (file.outcome == RegularFileReading::NotRegular) {
        ReleaseLock();
        File() = OpenFile{};
        // Something else was put there after the check.
        throw PrefsPathError("the preferences path \"" + path + "\" " + file.why + "; it is left as it is");
    }
    PrefsReading reading;
    if (file.outcome == RegularFileReading::Read) reading = ReadPrefsText(file.text);
    else reading.damage = "it " + file.why;
    if (reading.damage.empty() && reading.dropped.empty()) {
        Values() = std::move(reading.values);
        return true;
    }

    std::string aside;
    if (File().saving) {
        aside = SetAside(path);
        if (aside.empty()) {
            // The file stays where it is and this run never writes over it.
            Log::Error("Preferences file \"" + path + "\" could not be read in full and could not be moved aside (" +
                       Reason(errno) + "); this run will not save preferences");
            File().saving = false;
        }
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
    const OpenFile& file = File();
    if (file.path.empty()) return true;
    if (!file.saving) return false;
    const std::string& path = file.path;
    auto fail = [&path](const std::string& why) {
        Log::Error("Could not save preferences to \"" + path + "\" (" + why + "); the values stay in memory");
        return false;
    };
    // Only a regular file is ever replaced.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail("it is " + KindOfFile(st.st_mode) + ", not a regular file");
    nlohmann::json j;
    Dump(j);
    // Compact, so that every file the reader takes back can be written again.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (text.size() > kLargestFile)
        return fail("it would be " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(kLargestFile) + " the next start reads");
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string failure = WriteAtomically(path, text);
    if (!failure.empty()) return fail(failure);
    if (SaveListener()) SaveListener()();
    return true;
}

void Prefs::SetSaveListener(std::function<void()> listener) { SaveListener() = std::move(listener); }

void Prefs::ResetInMemory() {
    ReleaseLock();
    File() = OpenFile{};
    Values().clear();
}

}  // namespace md

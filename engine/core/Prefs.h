// SPDX-License-Identifier: MIT
#pragma once
// The persistent preference store: integer and text values by key, in one file. Writes take effect
// in memory at once; Save writes the file atomically (a new temporary file of its own, flush,
// rename), so a crash never leaves it half written. A damaged file is set aside and the game starts
// with defaults; a value that cannot be read costs only its key (the original file is set aside
// once). A lock file beside it ("prefs.json.lock") keeps a second copy of the game from writing the
// same file: that copy reads it and is told that it will not save.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/PrefsText.h"

namespace md {

// The preference path names something other than a regular file (a directory, a FIFO, a device),
// or cannot be looked at: the store refuses it and leaves it exactly as it is.
struct PrefsPathError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Prefs {
public:
    // Reads the store from `path` (missing file: empty store). Returns false when the file, or some
    // of its values, could not be read: the file was then moved aside, or, when another copy holds
    // it or it could not be moved, left as it is and never written by this run. Throws
    // PrefsPathError when the path is empty or not a regular file.
    static bool Open(const std::string& path);
    // The file in the user's data folder: $XDG_DATA_HOME/marketday/prefs.json, or
    // ~/.local/share/marketday/prefs.json.
    static std::string DefaultPath();
    static const std::string& path();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static std::string GetString(std::string_view key, std::string fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file now. False when it could not be written (with a log line that says why) or
    // when another copy of the game holds the file; memory keeps the values.
    static bool Save();
    // Called after every save that wrote the file (the browser then copies it to its lasting storage).
    static void SetSaveListener(std::function<void()> listener);

    // Every key with its value, for the state dump.
    static void Dump(nlohmann::json& out);
    // Tests: an empty store that is not tied to a file.
    static void ResetInMemory();

private:
    static std::map<std::string, PrefsEntry, std::less<>>& Values();
};

}  // namespace md

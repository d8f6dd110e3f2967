// SPDX-License-Identifier: MIT
#pragma once
// The engine's log: one line per message, to a file, standard output or nowhere. Lines in a file
// start with the seconds since the start ("[   12.345] "); those on standard error or standard
// output stay plain, for the scripts and tests that read them. A log that cannot be written says
// so once on standard error. Tests can capture the lines to check what the game wrote.

#include <string>
#include <string_view>
#include <vector>

namespace md {

class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }
    static void Write(Level level, std::string_view message);

    // Where lines go: "-" for standard output, a file path, or "" for standard error (the default).
    static bool OpenSink(const std::string& target);
    static void CloseSink();

    // Turns the log off for the rest of the run; nothing turns it back on.
    static void DisableForRun();
    static bool Enabled();

    // Keeps every line in memory as well (tests). Captured lines survive DisableForRun only if
    // they were written before it.
    static void StartCapture();
    static std::vector<std::string> TakeCaptured();
    static bool Captured(std::string_view exactLine);
    static bool CapturedContaining(std::string_view part);

    // Tests only: forget the disabled state and captured lines.
    static void ResetForTests();

    // Is told of every warning and error line, whether or not the log is on or captured: the
    // tests' check that no fault passes unnoticed. One watcher at a time; null stops watching.
    using FaultWatcher = void (*)(Level level, std::string_view message);
    static void WatchFaults(FaultWatcher watcher);
};

}  // namespace md

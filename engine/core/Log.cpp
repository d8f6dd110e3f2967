// SPDX-License-Identifier: MIT
#include "engine/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace md {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Sends each log message to the places that want it: a fault watcher, a capture list for tests,
// and one output stream. The settings live in a single state object, created on first use, which
// is also when the clock for the time stamps starts. Write passes through them in a fixed order,
// so turning the log off or choosing the sink "none" stops only what comes after that point.
struct LogState {
    FILE* sink = nullptr;
    bool ownsSink = false;  // a file of its own: its lines carry the time since the start
    std::string sinkName;
    bool sinkFailed = false;  // told once on standard error
    SteadyClock::time_point start = SteadyClock::now();
    bool quiet = false;  // sink "none"
    bool disabled = false;
    bool capturing = false;
    std::vector<std::string> captured;
    Log::FaultWatcher faultWatcher = nullptr;
};

LogState& State() {
    static LogState s;
    return s;
}

const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning: return "warning: ";
        case Log::Level::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Log::Write(Level level, std::string_view message) {
    LogState& s = State();
    // This stands before the check for a disabled log, so faults are still reported when the log
    // is off. A watcher must not log warnings or errors itself, or Write would call it again
    // without end.
    if (level != Level::Info && s.faultWatcher) s.faultWatcher(level, message);
    if (s.disabled) return;
    // Captured text has neither the level's prefix nor the time, so Captured compares with the
    // bare message. The sink "none" does not stop capturing.
    if (s.capturing) s.captured.emplace_back(message);
    if (s.quiet) return;
    FILE* out = s.sink ? s.sink : stderr;
    if (s.ownsSink) {
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - s.start).count();
        std::fprintf(out, "[%9.3f] ", seconds);
    }
    // The length is passed along because a string_view need not end in a zero byte.
    std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    // A failure on standard error has no other stream to be told on.
    if (out == stderr) return;
    if ((std::fflush(out) != 0 || std::ferror(out)) && !s.sinkFailed) {
        // The lines are lost from here on; whoever started the game hears it once.
        s.sinkFailed = true;
        std::fprintf(stderr, "marketday: cannot write the log to \"%s\": %s\n", s.sinkName.c_str(), std::strerror(errno));
    }
}

bool Log::OpenSink(const std::string& target) {
    // The old sink is closed even if the new one cannot be opened; lines then go to standard error
    // and the caller gets false.
    CloseSink();
    LogState& s = State();
    s.sinkName = target == "-" ? "standard output" : target;
    s.sinkFailed = false;
    if (target == "-") {
        s.sink = stdout;
        return true;
    }
    if (target == "none") {
        s.quiet = true;
        return true;
    }
    if (target.empty()) return true;
    s.sink = std::fopen(target.c_str(), "w");
    s.ownsSink = s.sink != nullptr;
    return s.sink != nullptr;
}

void Log::CloseSink() {
    LogState& s = State();
    // Only a file opened here is closed; standard output belongs to the process and stays open.
    if (s.ownsSink && s.sink) std::fclose(s.sink);
    s.sink = nullptr;
    s.ownsSink = false;
    s.quiet = false;
}

void Log::DisableForRun() { State().disabled = true; }
bool Log::Enabled() { return !State().disabled; }

void Log::StartCapture() {
    State().capturing = true;
    State().captured.clear();
}

std::vector<std::string> Log::TakeCaptured() {
    std::vector<std::string> out;
    // The swap leaves an empty list behind while capturing goes on, so the next call returns only
    // newer lines.
    out.swap(State().captured);
    return out;
}

bool Log::Captured(std::string_view exactLine) {
    for (const auto& l : State().captured)
        if (l == exactLine) return true;
    return false;
}

bool Log::CapturedContaining(std::string_view part) {
    for (const auto& l : State().captured)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

void Log::WatchFaults(FaultWatcher watcher) { State().faultWatcher = watcher; }

void Log::ResetForTests() {
    // The sink, the watcher and the capturing itself stay as they are.
    LogState& s = State();
    s.disabled = false;
    s.captured.clear();
}

}  // namespace md

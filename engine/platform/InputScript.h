// SPDX-License-Identifier: MIT
#pragma once
// Input scripts: one command a line, each run once that many seconds of real (unscaled) time have
// passed since the run began, so a paused game still gets its input.
//   at 1.5 tap 640 360        at 2 drag 100 300 900 300 0.5        at 3 key back
//   at 3.5 key tab (or backtab, enter, space, left, right, up, down: the keyboard focus's keys)
//   at 4 call Canvas MenuManager.LoadScene "MainScene"             at 9 quit
// Screen coordinates are pixels with the origin at the lower left, y up. '#' starts a comment.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace md {

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Drag, Back, Key, Pause, Resume, Quit, Dump, Shot, Call };
    Kind kind;
    double at = 0;
    int line = 0;
    Vec2 a, b;            // pointer positions (drag: from, to)
    double duration = 0;  // drag
    Input::Key key = Input::Key::Tab;  // key, other than back
    std::string text;     // dump/shot file, call object path
    std::string type, operation;  // call
    std::vector<Value> args;      // call
};

struct ScriptError {
    std::string message;  // "FILE:LINE: ..."
};

std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           ScriptError& error);

// What the script does when a command's time comes; the app supplies the actions it cannot do
// itself (dumps, screenshots).
class InputScriptPlayer {
public:
    struct Actions {
        std::function<void(const std::string& file)> dump;
        std::function<void(const std::string& file)> screenshot;
    };
    InputScriptPlayer(std::vector<ScriptCommand> commands, Actions actions, double frameTime);
    // Runs every command due at `elapsed` real seconds, and the pointer moves of drags under way.
    void RunDue(double elapsed);
    bool finished() const;

private:
    void Run(const ScriptCommand& c, double elapsed);
    struct ActiveDrag {
        ScriptCommand command;
        double start = 0;
    };
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    std::vector<ActiveDrag> drags_;
    std::vector<std::pair<double, Vec2>> pendingUps_;  // taps release one frame later
    Actions actions_;
    double frameTime_;
};

}  // namespace md

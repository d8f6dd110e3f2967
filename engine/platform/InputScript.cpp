// SPDX-License-Identifier: MIT
#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"

namespace md {
namespace {

// A finite number: "nan" and "inf" read as numbers but have no place in time or on the screen.
bool Number(const std::string& s, double& out) {
    return ReadWholeNumber(s, out) && std::isfinite(out);
}

// A number that is still finite as a screen coordinate.
bool Coordinate(const std::string& s, double& out) {
    // 1e39 is a fine double but exceeds the largest float, about 3.4e38, so it is refused before
    // the parser narrows it.
    return Number(s, out) && std::abs(out) <= std::numeric_limits<float>::max();
}

// Splits a line into words; a double-quoted string is one word (kept with its quotes).
bool Words(const std::string& line, std::vector<std::string>& out, std::string& error) {
    // For example, at 4 call Canvas A.B "x y" # note gives six words, the last one "x y" with its
    // quotes; false is returned only for an unclosed string.
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        if (line[i] == '"') {
            // The quotes stay on the word so that the parser can tell the string "true" from the
            // bare word true.
            std::string w = "\"";
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash takes the next character as it is: \" is a quote that does not end
                // the string, and \n is just the letter n.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    w += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                w += line[i++];
            }
            // A string cannot run on into the next line, since lines are split before they get
            // here.
            if (!closed) {
                error = "a string is not closed with \"";
                return false;
            }
            out.push_back(w + "\"");
            continue;
        }
        // A bare word ends at a blank or at '#', so back#x reads as back. A quote inside it is an
        // ordinary character.
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '#') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return true;
}

}  // namespace

// Gives the whole script in order of time, or nothing at all: the first bad line ends the parsing
// and fills `error`, which is left untouched on success.
std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           ScriptError& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Reads lineNo by reference, so the message names the line being parsed. Blank and comment
    // lines count too, from 1.
    auto fail = [&](const std::string& why) {
        error.message = fileName + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> w;
        std::string why;
        if (!Words(line, w, why)) return fail(why);
        if (w.empty()) continue;
        if (w[0] != "at" || w.size() < 3) return fail("expected 'at SECONDS COMMAND ...'");
        ScriptCommand c{};
        c.line = lineNo;
        if (!Number(w[1], c.at) || c.at < 0) return fail("\"" + w[1] + "\" is not a time in seconds");
        const std::string& cmd = w[2];
        // The first three words are "at", the time and the command, so exactly `count` must
        // follow; a missing or an extra word fails the line.
        auto numbers = [&](size_t count, std::vector<double>& vals) -> bool {
            if (w.size() != 3 + count) return false;
            vals.resize(count);
            for (size_t k = 0; k < count; ++k)
                if (!Coordinate(w[3 + k], vals[k])) return false;
            return true;
        };
        std::vector<double> v;
        if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") {
            if (!numbers(2, v)) return fail(cmd + " needs two numbers: X Y");
            c.kind = cmd == "tap" ? ScriptCommand::Kind::Tap
                     : cmd == "down" ? ScriptCommand::Kind::Down
                     : cmd == "move" ? ScriptCommand::Kind::Move
                                     : ScriptCommand::Kind::Up;
            c.a = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        } else if (cmd == "drag") {
            // A duration of 0 is allowed: the drag then ends the next time RunDue looks at it.
            if (!numbers(5, v) || v[4] < 0) return fail("drag needs five numbers: X1 Y1 X2 Y2 DURATION");
            c.kind = ScriptCommand::Kind::Drag;
            c.a = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            c.b = {static_cast<float>(v[2]), static_cast<float>(v[3])};
            c.duration = v[4];
        } else if (cmd == "key") {
            static const std::pair<const char*, Input::Key> kKeys[] = {
                {"tab", Input::Key::Tab},     {"backtab", Input::Key::TabBack}, {"enter", Input::Key::Enter},
                {"space", Input::Key::Space}, {"left", Input::Key::Left},       {"right", Input::Key::Right},
                {"up", Input::Key::Up},       {"down", Input::Key::Down}};
            if (w.size() != 4) return fail("key needs one key: back, tab, backtab, enter, space, left, right, up or down");
            c.kind = ScriptCommand::Kind::Key;
            // The back key has its own kind because it is queued by a separate call and has no
            // place in the table above.
            if (w[3] == "back") c.kind = ScriptCommand::Kind::Back;
            else if (auto k = std::find_if(std::begin(kKeys), std::end(kKeys), [&](auto& e) { return w[3] == e.first; }); k != std::end(kKeys))
                c.key = k->second;
            else return fail("unknown key '" + w[3] + "': the keys are back, tab, backtab, enter, space, left, right, up and down");
        } else if (cmd == "pause" || cmd == "resume" || cmd == "quit") {
            if (w.size() != 3) return fail(cmd + " takes nothing more");
            c.kind = cmd == "pause" ? ScriptCommand::Kind::Pause
                     : cmd == "resume" ? ScriptCommand::Kind::Resume
                                       : ScriptCommand::Kind::Quit;
        } else if (cmd == "dump" || cmd == "shot") {
            if (w.size() != 4) return fail(cmd + " needs a file name");
            c.kind = cmd == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Shot;
            c.text = w[3];
        } else if (cmd == "call") {
            // Five words without an argument, six with one.
            if (w.size() < 5 || w.size() > 6) return fail("call needs OBJECTPATH Component.Operation [ARGUMENT]");
            c.kind = ScriptCommand::Kind::Call;
            c.text = w[3];
            // The first dot divides: MenuManager.LoadScene gives the type MenuManager and the
            // operation LoadScene. A dot at either end would leave one of them empty and is
            // refused.
            size_t dot = w[4].find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == w[4].size())
                return fail("\"" + w[4] + "\" is not Component.Operation");
            c.type = w[4].substr(0, dot);
            c.operation = w[4].substr(dot + 1);
            if (w.size() == 6) {
                // The form of the word decides the value's type: true is a bool, "true" a string
                // without its quotes, and 3 a double.
                const std::string& arg = w[5];
                double num = 0;
                if (arg == "true") c.args.emplace_back(true);
                else if (arg == "false") c.args.emplace_back(false);
                else if (arg.size() >= 2 && arg.front() == '"') c.args.emplace_back(arg.substr(1, arg.size() - 2));
                else if (Number(arg, num)) c.args.emplace_back(num);
                else return fail("the argument \"" + arg + "\" is not a number, true, false or a \"string\"");
            }
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
        out.push_back(std::move(c));
    }
    // The player walks the list with a single index, so it must be in order of time. The sort is
    // stable, so commands of the same moment, such as a down and an up both at 1, keep their order
    // in the file.
    std::stable_sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.at < y.at; });
    return out;
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptCommand> commands, Actions actions, double frameTime)
    : commands_(std::move(commands)), actions_(std::move(actions)), frameTime_(frameTime) {}

// Running the last command is not enough: a tap may still have to lift and a drag may still be
// moving.
bool InputScriptPlayer::finished() const { return next_ >= commands_.size() && drags_.empty() && pendingUps_.empty(); }

// Releases and drags already under way come before new commands, so whatever a command starts here
// is continued by a later call at the earliest. `elapsed` is expected not to go back between
// calls.
void InputScriptPlayer::RunDue(double elapsed) {
    // Summed frame times fall slightly short: ten times 0.1 adds up to 0.9999999999999999, and
    // without this margin a command at 1 would run a frame late.
    constexpr double kEps = 1e-9;
    for (auto it = pendingUps_.begin(); it != pendingUps_.end();) {
        if (elapsed + kEps >= it->first) {
            Input::QueuePointer(Input::PointerAction::Up, it->second);
            it = pendingUps_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = drags_.begin(); it != drags_.end();) {
        const ScriptCommand& d = it->command;
        // For a drag from (100, 300) to (900, 300) over 0.5 seconds that started at 2, an elapsed
        // time of 2.25 gives t = 0.5 and the point (500, 300). A zero duration counts as complete,
        // which avoids dividing by it.
        double t = d.duration > 0 ? (elapsed - it->start) / d.duration : 1.0;
        if (t >= 1.0 - kEps) {
            // A frame rarely falls exactly on the end, so the pointer is first moved to the target
            // itself and lifted there. `d` refers into drags_ and must not be used after the
            // erase.
            Input::QueuePointer(Input::PointerAction::Move, d.b);
            Input::QueuePointer(Input::PointerAction::Up, d.b);
            it = drags_.erase(it);
        } else {
            Input::QueuePointer(Input::PointerAction::Move, Vec2::Lerp(d.a, d.b, static_cast<float>(t)));
            ++it;
        }
    }
    while (next_ < commands_.size() && elapsed + kEps >= commands_[next_].at) Run(commands_[next_++], elapsed);
}

void InputScriptPlayer::Run(const ScriptCommand& c, double elapsed) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Tap:
            Input::QueuePointer(Input::PointerAction::Down, c.a);
            // Down and up go to different frames, so the game sees the pointer held. Half a frame
            // leaves room for rounding: with frames of 1/60, a tap at 1.0 is due to lift at about
            // 1.0083, and the next frame, at about 1.0167, does it.
            pendingUps_.emplace_back(elapsed + frameTime_ * 0.5, c.a);
            break;
        case K::Down: Input::QueuePointer(Input::PointerAction::Down, c.a); break;
        case K::Move: Input::QueuePointer(Input::PointerAction::Move, c.a); break;
        case K::Up: Input::QueuePointer(Input::PointerAction::Up, c.a); break;
        case K::Drag:
            Input::QueuePointer(Input::PointerAction::Down, c.a);
            // The start is the time the command really ran, not the time written in the script, so
            // a drag begun late still takes its full duration.
            drags_.push_back({c, elapsed});
            break;
        case K::Back: Input::QueueBackKey(); break;
        case K::Key: Input::QueueKey(c.key); break;
        case K::Pause: Engine::ApplicationPause(true); break;
        case K::Resume: Engine::ApplicationPause(false); break;
        case K::Quit: Engine::RequestQuit(); break;
        case K::Dump:
            // Either action may be left empty, and calling an empty std::function would throw.
            if (actions_.dump) actions_.dump(c.text);
            break;
        case K::Shot:
            if (actions_.screenshot) actions_.screenshot(c.text);
            break;
        case K::Call: {
            // Names are looked up when the command runs, not when the script is parsed, so a call
            // can reach objects that appeared during the run. A miss is logged with the script's
            // line, and the script goes on.
            SceneObject* o = Find::Object(c.text);
            std::string where = "input script line " + std::to_string(c.line) + ": ";
            if (!o) {
                Log::Error(where + "no object \"" + c.text + "\"");
                break;
            }
            Component* comp = o->GetComponentByTypeName(c.type);
            if (!comp) {
                Log::Error(where + "\"" + c.text + "\" has no " + c.type);
                break;
            }
            Engine::SafeCall(comp, c.operation, [&] {
                if (!comp->Call(c.operation, c.args)) Log::Error(where + c.type + " has no operation " + c.operation);
            });
            break;
        }
    }
}

}  // namespace md

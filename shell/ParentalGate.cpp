// SPDX-License-Identifier: MIT
#include "shell/ParentalGate.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/SceneFiles.h"
#include "engine/ui/Text.h"
#include "shell/NumberWords.h"

namespace md {

namespace {
// Shows a panel that asks for a number written in words and runs a stored action once the right
// digits are typed. Ask opens it, or hands a new action to the one already open. Awake starts with
// a number or a rest, Digit gathers the answer and submits it at full length, and Update brings
// the question back after a rest. The count of wrong answers and the start of the rest live
// outside the panel, so closing and reopening it clears neither.
Ref<ParentalGate>& Showing() {
    static Ref<ParentalGate> gate;
    return gate;
}

constexpr int kLowest = 21;  // two-digit numbers with a two-word name or a tens word
constexpr int kHighest = 99;
constexpr int kWrongAnswersBeforeRest = 3;

// Wrong answers since the gate was last passed, over every opening of it, and the real time a
// rest after too many of them began (negative: none).
int wrongInARow = 0;
double restSince = -1;

// More than a query: the first call after a rest has run out also clears the count, which gives
// three new tries.
bool Resting() {
    if (restSince < 0) return false;
    const double now = Time::unscaledTime();
    // A clock that went back (a new run of the engine) ends the rest too.
    if (now >= restSince && now < restSince + ParentalGate::kRestSeconds) return true;
    restSince = -1;
    wrongInARow = 0;
    return false;
}

// Whole seconds still to wait, counting the second under way: 30 just after the third wrong answer.
int RestSecondsLeft() { return static_cast<int>(std::ceil(restSince + ParentalGate::kRestSeconds - Time::unscaledTime())); }
}  // namespace

void ParentalGate::Describe(TypeInfo<ParentalGate>& t) {
    t.field("question", &ParentalGate::question)
        .field("entry", &ParentalGate::entry)
        .field("answering", &ParentalGate::answering)
        .field("restPicture", &ParentalGate::restPicture)
        .op("Digit", &ParentalGate::Digit)
        .op("Erase", &ParentalGate::Erase)
        .op("Dismiss", &ParentalGate::Dismiss);
}

// The lookup lets Ask call this at every opening.
void ParentalGate::Register() {
    if (!Registry::Get().Find("ParentalGate")) Registry::Get().Register<ParentalGate>("ParentalGate");
}

std::string ParentalGate::NumberInWords(int number) { return md::NumberInWords(number, Language::Code()); }

std::string ParentalGate::Question(int number) { return FillIn(Tr("Type the number\n{number}"), "number", NumberInWords(number)); }

std::string ParentalGate::RestNotice(int seconds) {
    const std::string notice = TrPlural("Too many wrong answers.\nPlease wait {seconds} second.",
                                        "Too many wrong answers.\nPlease wait {seconds} seconds.", static_cast<unsigned long>(seconds));
    return FillIn(notice, "seconds", std::to_string(seconds));
}

void ParentalGate::ResetForTests() {
    wrongInARow = 0;
    restSince = -1;
}

void ParentalGate::Ask(std::function<void()> onPass) {
    Register();
    if (Resting()) Log::Info("Parental gate: resting after three wrong answers; it asks again in " + std::to_string(RestSecondsLeft()) + " s");
    if (ParentalGate* open = Current()) {
        // The open gate keeps its number and typed digits; the action that was waiting is dropped
        // without being run.
        open->onPass_ = std::move(onPass);
        return;
    }
    SceneObject* canvas = Find::Object("Canvas");
    SceneFiles* files = SceneFiles::Current();
    if (!canvas || !files) {
        Log::Warning("Parental gate: there is no canvas to show it on; nothing is opened");
        return;
    }
    // A failure is logged and not passed to the caller. Showing() is set last, so a failed opening
    // is not recorded as an open gate.
    try {
        SceneObject& gate = files->Instantiate(kTemplate, &canvas->transform());
        gate.transform().SetAsLastSibling();  // drawn over every popup
        ParentalGate& g = gate.Require<ParentalGate>();
        g.onPass_ = std::move(onPass);
        Showing() = Ref<ParentalGate>(&g);
    } catch (const std::exception& e) {
        Log::Error(std::string("Parental gate: could not be shown: ") + e.what());
    }
}

ParentalGate* ParentalGate::Current() { return Showing().get(); }

bool ParentalGate::DismissCurrent() {
    ParentalGate* g = Current();
    if (!g) return false;
    g->Dismiss();
    return true;
}

// A gate opened during a rest has no number yet; Update asks the first one when the rest ends.
void ParentalGate::Awake() {
    if (Resting()) StartRest();
    else AskFreshNumber();
}

void ParentalGate::Update() {
    if (!resting_) return;
    // `resting_` is what this panel shows, Resting() what the shared clock says; the two differ
    // just when the rest has ended.
    if (Resting()) {
        ShowRestLeft();
        return;
    }
    // The rest is over: the gate works again, for the same waiting action.
    resting_ = false;
    ShowAnswering(true);
    AskFreshNumber();
}

void ParentalGate::StartRest() {
    resting_ = true;
    typed_.clear();
    ShowAnswering(false);
    ShowRestLeft();
}

void ParentalGate::ShowRestLeft() {
    question->text = RestNotice(RestSecondsLeft());
}

void ParentalGate::ShowAnswering(bool shown) {
    for (Ref<SceneObject>& part : answering)
        if (part) part->SetActive(shown);
    if (restPicture) restPicture->SetActive(!shown);
}

void ParentalGate::AskFreshNumber() {
    // Never the number just asked: one of the others, drawn afresh in every run.
    const int previous = answer_.empty() ? 0 : std::stoi(answer_);
    // 79 numbers the first time, 78 once the previous one is left out.
    const int range = previous ? kHighest - kLowest : kHighest - kLowest + 1;
    int number = Random::FreshRange(kLowest, kLowest + range);
    // After 50 the draw runs from 21 to 98; 50 to 98 move up to 51 to 99, so 50 cannot come again
    // and each other number keeps exactly one draw.
    if (previous && number >= previous) ++number;
    answer_ = std::to_string(number);
    typed_.clear();
    question->text = Question(number);
    ShowEntry();
}

// With 42 asked and only the 4 typed, this shows "4 ?".
void ParentalGate::ShowEntry() {
    std::string shown;
    for (size_t i = 0; i < answer_.size(); ++i) {
        if (!shown.empty()) shown += ' ';
        shown += i < typed_.size() ? typed_[i] : '?';
    }
    entry->text = shown;
}

void ParentalGate::Digit(int digit) {
    if (resting_ || digit < 0 || digit > 9 || typed_.size() >= answer_.size()) return;
    typed_ += static_cast<char>('0' + digit);
    ShowEntry();
    // The last digit submits by itself. Submit may close the gate, so nothing follows it.
    if (typed_.size() == answer_.size()) Submit(typed_);
}

void ParentalGate::Erase() {
    if (typed_.empty()) return;
    typed_.pop_back();
    ShowEntry();
}

void ParentalGate::Dismiss() {
    Log::Info("Parental gate: closed, nothing is opened");
    Close();
}

void ParentalGate::Submit(const std::string& digits) {
    if (resting_) return;
    if (digits != answer_) {
        Log::Info("Parental gate: wrong answer, nothing is opened");
        // The first two wrong answers bring a new number, the third a rest.
        if (++wrongInARow < kWrongAnswersBeforeRest) {
            AskFreshNumber();
            return;
        }
        // Set before StartRest, which works out the seconds left from it.
        restSince = Time::unscaledTime();
        StartRest();
        return;
    }
    Log::Info("Parental gate: passed");
    wrongInARow = 0;
    // Taken out first, because Close clears `onPass_`. The action runs last, when no gate is
    // recorded as open, so it can ask again.
    auto action = std::move(onPass_);
    Close();
    if (action) action();
}

void ParentalGate::Close() {
    onPass_ = nullptr;
    // The object itself goes only at the frame's end; without this reset, an Ask in the same frame
    // would hand its action to the closing gate.
    if (Showing() == this) Showing().reset();
    Destroy(gameObject());
}

}  // namespace md

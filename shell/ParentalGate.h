// SPDX-License-Identifier: MIT
#pragma once
// The parental gate in front of every web address: a popup on the scene's canvas asking to type
// the digits of a number written in words ("forty-seven"), which a child who cannot read yet
// cannot guess. The number is drawn afresh each time the gate opens and after each wrong answer,
// so it cannot be learnt by heart. The right digits run the waiting action; the close button ends
// the gate and nothing happens; after three wrong answers in a row the gate rests for a while:
// it hides its keys and tells the grown-up how many seconds are left, then asks again. It works
// while the game is paused (no scaled time is used).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"

namespace md {

class Text;

class ParentalGate : public Component {
public:
    static constexpr const char* kTemplate = "ParentalGate";
    // Seconds of real time the gate stays closed after three wrong answers in a row.
    static constexpr double kRestSeconds = 30;

    // Set in the template.
    Ref<Text> question;  // the number in words
    Ref<Text> entry;     // the digits typed so far
    std::vector<Ref<SceneObject>> answering;  // the entry and the keys, hidden while the gate rests
    Ref<SceneObject> restPicture;             // shown while it rests

    static void Describe(TypeInfo<ParentalGate>& t);
    // Registers the component type once; later calls change nothing.
    static void Register();

    // Shows the gate on the active scene's "Canvas"; `onPass` runs only when a grown-up passes it.
    // Asked again while a gate is showing, the newer action waits instead of the older one; asked
    // while the gate rests after three wrong answers, it shows resting.
    static void Ask(std::function<void()> onPass);
    // The gate showing now, or nullptr.
    static ParentalGate* Current();
    // No wrong answers counted and no rest (a fresh start, for tests).
    static void ResetForTests();
    // Closes a showing gate as its close button does; false when none was showing.
    static bool DismissCurrent();

    void Awake() override;
    void Update() override;

    // Buttons of the gate.
    void Digit(int digit);
    void Erase();
    void Dismiss();
    // Checks a whole answer at once (also how tests answer the gate directly).
    void Submit(const std::string& digits);

    const std::string& answer() const { return answer_; }
    bool resting() const { return resting_; }
    // In the language in use: 21 -> "twenty-one", 40 -> "forty".
    static std::string NumberInWords(int number);
    // What the gate asks for a number, and says while it rests, in the language in use.
    static std::string Question(int number);
    static std::string RestNotice(int seconds);

private:
    void AskFreshNumber();
    void ShowEntry();
    void StartRest();
    void ShowRestLeft();
    void ShowAnswering(bool shown);
    void Close();

    std::function<void()> onPass_;
    std::string answer_;
    std::string typed_;
    bool resting_ = false;
};

}  // namespace md

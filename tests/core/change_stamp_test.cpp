// SPDX-License-Identifier: MIT
// The change stamp moves when something that is drawn changes, and only then: setting a value it
// already has, as animations and layouts do every frame, leaves it where it is.

#include <gtest/gtest.h>

#include <functional>

#include "TestComponents.h"
#include "engine/core/ChangeStamp.h"

namespace md::test {
namespace {

using ChangeStamps = EngineTest;

// Drives one table of small scene edits and checks, for each, whether the change stamp moved. The
// cases share three objects, a component and a drawn field, and run from top to bottom on the
// state the earlier ones left. A case marked false writes back a value already in place; a case
// marked true makes a real difference.
TEST_F(ChangeStamps, MoveOnEveryChangeAndOnNoRepeatedValue) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B", a.transform());
    // C gives B a sibling. Were B the only child of A, it would already be last, and the "another
    // sibling place" case would change nothing.
    SceneObject& c = SceneObject::Create("C", a.transform());
    // The rectangle, size and pivot cases further down work on B, so it gets its rectangle before
    // any stamp is read.
    b.transform().EnsureRect();
    Recorder& component = a.AddComponent<Recorder>();
    Drawn<float> alpha = 1;
    struct Case {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    // Order matters: B must still be at place 0 for the "same sibling place" case, and C is
    // destroyed last because an earlier case moves it.
    const Case cases[] = {
        {"the same local position", [&] { a.transform().SetLocalPosition(a.transform().localPosition()); }, false},
        {"another local position", [&] { a.transform().SetLocalPosition({1, 2, 3}); }, true},
        {"the same turn", [&] { a.transform().SetLocalEulerZ(a.transform().localEulerZ()); }, false},
        {"another scale", [&] { a.transform().SetLocalScale({2, 2, 1}); }, true},
        {"the same rectangle", [&] { b.transform().SetRect(b.transform().rect()); }, false},
        {"another size", [&] { b.transform().SetSizeDelta({40, 30}); }, true},
        {"another pivot", [&] { b.transform().SetPivot({0, 1}); }, true},
        {"the same sibling place", [&] { b.transform().SetSiblingIndex(0); }, false},
        {"another sibling place", [&] { b.transform().SetAsLastSibling(); }, true},
        {"another parent", [&] { c.transform().SetParent(nullptr); }, true},
        {"active again", [&] { a.SetActive(true); }, false},
        {"deactivated", [&] { a.SetActive(false); }, true},
        {"enabled again", [&] { component.SetEnabled(true); }, false},
        {"disabled", [&] { component.SetEnabled(false); }, true},
        {"another tag", [&] { a.SetTag("MainCamera"); }, true},
        {"a drawn field set to its value", [&] { alpha = 1.0f; }, false},
        {"a drawn field added nothing", [&] { alpha += 0.0f; }, false},
        {"a drawn field set to another value", [&] { alpha = 0.5f; }, true},
        {"an object made", [&] { SceneObject::Create("D"); }, true},
        {"an object destroyed", [&] { Destroy(c); }, true},
    };
    for (const Case& k : cases) {
        // Read afresh for each case, so that only this act can account for a difference; how far
        // the stamp moves is not checked.
        const uint64_t before = ChangeStamp::Now();
        k.act();
        EXPECT_EQ(ChangeStamp::Now() != before, k.moves) << k.what;
    }
}

}  // namespace
}  // namespace md::test

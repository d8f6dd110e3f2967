// SPDX-License-Identifier: MIT
#pragma once
// A test that runs the whole game in a session of its own: the log captured, sounds going to a
// silent device it can ask what was played, a folder for its files, and on the way out the game's
// process-wide state put back as a fresh start finds it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "menu/MenuManager.h"
#include "shell/GlobalVariables.h"
#include "shell/SoundManager.h"
#include "tests/app/AppRun.h"

namespace md::test {

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::StartCapture();
        auto backend = std::make_unique<SilentBackend>();
        audio = backend.get();
        SetAudioBackend(std::move(backend));
    }
    void TearDown() override {
        EndSession();
        SetAudioBackend(nullptr);
        Log::ResetForTests();
    }
    // Ends the session, if any, and puts the game's process-wide state back, so another may begin.
    void EndSession() {
        session.reset();
        GlobalVariables::ResetForTests();
        SoundManager::ResetForTests();
        MenuManager::gamePaused = false;
        Time::SetTimeScale(1);
    }

    TempDir dir;
    std::unique_ptr<GameSession> session;
    SilentBackend* audio = nullptr;
};

}  // namespace md::test

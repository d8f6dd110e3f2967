// SPDX-License-Identifier: MIT
#pragma once
// Every test fails when the game logs an error or a warning that the test did not expect, so that
// a fault caught where a component is called (and only logged there), or a damaged input quietly
// mended, cannot pass unnoticed. A test that provokes one says so first, and it must then come.

#include <string>

namespace md::test {

// The running test expects one or more error lines containing `part`.
void ExpectLoggedError(std::string part);
// The running test expects one or more warning lines containing `part`.
void ExpectLoggedWarning(std::string part);
// The running test may log warnings containing `part`: a side effect of what it does (the sprite
// cutter's notes on the slivers it drops), not what it checks.
void AllowLoggedWarnings(std::string part);

// Watches the log from each test's start to its end (the test programs' main installs it).
void InstallLoggedFaultCheck();

}  // namespace md::test

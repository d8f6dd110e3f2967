#pragma once
// Every test fails when the game logs an error that the test did not expect, so that a fault
// caught where a component is called (and only logged there) cannot pass unnoticed. A test that
// provokes an error says so first, and the error must then come.

#include <string>

namespace md::test {

// The running test expects one or more error lines containing `part`.
void ExpectLoggedError(std::string part);

// Watches the log from each test's start to its end (the test programs' main installs it).
void InstallLoggedFaultCheck();

}  // namespace md::test

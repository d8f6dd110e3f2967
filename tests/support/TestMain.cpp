// SPDX-License-Identifier: MIT
// The main of every test program: GoogleTest with the check that no test logs an unexpected error,
// and the check that no frame changes while the change stamp stands still (which logs one).

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/LoggedFaults.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("MD_CHECK_STILL_FRAMES", "1", 0);
    md::test::InstallLoggedFaultCheck();
    return RUN_ALL_TESTS();
}

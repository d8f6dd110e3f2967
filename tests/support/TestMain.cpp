// SPDX-License-Identifier: MIT
// The main of every test program: GoogleTest with the check that no test logs an unexpected error.

#include <gtest/gtest.h>

#include "tests/support/LoggedFaults.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    md::test::InstallLoggedFaultCheck();
    return RUN_ALL_TESTS();
}

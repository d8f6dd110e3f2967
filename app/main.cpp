// SPDX-License-Identifier: MIT
#include "app/App.h"

// Starts the game; what RunMarketDay returns becomes the exit code.
int main(int argc, char** argv) { return md::RunMarketDay(argc, argv); }

// SPDX-License-Identifier: MIT
#pragma once
// Reading a file someone named from outside (the preferences, an input script): only a regular
// file, and only up to a size, so that a directory, a FIFO or a device put there by mistake is
// refused at once instead of read for ever, waited on or taken as empty.
//
//   RegularFileReading r = ReadRegularFile(path, 1 << 20);
//   if (r.outcome != RegularFileReading::Read) Refuse(path + " " + r.why);

#include <cstddef>
#include <string>

namespace md {

struct RegularFileReading {
    enum Outcome { Read, Missing, NotRegular, TooLarge, Unreadable };
    Outcome outcome = Read;
    std::string text;  // the contents, when read
    std::string why;   // otherwise: "is a directory, not a regular file", "cannot be read: ..."
};

// Never blocks: a FIFO is refused without waiting for a writer.
RegularFileReading ReadRegularFile(const std::string& path, size_t largestBytes);

// "a directory", "a FIFO", "a device", "a socket" or "not a regular file", for a stat mode.
std::string KindOfFile(unsigned mode);

}  // namespace md

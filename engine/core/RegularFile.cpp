// SPDX-License-Identifier: MIT
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace md {

// Reads a whole file into memory once the open descriptor has proved to be a regular file, and
// gives up soon after the caller's size limit is passed. ReadRegularFile reports through one
// result object, and KindOfFile supplies the noun for its refusals.
std::string KindOfFile(unsigned mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

RegularFileReading ReadRegularFile(const std::string& path, size_t largestBytes) {
    RegularFileReading r;
    auto fail = [&r](RegularFileReading::Outcome outcome, std::string why) {
        r.outcome = outcome;
        r.why = std::move(why);
        // Text read before a failure is dropped, so a failed result carries no partial contents.
        r.text.clear();
        return r;
    };
    // Not blocking, so that opening a FIFO does not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        return fail(e == ENOENT ? RegularFileReading::Missing : RegularFileReading::Unreadable,
                    std::string("cannot be read: ") + std::strerror(e));
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(RegularFileReading::NotRegular, "is " + KindOfFile(st.st_mode) + ", not a regular file");
    }
    char buf[1 << 16];
    ssize_t n = 0;
    // The limit is tested before each read. With a limit of 10, a 10-byte file reads again, gets 0
    // and passes; an 11-byte file leaves the loop at 11 and is refused.
    while (r.text.size() <= largestBytes && (n = ::read(fd, buf, sizeof buf)) != 0) {
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return fail(RegularFileReading::Unreadable, std::string("cannot be read: ") + std::strerror(e));
        }
        r.text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (r.text.size() > largestBytes)
        return fail(RegularFileReading::TooLarge, "is larger than " + std::to_string(largestBytes) + " bytes");
    return r;
}

}  // namespace md

// SPDX-License-Identifier: MIT
// Runs a program and prints what it used: "<cpu seconds> <peak resident kilobytes> <exit status>".
//
// The start-up benchmark measures marketday through this small process rather than directly: a
// program started by a large process counts that process's resident memory as part of its own
// peak (the pages it shares until it loads its own image), and the benchmark process is large
// once other benchmarks have run in it.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: marketday_launch_probe PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::perror("wait4");
        return 1;
    }
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    std::printf("%.6f %ld %d\n", cpu, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}

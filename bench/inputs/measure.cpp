// Runs a command and writes its CPU time (user + system, in seconds) and its
// peak resident memory (in kilobytes) into a file, as the system reports
// them when the command ends: the figures of `/usr/bin/time -v`, with the
// CPU time to the microsecond rather than to the hundredth of a second.
// Usage: measure RESULT_FILE COMMAND [ARGUMENTS...]; the exit status is the
// command's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: measure RESULT_FILE COMMAND [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("measure: fork");
        return 1;
    }
    if (child == 0) {
        ::execvp(argv[2], argv + 2);
        std::perror("measure: exec");
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) < 0) {
        std::perror("measure: wait");
        return 1;
    }
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::FILE* result = std::fopen(argv[1], "w");
    if (!result) {
        std::perror("measure: result file");
        return 1;
    }
    std::fprintf(result, "%.6f %ld\n", cpu, usage.ru_maxrss);
    std::fclose(result);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

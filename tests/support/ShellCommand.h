// Test helper: a shell command run to its end, with what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// The text in single quotes, for a shell command line; the text holds no quote itself.
inline std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs a shell command; its exit status (-1 when it could not start or did not exit), with
// what it printed on standard output and standard error gathered in `output`.
inline int runCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

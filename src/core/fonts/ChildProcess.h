#pragma once
// Runs a program as a child process without a shell: the arguments go to it
// as they are, in `folder` as its working folder, and the caller waits.
#include <string>
#include <vector>

struct ChildResult {
    bool started = false;
    bool timedOut = false;   // killed after the time limit
    int exitStatus = -1;     // when it exited normally
    int signal = 0;          // when a signal ended it
    std::string error;       // why it could not be started
    std::string errorOutput; // the end of what it wrote to stderr
};

ChildResult RunChildProcess(const std::string& program, const std::vector<std::string>& args,
                            const std::string& folder, int timeoutSeconds);

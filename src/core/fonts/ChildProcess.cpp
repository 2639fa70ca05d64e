/*
 * Starts a program with fork and execv, without a shell, in a given working folder, and waits for
 * it up to a time limit while keeping the tail of its stderr. Two close-on-exec pipes join parent
 * and child: one carries the child's stderr, and the other carries the errno of a failed chdir or
 * execv, so the parent can tell whether the program started by whether that pipe closes empty. The
 * parent reads stderr until it closes or the deadline passes, kills the child with SIGKILL on
 * timeout, reaps it with waitpid and fills a ChildResult.
 */
#include "fonts/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {
// How many bytes from the end of stderr are kept; the buffer may grow to twice this before it is
// cut back.
constexpr size_t kKeptErrorOutput = 2000;
}

ChildResult RunChildProcess(const std::string& program, const std::vector<std::string>& args,
                            const std::string& folder, int timeoutSeconds) {
    ChildResult result;
    // Reports from the child: its stderr, and the errno of a failed chdir/exec
    // through a close-on-exec pipe (closed unread when exec succeeds).
    int errPipe[2], execPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        result.error = std::strerror(errno);
        return result;
    }
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        result.error = std::strerror(errno);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        return result;
    }
    // Built before fork so that the child only has to pass pointers into strings that already
    // exist.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) {
        result.error = std::strerror(errno);
        for (int fd : {errPipe[0], errPipe[1], execPipe[0], execPipe[1]}) ::close(fd);
        return result;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        ::dup2(errPipe[1], STDERR_FILENO);
        // The child reads nothing from stdin, and its stdout is thrown away, so only stderr
        // reaches the parent.
        int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, STDIN_FILENO);
            ::dup2(devnull, STDOUT_FILENO);
        }
        int err = 0;
        if (::chdir(folder.c_str()) != 0) {
            err = errno;
        } else {
            ::execv(program.c_str(), argv.data());
            err = errno;
        }
        (void)!::write(execPipe[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(errPipe[1]);
    ::close(execPipe[1]);

    int execErr = 0;
    ssize_t got;
    // Blocks until the child either writes an errno or the pipe closes; the parent's write end is
    // already closed, so a successful exec gives end of file.
    do got = ::read(execPipe[0], &execErr, sizeof execErr);
    while (got < 0 && errno == EINTR);
    ::close(execPipe[0]);
    // Zero bytes read means the exec closed the pipe, so the program is running; a full errno
    // means chdir or execv failed.
    result.started = got != static_cast<ssize_t>(sizeof execErr);
    if (!result.started) result.error = program + ": " + std::strerror(execErr);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    std::string output;
    bool open = true;
    while (open) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{errPipe[0], POLLIN, 0};
        // Waits no longer than the time left, so the deadline check at the top of the loop runs
        // soon after it passes.
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) continue;
        char buf[4096];
        const ssize_t r = ::read(errPipe[0], buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        // End of file: every writer of stderr has closed it.
        if (r <= 0) {
            open = false;
        } else {
            output.append(buf, static_cast<size_t>(r));
            // For example, once 4001 bytes are held, only the last 2000 are kept.
            if (output.size() > 2 * kKeptErrorOutput) output.erase(0, output.size() - kKeptErrorOutput);
        }
    }
    ::close(errPipe[0]);
    // stderr closed (or time is up): the child is ending; a grandchild holding
    // the pipe is not waited for.
    int status = 0;
    for (;;) {
        // After a kill the wait blocks; otherwise it polls every 10 ms, so a child that closed
        // stderr but keeps running is still stopped at the deadline.
        const pid_t w = ::waitpid(pid, &status, result.timedOut ? 0 : WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) break;
        if (w == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                result.timedOut = true;
                ::kill(pid, SIGKILL);
            } else {
                ::usleep(10000);
            }
        }
    }
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    // A signal is reported only when it was not this code's own SIGKILL, which timedOut already
    // reports.
    if (WIFSIGNALED(status) && !result.timedOut) result.signal = WTERMSIG(status);
    // Cut back to the last kKeptErrorOutput bytes, then trailing line ends removed.
    if (output.size() > kKeptErrorOutput) output.erase(0, output.size() - kKeptErrorOutput);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    result.errorOutput = output;
    return result;
}

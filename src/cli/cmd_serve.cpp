#include "CliCommand.h"

#include "server/LoopbackServer.h"

#include <csignal>
#include <cstdio>
#include <string>

// Serves FOLDER on 127.0.0.1 until SIGINT or SIGTERM. The first line of stdout
// is the address, so scripts can read it and open pages below it.
static int RunServe(CliContext& ctx) {
    CliArgs args(ctx.args);
    std::string portText;
    int port = 0;
    if (args.TakeOption("--port", portText)) {
        size_t used = 0;
        try {
            port = std::stoi(portText, &used);
        } catch (...) {
            used = 0;
        }
        if (used != portText.size() || port < 0 || port > 65535)
            throw CliUsageError{"--port needs a number from 0 to 65535"};
    }
    const auto pos = args.Positionals();
    if (pos.size() != 1) throw CliUsageError{"expected one FOLDER"};

    // Block the stop signals before the server thread exists, so that only
    // sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    CLoopbackServer server(pos[0]);
    if (!server.Start(port)) {
        std::fprintf(stderr, "larkspire-cli serve: %s\n", server.ErrorText().c_str());
        return kCliFailed;
    }
    std::printf("%s\n", server.Url().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return kCliOk;
}

LK_CLI_COMMAND(serve, "FOLDER [--port N]",
               "serves FOLDER read-only on 127.0.0.1 (port 0 = any free port) until interrupted; "
               "prints the address first",
               RunServe);

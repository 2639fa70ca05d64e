/*
 * Prints the fixed version text and the program folder, which --program-folder may have replaced.
 * Any argument is refused.
 */
#include "CliCommand.h"

#include <cstdio>

static int RunVersion(CliContext& ctx) {
    CliArgs args(ctx.args);
    if (!args.Positionals().empty()) throw CliUsageError{"no arguments expected"};
    std::printf("Larkspire 2.08\nprogram folder: %s\n", ctx.programFolder.c_str());
    return kCliOk;
}

LK_CLI_COMMAND(version, "", "prints the program version and folder", RunVersion);

/*
 * Runs the command-line tool. Options before the command name set the program folder and startup
 * language, and the name picks a handler from a registry keyed by name. The remaining arguments go
 * to that handler, which uses CliArgs to remove its options and flags and then reads what is left
 * as positionals. A CliUsageError thrown by a handler becomes a message with the command's usage
 * line and the usage exit status.
 */
#include "CliCommand.h"

#include "platform/InterruptCleanup.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "platform/CliPrompt.h"
#include "lang/Lang.h"
#include "session/SessionSweep.h"
#include "settings/UserPlaces.h"

#include <cstdio>
#include <iostream>

// A function-local static, so the map is constructed at its first use, even when that use comes
// during static initialization of another file.
std::map<std::string, CliCommandInfo>& CliCommands() {
    static std::map<std::string, CliCommandInfo> commands;
    return commands;
}

CliArgs::CliArgs(const std::vector<std::string>& args) : m_args(args) {}

// Takes only the first occurrence and removes both the name and its value. A repeated option
// leaves a copy for Positionals to reject: "--out a --out b" gives "a", then "unknown option
// --out".
bool CliArgs::TakeOption(const std::string& name, std::string& value) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (m_args[i] == name) {
            // An option at the very end has no value, and that is a usage error rather than a
            // false return.
            if (i + 1 >= m_args.size()) throw CliUsageError{name + " needs a value"};
            value = m_args[i + 1];
            m_args.erase(m_args.begin() + static_cast<long>(i), m_args.begin() + static_cast<long>(i) + 2);
            return true;
        }
    }
    return false;
}

// Removes only the first occurrence, so a repeated flag is left for Positionals to reject.
bool CliArgs::TakeFlag(const std::string& name) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (m_args[i] == name) {
            m_args.erase(m_args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

// Anything still starting with "--" counts as unknown, so this must come after every TakeOption
// and TakeFlag. Single-dash arguments such as "-" pass as positionals.
std::vector<std::string> CliArgs::Positionals() const {
    for (const auto& a : m_args)
        if (a.size() > 1 && a[0] == '-' && a[1] == '-') throw CliUsageError{"unknown option " + a};
    return m_args;
}

static void PrintHelp(std::FILE* out) {
    std::fprintf(out,
                 "Usage: larkspire-cli [--program-folder DIR] [--lang 0|1] COMMAND [ARGS...]\n\n"
                 "Commands:\n");
    for (const auto& [name, info] : CliCommands())
        std::fprintf(out, "  %s %s\n      %s\n", name.c_str(), info.usage.c_str(), info.summary.c_str());
    std::fprintf(out, "\nExit status: 0 success, 1 failure, 2 usage error.\n");
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CCliPrompt prompt;
    CliContext ctx{prompt, ExecutableFolder(), {}};
    InstallInterruptCleanup();

    size_t i = 0;
    // Global options are read up to the first argument that does not start with "--", and that
    // argument is the command name.
    while (i < args.size() && args[i].rfind("--", 0) == 0) {
        const std::string& opt = args[i];
        if (opt == "--help" || opt == "-h") {
            PrintHelp(stdout);
            return kCliOk;
        }
        // "--program-folder" or "--lang" as the last argument has no value and falls through to
        // the unknown-option error.
        if (opt == "--program-folder" && i + 1 < args.size()) {
            ctx.programFolder = WithTrailingSlash(NormalizeSeparators(args[i + 1]));
            i += 2;
            continue;
        }
        if (opt == "--lang" && i + 1 < args.size()) {
            const std::string& lang = args[i + 1];
            if (lang != "0" && lang != "1") {
                std::fprintf(stderr, "larkspire-cli: --lang takes 0 (English) or 1 (Russian)\n");
                return kCliUsage;
            }
            SetStartupLanguage(lang == "1" ? LANG_RUSSIAN : LANG_ENGLISH);
            i += 2;
            continue;
        }
        std::fprintf(stderr, "larkspire-cli: unknown option %s\n", opt.c_str());
        return kCliUsage;
    }
    // With no command, help goes to stderr and the usage status is returned.
    if (i >= args.size()) {
        PrintHelp(stderr);
        return kCliUsage;
    }
    const std::string name = args[i];
    if (name == "help") {
        PrintHelp(stdout);
        return kCliOk;
    }
    auto it = CliCommands().find(name);
    if (it == CliCommands().end()) {
        std::fprintf(stderr, "larkspire-cli: unknown command '%s' (see --help)\n", name.c_str());
        return kCliUsage;
    }
    ctx.args.assign(args.begin() + static_cast<long>(i) + 1, args.end());
    // "--help" anywhere after the command, even where it would be an option value, prints that
    // command's usage and runs nothing.
    for (const auto& a : ctx.args) {
        if (a == "--help") {
            std::printf("Usage: larkspire-cli %s %s\n  %s\n", name.c_str(), it->second.usage.c_str(),
                        it->second.summary.c_str());
            return kCliOk;
        }
    }
    // Sessions of programs that are gone go now; one of the desktop program
    // with unsaved work stays for the desktop program to offer back.
    SweepSessions(FindUserPlaces(ctx.programFolder).sessions);
    // Only CliUsageError is caught here; handlers report other failures through their return
    // value.
    try {
        return it->second.handler(ctx);
    } catch (const CliUsageError& e) {
        std::fprintf(stderr, "larkspire-cli %s: %s\nUsage: larkspire-cli %s %s\n", name.c_str(), e.message.c_str(),
                     name.c_str(), it->second.usage.c_str());
        return kCliUsage;
    }
}

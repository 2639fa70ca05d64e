#pragma once
// Sub-command registry of larkspire-cli. Each command file registers itself:
//   LK_CLI_COMMAND(scramble, "IN OUT", "clear menu XML -> scrambled container", RunScramble);
#include <functional>
#include <map>
#include <string>
#include <vector>

class CPrompt;

struct CliContext {
    CPrompt& prompt;                 // answers without asking; messages go to stderr
    std::string programFolder;       // ends with "/"
    std::vector<std::string> args;   // arguments after the command name
};

// Exit codes: 0 success, 1 the operation failed (message on stderr), 2 usage error.
enum CliExit { kCliOk = 0, kCliFailed = 1, kCliUsage = 2 };

using CliHandler = std::function<int(CliContext&)>;

struct CliCommandInfo {
    std::string usage;
    std::string summary;
    CliHandler handler;
};

std::map<std::string, CliCommandInfo>& CliCommands();

struct CliRegistrar {
    CliRegistrar(const char* name, const char* usage, const char* summary, CliHandler h) {
        CliCommands()[name] = CliCommandInfo{usage, summary, std::move(h)};
    }
};

#define LK_CLI_COMMAND(name, usage, summary, fn) \
    static CliRegistrar lkCliReg_##name(#name, usage, summary, fn)
// For command names that are not identifiers ("apply-behaviour").
#define LK_CLI_COMMAND_NAMED(id, name, usage, summary, fn) \
    static CliRegistrar lkCliReg_##id(name, usage, summary, fn)

// Small argument helpers shared by the commands.
class CliArgs {
public:
    explicit CliArgs(const std::vector<std::string>& args);
    // Takes "--name VALUE"; returns false when absent. Throws CliUsageError when the value is missing.
    bool TakeOption(const std::string& name, std::string& value);
    bool TakeFlag(const std::string& name);
    // Remaining positional arguments; throws CliUsageError on unknown "--" options.
    std::vector<std::string> Positionals() const;
private:
    std::vector<std::string> m_args;
};

struct CliUsageError {
    std::string message;
};

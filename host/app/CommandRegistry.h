#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace brivane {

struct Command;

// What a subcommand gets: its arguments (UTF-8, as read from the UTF-16
// command line), where to put results and where errors, and the folder its
// own sample writes into. `sample` is set only under `brivane demo` and
// `--sample`, whose folder the program made for the purpose: a command that
// writes anywhere else writes only where its arguments say.
struct CommandContext {
    std::vector<std::string> arguments;
    std::ostream& out;
    std::ostream& err;
    std::filesystem::path outputFolder;
    bool sample = false;
    const Command* command = nullptr;
};

// A path given as an argument. A narrow string would be read in the ANSI code
// page, so the UTF-8 text goes in as such.
inline std::filesystem::path pathArgument(const std::string& argument) {
    return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

// A path as UTF-8, for reports and for the scripts that take paths.
inline std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

struct Command {
    std::string name;
    // The arguments as one synopsis, after "brivane <name>".
    std::string usage;
    bool inDemo = false;  // has a built-in sample, run in `brivane demo` and by `--sample`
    int (*run)(CommandContext& context) = nullptr;
    // The demo's closing job: it runs after every other, whatever its name.
    bool closesDemo = false;
    // One short line for the command listing.
    std::string summary;
    // The rest of `--help`: what each verb, kind and option takes.
    std::string details;
};

class CommandRegistry {
public:
    static CommandRegistry& instance();
    void add(Command command);
    const Command* find(const std::string& name) const;
    const std::vector<Command>& commands() const { return commands_; }
    // The demo's jobs in the order they run: by name, the closing job last.
    std::vector<const Command*> demoJobs() const;

private:
    std::vector<Command> commands_;
};

// A file in commands/ declares one of these at namespace scope to register itself.
struct RegisterCommand {
    explicit RegisterCommand(Command command) { CommandRegistry::instance().add(std::move(command)); }
};

}  // namespace brivane

#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace brivane {

// What a subcommand gets: its arguments, where to report, and (in the demo)
// the folder to write its outputs into.
struct CommandContext {
    std::vector<std::string> arguments;
    std::ostream& out;
    std::filesystem::path outputFolder;
};

struct Command {
    std::string name;
    std::string usage;
    bool inDemo = false;  // runs in `brivane demo` on its built-in sample
    int (*run)(CommandContext& context) = nullptr;
};

class CommandRegistry {
public:
    static CommandRegistry& instance();
    void add(Command command);
    const Command* find(const std::string& name) const;
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

// A file in commands/ declares one of these at namespace scope to register itself.
struct RegisterCommand {
    explicit RegisterCommand(Command command) { CommandRegistry::instance().add(std::move(command)); }
};

}  // namespace brivane

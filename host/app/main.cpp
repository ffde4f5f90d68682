// brivane: the stand-in host program. It drives the system's libraries the way
// the host application would, one subcommand per job.
#include "CommandRegistry.h"

#include <exception>
#include <iostream>

namespace {

using brivane::CommandContext;
using brivane::CommandRegistry;

void printUsage() {
    std::cout << "usage: brivane <command> [arguments]\n\ncommands:\n"
              << "  demo [folder]  run every job on built-in samples, writing into folder (default brivane-demo)\n";
    for (const auto& command : CommandRegistry::instance().commands()) {
        std::cout << "  " << command.name << " " << command.usage << "\n";
    }
}

int runDemo(const std::vector<std::string>& arguments) {
    const std::filesystem::path folder = arguments.empty() ? "brivane-demo" : arguments.front();
    std::filesystem::create_directories(folder);
    std::cout << "brivane demo: outputs in " << std::filesystem::absolute(folder).string() << "\n";
    int failures = 0;
    for (const auto& command : CommandRegistry::instance().commands()) {
        if (!command.inDemo) continue;
        std::cout << "\n== " << command.name << "\n";
        CommandContext context{{}, std::cout, folder / command.name};
        std::filesystem::create_directories(context.outputFolder);
        const int status = command.run(context);
        std::cout << (status == 0 ? "-- ok" : "-- FAILED") << "\n";
        failures += status != 0;
    }
    std::cout << "\nbrivane demo: " << (failures ? "some jobs failed" : "every job succeeded") << "\n";
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage();
        return 2;
    }
    const std::string name = argv[1];
    std::vector<std::string> arguments(argv + 2, argv + argc);
    try {
        if (name == "demo") return runDemo(arguments);
        const auto* command = CommandRegistry::instance().find(name);
        if (!command) {
            std::cerr << "brivane: unknown command '" << name << "'\n";
            printUsage();
            return 2;
        }
        CommandContext context{arguments, std::cout, std::filesystem::current_path()};
        return command->run(context);
    } catch (const std::exception& error) {
        std::cerr << "brivane: " << error.what() << "\n";
        return 1;
    }
}

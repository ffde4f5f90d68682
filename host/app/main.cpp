// brivane: the stand-in host program. It drives the system's libraries the way
// the host application would, one subcommand per job.
#include "CommandRegistry.h"

#include <windows.h>

#include <cwchar>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using brivane::CommandContext;
using brivane::CommandRegistry;

void printUsage() {
    std::cout
        << "usage: brivane <command> [arguments]\n\ncommands:\n"
        << "  demo [folder]  run every job on built-in samples, writing into folder (default brivane-demo)\n";
    for (const auto& command : CommandRegistry::instance().commands()) {
        std::cout << "  " << command.name << " " << command.usage << "\n";
    }
}

// The command line arrives as UTF-16, so names outside the ANSI code page
// survive; inside, every argument is UTF-8.
std::string utf8(const wchar_t* argument) {
    const int units = static_cast<int>(std::wcslen(argument));
    if (units == 0) return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, argument, units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argument, units, text.data(), bytes, nullptr, nullptr);
    return text;
}

int runDemo(const std::vector<std::string>& arguments) {
    const std::filesystem::path folder =
        arguments.empty() ? std::filesystem::path("brivane-demo") : brivane::pathArgument(arguments.front());
    std::filesystem::create_directories(folder);
    std::cout << "brivane demo: outputs in " << brivane::pathText(std::filesystem::absolute(folder)) << "\n";
    int failures = 0;
    for (const brivane::Command* job : CommandRegistry::instance().demoJobs()) {
        std::cout << "\n== " << job->name << "\n";
        CommandContext context{{}, std::cout, folder / job->name};
        std::filesystem::create_directories(context.outputFolder);
        const int status = job->run(context);
        std::cout << (status == 0 ? "-- ok" : "-- FAILED") << "\n";
        failures += status != 0;
    }
    std::cout << "\nbrivane demo: " << (failures ? "some jobs failed" : "every job succeeded") << "\n";
    return failures ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        printUsage();
        return 2;
    }
    const std::string name = utf8(argv[1]);
    std::vector<std::string> arguments;
    for (int i = 2; i < argc; ++i) arguments.push_back(utf8(argv[i]));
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

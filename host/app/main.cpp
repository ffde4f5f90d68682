// brivane: the stand-in host program. It drives the system's libraries the way
// the host application would, one subcommand per job.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "StagedOutput.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using brivane::Command;
using brivane::CommandContext;
using brivane::CommandRegistry;

// The demo has no registry entry: wmain picks it out by name, so its usage and summary are kept
// here for the listing, its own help and its error message.
constexpr const char* kDemoUsage = "[folder]";
constexpr const char* kDemoSummary = "every command's sample, into a new folder (default brivane-demo)";

// The caller picks the stream: standard output when help was asked for, standard error when the
// command line was wrong.
void printListing(std::ostream& out) {
    out << "usage: brivane <command> [arguments]\n"
           "       brivane <command> --help      the command's arguments, verbs and kinds\n"
           "       brivane <command> --sample [folder]\n"
           "                                     its built-in sample, into a new folder\n\ncommands:\n";
    // Starts at 4, the length of "demo" and "help", which the registry loop does not measure. The
    // width is thus at least as long as each name, and the unsigned width + 2 - name.size() below
    // cannot wrap: with a longest name of 17, "demo" is followed by 15 spaces.
    std::size_t width = 4;
    for (const auto& command : CommandRegistry::instance().commands()) width = std::max(width, command.name.size());
    const auto line = [&](const std::string& name, const std::string& summary) {
        out << "  " << name << std::string(width + 2 - name.size(), ' ') << summary << "\n";
    };
    line("demo", kDemoSummary);
    for (const auto& command : CommandRegistry::instance().commands()) line(command.name, command.summary);
    line("help", "this listing; with a command's name, that command's usage");
}

void printHelp(const Command& command, std::ostream& out) {
    out << "usage: brivane " << command.name << " " << command.usage << "\n";
    // rfind from position 0 is a starts-with test: a command whose usage already opens with
    // --sample does not get the form listed twice.
    if (command.inDemo && command.usage.rfind("--sample", 0) != 0)
        out << "       brivane " << command.name << " --sample [folder]\n";
    out << "\n" << command.summary << "\n";
    // The empty test must come first, since back() on an empty string is undefined. A newline is
    // added only where the details lack one.
    if (!command.details.empty()) out << "\n" << command.details << (command.details.back() == '\n' ? "" : "\n");
}

// The command line arrives as UTF-16, so names outside the ANSI code page
// survive; inside, every argument is UTF-8.
std::string utf8(const wchar_t* argument) {
    // The length leaves out the terminator, so neither conversion call counts or writes a null and
    // the string's size is exactly the text's bytes: "é" is one unit here and two bytes in the
    // result.
    const int units = static_cast<int>(std::wcslen(argument));
    // WideCharToMultiByte treats a source length of 0 as an error, so an empty argument returns
    // before it.
    if (units == 0) return {};
    // With no buffer the call only measures; the second call fills a string of that size.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, argument, units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, argument, units, text.data(), bytes, nullptr, nullptr);
    return text;
}

bool prepared(const std::filesystem::path& folder, const std::string& name) {
    std::string error;
    if (brivane::prepareSampleFolder(folder, error)) return true;
    std::cerr << "brivane " << name << ": " << error << "\n";
    return false;
}

int runDemo(const std::vector<std::string>& arguments) {
    // A leading dash is refused, so a stray option such as --sample ends in the usage message
    // instead of becoming a folder's name.
    if (arguments.size() > 1 || (!arguments.empty() && arguments.front().rfind("-", 0) == 0)) {
        std::cerr << "brivane demo: one folder at most\nusage: brivane demo " << kDemoUsage << "\n";
        return brivane::kWrongUsage;
    }
    const std::filesystem::path folder =
        arguments.empty() ? std::filesystem::path("brivane-demo") : brivane::pathArgument(arguments.front());
    if (!prepared(folder, "demo")) return brivane::kFailed;
    std::cout << "brivane demo: outputs in " << brivane::pathText(std::filesystem::absolute(folder)) << "\n";
    int failures = 0;
    for (const Command* job : CommandRegistry::instance().demoJobs()) {
        // Flushed before the job starts, so the heading comes ahead of whatever the job writes to
        // standard error.
        std::cout << "\n== " << job->name << "\n" << std::flush;
        // Each job gets no arguments, the sample flag set and a subfolder named after it, such as
        // brivane-demo/tsread, so jobs cannot overwrite each other's outputs by using the same
        // file name.
        CommandContext context{{}, std::cout, std::cerr, folder / job->name, true, job};
        // This stands outside the try: a folder that cannot be made throws to wmain's handler and
        // ends the whole demo, not just this job.
        std::filesystem::create_directories(context.outputFolder);
        // A job that throws fails alone; the others still run.
        int status = brivane::kFailed;
        try {
            status = job->run(context);
        } catch (const std::exception& error) {
            std::cerr << "brivane " << job->name << ": " << error.what() << "\n";
        }
        std::cerr << std::flush;
        std::cout << (status == 0 ? "-- ok" : "-- FAILED") << "\n";
        // The comparison adds 0 or 1, so a job counts once whatever its nonzero status.
        failures += status != 0;
    }
    std::cout << "\nbrivane demo: " << (failures ? "some jobs failed" : "every job succeeded") << "\n";
    return failures ? brivane::kFailed : brivane::kDone;
}

void printDemoHelp(std::ostream& out) {
    out << "usage: brivane demo " << kDemoUsage << "\n\n" << kDemoSummary
        << "\n\nEach command's sample runs in a folder of its own inside; the folder must be new, empty or\n"
           "one an earlier demo made.\n";
}

bool isHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

// `--sample [folder]` in place of the command's arguments.
int runSample(CommandContext& context) {
    const Command& command = *context.command;
    std::vector<std::string> rest;
    // Every --sample is dropped wherever it stands, so "--sample out" and "out --sample" leave the
    // same single folder.
    for (const auto& argument : context.arguments)
        if (argument != "--sample") rest.push_back(argument);
    if (!command.inDemo) return brivane::usageError(context, "has no built-in sample");
    if (rest.size() > 1 || (!rest.empty() && rest.front().rfind("-", 0) == 0))
        return brivane::usageError(context, "--sample takes one folder at most");
    // Without a folder the name is built from the command's, for example brivane-tsread-sample in
    // the current directory.
    context.outputFolder =
        rest.empty() ? std::filesystem::path("brivane-" + command.name + "-sample") : brivane::pathArgument(rest[0]);
    if (!prepared(context.outputFolder, command.name)) return brivane::kFailed;
    // From here the context looks as it does under the demo: no arguments, the sample flag set and
    // a prepared output folder.
    context.arguments.clear();
    context.sample = true;
    std::cout << "brivane " << command.name << ": the sample's outputs in "
              << brivane::pathText(std::filesystem::absolute(context.outputFolder)) << "\n";
    return command.run(context);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        printListing(std::cerr);
        return brivane::kWrongUsage;
    }
    const std::string name = utf8(argv[1]);
    std::vector<std::string> arguments;
    for (int i = 2; i < argc; ++i) arguments.push_back(utf8(argv[i]));
    try {
        // Tested ahead of the registry lookup, so this name always means the built-in demo.
        if (name == "demo") {
            if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
                printDemoHelp(std::cout);
                return brivane::kDone;
            }
            return runDemo(arguments);
        }
        if (isHelp(name) || name == "help") {
            // Only the first argument is looked up; null means either no argument or a name the
            // registry lacks, which the branches below tell apart.
            const Command* asked = arguments.empty() ? nullptr : CommandRegistry::instance().find(arguments[0]);
            if (!arguments.empty() && arguments[0] == "demo") {
                printDemoHelp(std::cout);
            } else if (asked) {
                printHelp(*asked, std::cout);
            } else if (!arguments.empty()) {
                std::cerr << "brivane: unknown command '" << arguments[0] << "'\n";
                printListing(std::cerr);
                return brivane::kWrongUsage;
            } else {
                printListing(std::cout);
            }
            return brivane::kDone;
        }
        const Command* command = CommandRegistry::instance().find(name);
        if (!command) {
            std::cerr << "brivane: unknown command '" << name << "'\n";
            printListing(std::cerr);
            return brivane::kWrongUsage;
        }
        // Help wins over everything else, --sample included, wherever it stands among the
        // arguments, and the command is not run.
        if (std::any_of(arguments.begin(), arguments.end(), isHelp)) {
            printHelp(*command, std::cout);
            return brivane::kDone;
        }
        // An ordinary run starts with an empty output folder and the sample flag off; runSample
        // changes both before it calls the command.
        CommandContext context{arguments, std::cout, std::cerr, {}, false, command};
        if (std::find(arguments.begin(), arguments.end(), "--sample") != arguments.end()) return runSample(context);
        return command->run(context);
    } catch (const std::exception& error) {
        std::cerr << "brivane " << name << ": " << error.what() << "\n";
        return brivane::kFailed;
    }
}

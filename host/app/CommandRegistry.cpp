#include "CommandRegistry.h"

#include <algorithm>

namespace brivane {

CommandRegistry& CommandRegistry::instance() {
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::add(Command command) {
    const auto before = std::find_if(commands_.begin(), commands_.end(),
                                     [&](const Command& other) { return other.name > command.name; });
    commands_.insert(before, std::move(command));
}

const Command* CommandRegistry::find(const std::string& name) const {
    for (const auto& command : commands_) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

std::vector<const Command*> CommandRegistry::demoJobs() const {
    std::vector<const Command*> jobs;
    for (const auto& command : commands_)
        if (command.inDemo) jobs.push_back(&command);
    std::stable_partition(jobs.begin(), jobs.end(), [](const Command* job) { return !job->closesDemo; });
    return jobs;
}

}  // namespace brivane

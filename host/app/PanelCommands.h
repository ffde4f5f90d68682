#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace harness {
class HostSession;
class Ui;
struct BuiltDocument;
}  // namespace harness

namespace brivane {

// The closing steps every command that shows a panel over a built document
// shares, each saying in `out` what went wrong.

struct CommandContext;

// The hostdoc description a command was given, or nothing, said on standard
// error, when the file cannot be read.
std::optional<std::string> readDescription(const CommandContext& context, const std::string& argument);

// Writes the shown panel's picture, whole or not at all.
bool renderPanel(const harness::Ui& ui, std::uint32_t panel, const std::filesystem::path& png, std::ostream& err);

// Closes the built document (if one was made) and stops the host session;
// false when the shut-down found problems.
bool closeAndStop(harness::BuiltDocument& built, harness::HostSession& session, std::ostream& out);

}  // namespace brivane

#pragma once

#include "lintel/IDataBase.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace harness {

// A document the builder made: its database and the live UID of every object
// by its UID in the description.
struct BuiltDocument {
    IDataBase* database = nullptr;
    std::map<std::uint32_t, UID> uids;
    UID uid(std::uint32_t described) const {
        const auto found = uids.find(described);
        return found == uids.end() ? kInvalidUID : found->second;
    }
};

// Builds live documents of the running host from hostdoc descriptions,
// through the model's building commands in one command sequence, so a built
// document sends the notifications editing would and one undo takes back what
// was built. A description
// that is not well formed or not consistent is refused with "file:line:column:
// message" and nothing is built; a command that fails takes the half-built
// document away again.
class DocumentBuilder {
public:
    [[nodiscard]] static bool Build(const std::string& text, const std::string& fileName,
                                    BuiltDocument& document, std::string& error);
    [[nodiscard]] static bool BuildFile(const std::filesystem::path& file, BuiltDocument& document,
                                        std::string& error);
    static void Close(const BuiltDocument& document);
    // One more object of a described one, made by the model's building command
    // of its kind (`command`, such as kNewTextFrameCmdBoss) under a described
    // parent, as one step the host can undo, as a user's new item would be.
    // The document keeps naming the first object by the described UID.
    // Answers the new object, or kInvalidUID (nothing made) when the model refused.
    [[nodiscard]] static UID BuildAnother(const BuiltDocument& document, ClassID command,
                                          std::uint32_t described, std::uint32_t parent);
    // Makes the described items the front view's active selection, in that
    // order (none: nothing is selected); false, with nothing changed, when one
    // of them was not built.
    [[nodiscard]] static bool Select(const BuiltDocument& document, const std::vector<std::uint32_t>& described);
};

}  // namespace harness

// `brivane doc <file.json>`: starts the host, builds a live document from the
// hostdoc description and prints its tree (pages, items, UIDs, bounds,
// stories, hyperlinks, buttons), then shuts the host down. It only reads.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "harness/DocumentBuilder.h"
#include "harness/DocumentTree.h"
#include "harness/HostSession.h"

#include <ostream>

namespace brivane {
namespace {

int describeDocument(CommandContext& context) {
    if (context.arguments.size() != 1 || context.arguments[0].rfind("--", 0) == 0)
        return usageError(context, context.arguments.empty() ? "no document to read" : "one document at a time");
    const std::filesystem::path file = pathArgument(context.arguments[0]);
    if (!std::filesystem::is_regular_file(file))
        return failure(context, cannotRead(file, std::filesystem::exists(file) ? "it is a folder" : "it does not exist"));
    harness::HostSession session({});
    harness::BuiltDocument document;
    std::string error;
    int result = kDone;
    if (harness::DocumentBuilder::BuildFile(file, document, error)) {
        context.out << harness::DescribeDocument(document.database);
        harness::DocumentBuilder::Close(document);
    } else {
        result = failure(context, "refused: " + error);
    }
    const std::string problems = session.Stop();
    if (!problems.empty()) return failure(context, "shut-down: " + problems);
    return result;
}

const RegisterCommand registration(
    {.name = "doc",
     .usage = "<file.json>",
     .run = describeDocument,
     .summary = "build a hostdoc document in the host and print its tree",
     .details = "Prints the pages, items, UIDs, bounds, stories, hyperlinks and buttons the host built.\n"
                "The document format: host/hostdoc/docs/format.md."});

}  // namespace
}  // namespace brivane

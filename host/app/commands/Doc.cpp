// `brivane doc <file.json>`: starts the host, builds a live document from the
// hostdoc description and prints its tree (pages, items, UIDs, bounds,
// stories, hyperlinks, buttons), then shuts the host down.
#include "CommandRegistry.h"
#include "harness/DocumentBuilder.h"
#include "harness/DocumentTree.h"
#include "harness/HostSession.h"

#include <ostream>

namespace brivane {
namespace {

int describeDocument(CommandContext& context) {
    if (context.arguments.size() != 1) {
        context.out << "usage: brivane doc <file.json>\n";
        return 2;
    }
    harness::HostSession session({});
    harness::BuiltDocument document;
    std::string error;
    int result = 0;
    if (harness::DocumentBuilder::BuildFile(pathArgument(context.arguments[0]), document, error)) {
        context.out << harness::DescribeDocument(document.database);
        harness::DocumentBuilder::Close(document);
    } else {
        context.out << "refused: " << error << "\n";
        result = 1;
    }
    const std::string problems = session.Stop();
    if (!problems.empty()) {
        context.out << "shut-down: " << problems << "\n";
        return 1;
    }
    return result;
}

const RegisterCommand registration({"doc", "<file.json>  builds a hostdoc document and prints its tree",
                                    false, describeDocument});

}  // namespace
}  // namespace brivane

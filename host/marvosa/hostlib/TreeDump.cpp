/*
 * Turns a finished import record into the text of the dump. The constructor walks the kept trees
 * once to give each node a label such as "Type9#1"; rendering then goes through the entries in
 * order, writing plain lines and events directly and pulled elements with their getters and
 * children. References and contract notes are resolved through the labels, so they can name
 * elements that were pulled later. Captures are fetched from the spool one node at a time, and
 * streams are saved to files last, if asked for.
 */
#include "marvosa/host/TreeDump.h"

#include "marvosa/host/CaptureSpool.h"
#include "marvosa/host/MVGCatalog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

namespace mvhost {
namespace {

// All bits set, which is -1 as a signed number; reference() prints it that way.
constexpr uint32_t kNoElement = 0xFFFFFFFF;

std::string spaces(std::size_t count) { return std::string(count, ' '); }

// A pulled element at depth d starts at column 2 (d - 1); depth 0 starts at column 0 too.
std::size_t indentOf(int32_t depth) { return depth > 1 ? static_cast<std::size_t>(depth - 1) * 2 : 0; }

// The class name where the number is an element type, else the number itself.
std::string typeNameOrNumber(uint32_t type) {
    const MVGClassInfo* info = findMVGClass(type);
    return info ? info->name : std::to_string(type);
}

// "[%2u]", written without the formatter: a dump writes one a getter.
void appendSlot(uint32_t slot, std::string& out) {
    out += '[';
    if (slot < 10) out += ' ';
    out += std::to_string(slot);
    out += ']';
}

// The number of decimal digits at the start of the text.
std::size_t digitsAt(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') ++count;
    return count;
}

// Two answers that are the same shows the same; answers that differ may still show the same
// (two references to elements gone alike), which only their text tells.
bool sameAnswer(const GetterAnswer& a, const GetterAnswer& b) {
    // Compares the stored parts, which is cheaper than making both texts. Events and stream bytes
    // do not count here.
    return a.kind == b.kind && a.exception == b.exception && a.value.head == b.value.head &&
           a.value.details == b.value.details;
}

}  // namespace

// A type without a catalogue row still gets a usable name, such as "Type57". Labels and the show
// filter both use these names.
std::string elementClassName(uint32_t type) {
    const MVGClassInfo* info = findMVGClass(type);
    return info ? info->name : "Type" + std::to_string(type);
}

TreeDump::TreeDump(const ImportRecord& record, DumpSettings settings)
    : record_(record), settings_(std::move(settings)), labels_(record.nodes.size()) {
    std::map<std::string, uint32_t> counts;
    // Pre-order over the roots in pull order, each subtree children first to last.
    std::vector<std::size_t> pending(record.roots.rbegin(), record.roots.rend());
    while (!pending.empty()) {
        const std::size_t node = pending.back();
        pending.pop_back();
        const std::string name = elementClassName(record.nodes[node].type);
        // Numbers run separately for each class name and start at 1, in the order in which the
        // dump shows the trees.
        labels_[node] = name + "#" + std::to_string(++counts[name]);
        nodeOfId_[record.nodes[node].id] = node;
        const auto& children = record.nodes[node].children;
        // Pushed in reverse, like the roots above, so that the first child is taken from the stack
        // next.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

// The cases go from the most to the least that is known: no element, in the tree, alive outside
// it, issued by this import but gone, unknown. With issuedBefore 100 and lastIssued 140, an
// unlisted 120 is "gone" and 90 is "unknown 90". The declared type is added where it differs from
// the real one or no real one is known.
std::string TreeDump::reference(const ElementRef& ref) const {
    if (ref.id == kNoElement) return "-1 (" + typeNameOrNumber(ref.declaredType) + ")";
    const std::string declared = std::to_string(ref.declaredType);
    if (const auto found = nodeOfId_.find(ref.id); found != nodeOfId_.end()) {
        const bool same = record_.nodes[found->second].type == ref.declaredType;
        return labels_[found->second] + (same ? "" : " (declared " + declared + ")");
    }
    if (const auto outside = record_.liveOutside.find(ref.id); outside != record_.liveOutside.end()) {
        const bool same = outside->second == ref.declaredType;
        return "not-in-tree (" + elementClassName(outside->second) + (same ? "" : ", declared " + declared) +
               ")";
    }
    if (ref.id > record_.issuedBefore && ref.id <= record_.lastIssued) return "gone (" + declared + ")";
    return "unknown " + std::to_string(ref.id) + " (" + declared + ")";
}

std::string TreeDump::labelled(std::string_view text) const {
    // Each leftmost "element <digits> (type <digits>)", as a pattern search would find them.
    static constexpr std::string_view kElement = "element ";
    static constexpr std::string_view kType = " (type ";
    std::string result;
    std::size_t copied = 0;
    // After a failed match the search resumes one character further on, so a real match that
    // starts inside the rejected text is still found.
    for (std::size_t at = text.find(kElement); at != std::string_view::npos; at = text.find(kElement, at + 1)) {
        const std::size_t idAt = at + kElement.size();
        const std::size_t idDigits = digitsAt(text.substr(idAt));
        if (idDigits == 0 || text.substr(idAt + idDigits, kType.size()) != kType) continue;
        const std::size_t typeAt = idAt + idDigits + kType.size();
        const std::size_t typeDigits = digitsAt(text.substr(typeAt));
        if (typeDigits == 0 || text.substr(typeAt + typeDigits, 1) != ")") continue;
        // Everything between the previous match and this one is copied unchanged; copied marks the
        // end of the input already dealt with.
        result.append(text.substr(copied, at - copied));
        const ElementRef ref{static_cast<uint32_t>(std::stoul(std::string(text.substr(idAt, idDigits)))),
                             static_cast<uint32_t>(std::stoul(std::string(text.substr(typeAt, typeDigits))))};
        result += "element " + reference(ref);
        copied = typeAt + typeDigits + 1;
        // One less than the next position to look at, because the loop adds 1.
        at = copied - 1;
    }
    result.append(text.substr(copied));
    return result;
}

std::string TreeDump::eventLine(const ImportEvent& event) const {
    switch (event.kind) {
    case ImportEvent::Kind::ErrorCode:
        return "! error-code " + event.text;
    case ImportEvent::Kind::ContractNote:
        // Only contract notes name elements in the wording that labelled() looks for; the other
        // kinds are written as they are.
        return "! contract: " + labelled(event.text);
    case ImportEvent::Kind::Exception:
        return "! exception " + event.text;
    }
    return "! " + event.text;
}

// An empty list shows everything. Hidden elements lose their own block, but references to them and
// their streams are not affected.
bool TreeDump::shown(uint32_t type) const {
    return settings_.show.empty() || std::find(settings_.show.begin(), settings_.show.end(),
                                               elementClassName(type)) != settings_.show.end();
}

std::string TreeDump::render() const {
    std::ostringstream out;
    render(out);
    return out.str();
}

void TreeDump::render(std::ostream& out) const {
    // Written entry by entry, so that no more than one pulled element's subtree is held as text.
    std::string text;
    int32_t previousDepth = 0;
    for (const auto& entry : record_.entries) {
        if (const auto* line = std::get_if<std::string>(&entry)) {
            text += *line + "\n";
        } else if (const auto* event = std::get_if<ImportEvent>(&entry)) {
            text += eventLine(*event) + "\n";
        } else if (const auto* pull = std::get_if<PullEntry>(&entry)) {
            renderPull(*pull, previousDepth, text);
            // Updated for hidden elements too, so the gap lines measure the distance from the last
            // pull and not from the last one shown.
            previousDepth = pull->depth;
        }
        out << text;
        text.clear();
    }
    // Adds text only for files that could not be written.
    if (settings_.saveStreams) saveStreams(text);
    out << text;
}

// The node's events and getters, from the spool where they wait there.
const ElementCapture& TreeDump::captureOf(const ElementNode& node, ElementCapture& scratch) const {
    if (node.spooled) return record_.spool->get(*node.spooled, scratch);
    return scratch = {node.getters, node.events};
}

void TreeDump::renderPull(const PullEntry& pull, int32_t previousDepth, std::string& out) const {
    if (!shown(pull.type)) return;
    // Marks the levels between the last pull and this one. From depth 1 to depth 4 it writes lines
    // for d2 and d3, at columns 2 and 4. A negative previous depth counts as 0.
    for (int32_t skipped = std::max(previousDepth, 0) + 1; skipped < pull.depth; ++skipped) {
        out += spaces(indentOf(skipped)) + "(no element at d" + std::to_string(skipped) + ")\n";
    }
    const std::size_t indent = indentOf(pull.depth);
    std::string subject = reference({pull.id, pull.type});
    if (pull.fate == PullEntry::Fate::AdoptedLater) subject += " (added to another element later)";
    if (pull.fate == PullEntry::Fate::NotTaken) subject += " (not taken)";
    out += spaces(indent) + "#" + std::to_string(pull.number) + " d" + std::to_string(pull.depth) + " " +
           subject + "\n";
    for (const auto& event : pull.events) out += spaces(indent + 4) + eventLine(event) + "\n";
    // Elements that were deleted, adopted or not taken have only the heading and their events;
    // they were not kept as roots.
    if (pull.fate != PullEntry::Fate::Taken) return;
    if (const auto found = nodeOfId_.find(pull.id); found != nodeOfId_.end())
        renderContent(found->second, indent, out);
}

void TreeDump::renderContent(std::size_t node, std::size_t indent, std::string& out) const {
    const ElementNode& element = record_.nodes[node];
    ElementCapture scratch;
    const ElementCapture& capture = captureOf(element, scratch);
    for (const auto& event : capture.events) out += spaces(indent + 4) + eventLine(event) + "\n";
    for (const auto& getter : capture.getters) renderGetter(getter, indent + 4, out);
    for (const std::size_t child : element.children) {
        out += spaces(indent + 4) + "+ " + labels_[child] +
               (record_.nodes[child].lateChild ? " (late child)" : "") + "\n";
        // Each level moves in by 4: for a root at column 0 the getters and the "+" lines of its
        // children start at column 4, the children's getters at column 8.
        renderContent(child, indent + 4, out);
    }
}

// The answer's line: its detail lines are the value's own.
std::string TreeDump::answerLine(const GetterAnswer& answer) const {
    switch (answer.kind) {
    case GetterAnswer::Kind::FrameworkDefault:
        return "default";
    case GetterAnswer::Kind::None:
        return "none";
    case GetterAnswer::Kind::Exception:
        return "exception " + answer.exception;
    case GetterAnswer::Kind::Value:
        break;
    }
    std::string head;
    // References are turned into text only now, since labels exist only once the whole record is
    // known.
    for (const auto& piece : answer.value.head) head += piece.ref ? reference(*piece.ref) : piece.text;
    return head;
}

const std::vector<std::string>& TreeDump::detailLines(const GetterAnswer& answer) {
    // A shared empty list, so that an answer without a value can be returned by reference too.
    static const std::vector<std::string> none;
    return answer.kind == GetterAnswer::Kind::Value ? answer.value.details : none;
}

void TreeDump::renderGetter(const CapturedGetter& getter, std::size_t indent, std::string& out) const {
    // Most getters answer the same twice, which needs the first answer's text alone.
    const std::string first = answerLine(getter.first);
    std::string again;
    bool differs = false;
    // Different answers are not enough to print "again": two references to different elements that
    // are gone can both read "gone (5)". The texts and detail lines decide.
    if (!sameAnswer(getter.first, getter.again)) {
        again = answerLine(getter.again);
        differs = again != first || detailLines(getter.again) != detailLines(getter.first);
    }
    out.append(indent, ' ');
    appendSlot(getter.slot, out);
    out += ' ';
    out += getter.name;
    out += " = ";
    out += first;
    if (differs) {
        out += " (again: ";
        out += again;
        out += ')';
    }
    out += '\n';
    for (const std::string& line : detailLines(getter.first)) {
        out.append(indent + 4, ' ');
        out += line;
        out += '\n';
    }
    if (differs) {
        for (const std::string& line : detailLines(getter.again)) out += spaces(indent + 4) + "again " + line + "\n";
    }
    // Events of both rounds are written even when the answers agree, as the second call may have
    // raised something of its own.
    for (const auto& event : getter.first.events) out += spaces(indent + 4) + eventLine(event) + "\n";
    for (const auto& event : getter.again.events)
        out += spaces(indent + 4) + "again " + eventLine(event) + "\n";
}

// Goes through all nodes, whatever the show filter says. The caller makes sure that a folder is
// set.
void TreeDump::saveStreams(std::string& out) const {
    const auto save = [&](const std::string& name, const std::string& bytes) {
        std::ofstream file(*settings_.saveStreams / name, std::ios::binary);
        // A file that did not open fails the write as well, so one test covers both.
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            out += "save-streams: cannot write " + name + "\n";
        }
    };
    for (std::size_t node = 0; node < record_.nodes.size(); ++node) {
        ElementCapture scratch;
        for (const auto& getter : captureOf(record_.nodes[node], scratch).getters) {
            const std::string name = labels_[node] + "." + getter.name;
            const auto& first = getter.first.value.stream;
            const auto& again = getter.again.value.stream;
            if (first) save(name + ".bin", *first);
            // The second answer's stream gets its own file only if it differs from the first or
            // the first had none; identical bytes are saved once.
            if (again && (!first || *again != *first)) save(name + ".again.bin", *again);
        }
    }
}

}  // namespace mvhost

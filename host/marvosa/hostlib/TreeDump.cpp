#include "marvosa/host/TreeDump.h"

#include "marvosa/host/CaptureSpool.h"
#include "marvosa/host/MVGCatalog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>

namespace mvhost {
namespace {

constexpr uint32_t kNoElement = 0xFFFFFFFF;

std::string spaces(std::size_t count) { return std::string(count, ' '); }

// A pulled element at depth d starts at column 2 (d - 1); depth 0 starts at column 0 too.
std::size_t indentOf(int32_t depth) { return depth > 1 ? static_cast<std::size_t>(depth - 1) * 2 : 0; }

// The class name where the number is an element type, else the number itself.
std::string typeNameOrNumber(uint32_t type) {
    const MVGClassInfo* info = findMVGClass(type);
    return info ? info->name : std::to_string(type);
}

std::string slotText(uint32_t slot) {
    char text[16];
    std::snprintf(text, sizeof text, "[%2u]", static_cast<unsigned>(slot));
    return text;
}

}  // namespace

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
        labels_[node] = name + "#" + std::to_string(++counts[name]);
        nodeOfId_[record.nodes[node].id] = node;
        const auto& children = record.nodes[node].children;
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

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
    static const std::regex mention(R"(element (\d+) \(type (\d+)\))");
    std::string result;
    auto rest = text.begin();
    for (std::regex_iterator<std::string_view::const_iterator> match(text.begin(), text.end(), mention), end;
         match != end; ++match) {
        const auto& found = *match;
        result.append(rest, found[0].first);
        const ElementRef ref{static_cast<uint32_t>(std::stoul(found[1].str())),
                             static_cast<uint32_t>(std::stoul(found[2].str()))};
        result += "element " + reference(ref);
        rest = found[0].second;
    }
    result.append(rest, text.end());
    return result;
}

std::string TreeDump::eventLine(const ImportEvent& event) const {
    switch (event.kind) {
    case ImportEvent::Kind::ErrorCode:
        return "! error-code " + event.text;
    case ImportEvent::Kind::ContractNote:
        return "! contract: " + labelled(event.text);
    case ImportEvent::Kind::Exception:
        return "! exception " + event.text;
    }
    return "! " + event.text;
}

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
            previousDepth = pull->depth;
        }
        out << text;
        text.clear();
    }
    if (settings_.saveStreams) saveStreams(text);
    out << text;
}

// The node's events and getters, from the spool where they wait there.
ElementCapture TreeDump::captureOf(const ElementNode& node) const {
    if (node.spooled) return record_.spool->get(*node.spooled);
    return {node.getters, node.events};
}

void TreeDump::renderPull(const PullEntry& pull, int32_t previousDepth, std::string& out) const {
    if (!shown(pull.type)) return;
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
    if (pull.fate != PullEntry::Fate::Taken) return;
    if (const auto found = nodeOfId_.find(pull.id); found != nodeOfId_.end())
        renderContent(found->second, indent, out);
}

void TreeDump::renderContent(std::size_t node, std::size_t indent, std::string& out) const {
    const ElementNode& element = record_.nodes[node];
    const ElementCapture capture = captureOf(element);
    for (const auto& event : capture.events) out += spaces(indent + 4) + eventLine(event) + "\n";
    for (const auto& getter : capture.getters) renderGetter(getter, indent + 4, out);
    for (const std::size_t child : element.children) {
        out += spaces(indent + 4) + "+ " + labels_[child] +
               (record_.nodes[child].lateChild ? " (late child)" : "") + "\n";
        renderContent(child, indent + 4, out);
    }
}

// The answer's line first, then its detail lines.
std::vector<std::string> TreeDump::answerLines(const GetterAnswer& answer) const {
    switch (answer.kind) {
    case GetterAnswer::Kind::FrameworkDefault:
        return {"default"};
    case GetterAnswer::Kind::None:
        return {"none"};
    case GetterAnswer::Kind::Exception:
        return {"exception " + answer.exception};
    case GetterAnswer::Kind::Value:
        break;
    }
    std::string head;
    for (const auto& piece : answer.value.head) head += piece.ref ? reference(*piece.ref) : piece.text;
    std::vector<std::string> lines{head};
    lines.insert(lines.end(), answer.value.details.begin(), answer.value.details.end());
    return lines;
}

void TreeDump::renderGetter(const CapturedGetter& getter, std::size_t indent, std::string& out) const {
    const std::vector<std::string> first = answerLines(getter.first);
    const std::vector<std::string> again = answerLines(getter.again);
    const bool differs = first != again;
    out += spaces(indent) + slotText(getter.slot) + " " + getter.name + " = " + first.front() +
           (differs ? " (again: " + again.front() + ")" : "") + "\n";
    for (std::size_t i = 1; i < first.size(); ++i) out += spaces(indent + 4) + first[i] + "\n";
    if (differs) {
        for (std::size_t i = 1; i < again.size(); ++i) out += spaces(indent + 4) + "again " + again[i] + "\n";
    }
    for (const auto& event : getter.first.events) out += spaces(indent + 4) + eventLine(event) + "\n";
    for (const auto& event : getter.again.events)
        out += spaces(indent + 4) + "again " + eventLine(event) + "\n";
}

void TreeDump::saveStreams(std::string& out) const {
    const auto save = [&](const std::string& name, const std::string& bytes) {
        std::ofstream file(*settings_.saveStreams / name, std::ios::binary);
        if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            out += "save-streams: cannot write " + name + "\n";
        }
    };
    for (std::size_t node = 0; node < record_.nodes.size(); ++node) {
        for (const auto& getter : captureOf(record_.nodes[node]).getters) {
            const std::string name = labels_[node] + "." + getter.name;
            const auto& first = getter.first.value.stream;
            const auto& again = getter.again.value.stream;
            if (first) save(name + ".bin", *first);
            if (again && (!first || *again != *first)) save(name + ".again.bin", *again);
        }
    }
}

}  // namespace mvhost

#pragma once

#include "marvosa/host/ImportRecord.h"

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mvhost {

struct DumpSettings {
    // Classes (without "MVG") whose pulled elements are shown, with their subtrees; empty shows all.
    std::vector<std::string> show;
    // When set, every stream value is also written there as <label>.<getter>.bin.
    std::optional<std::filesystem::path> saveStreams;
};

// Renders an import's record as the dump's text. The converted document is labelled first, in
// pre-order over the pulled elements: <Class>#<n>, n counting that class only, so a change
// elsewhere renumbers only elements of the same class; --show filters after labelling.
class TreeDump {
public:
    TreeDump(const ImportRecord& record, DumpSettings settings);

    // Every entry of the record in order, then the streams saved if asked.
    std::string render() const;
    void render(std::ostream& out) const;
    // An element reference as the dump shows it: its label, or what became of it.
    std::string reference(const ElementRef& ref) const;
    // The text with every "element <identifier> (type <number>)" replaced by the element's reference.
    std::string labelled(std::string_view text) const;
    std::string eventLine(const ImportEvent& event) const;

private:
    bool shown(uint32_t type) const;
    const ElementCapture& captureOf(const ElementNode& node, ElementCapture& scratch) const;
    void renderPull(const PullEntry& pull, int32_t previousDepth, std::string& out) const;
    void renderContent(std::size_t node, std::size_t indent, std::string& out) const;
    void renderGetter(const CapturedGetter& getter, std::size_t indent, std::string& out) const;
    std::string answerLine(const GetterAnswer& answer) const;
    static const std::vector<std::string>& detailLines(const GetterAnswer& answer);
    void saveStreams(std::string& out) const;

    const ImportRecord& record_;
    DumpSettings settings_;
    std::vector<std::string> labels_;  // by node
    std::map<uint32_t, std::size_t> nodeOfId_;
};

// The framework's name of an element type, without "MVG"; "Type<number>" for a type without a class.
std::string elementClassName(uint32_t type);

}  // namespace mvhost

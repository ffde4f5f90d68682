// The host's story exporter: a provider of the export service that writes the
// text of managed stories in the editorial formats, markup (a small XML
// document) and interchange (UTF-8 text under a header line). It exports the
// managed stories its target names (stories, or text frames of them), or,
// without a target naming anything, those of the active selection.
#include "BridgeModel.h"
#include "BridgeModelIDs.h"
#include "BridgeStoryFiles.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "WorkflowModel.h"
#include "lintel/ErrorUtils.h"
#include "lintel/FileTypes.h"
#include "lintel/IExportProvider.h"
#include "lintel/ISelection.h"
#include "lintel/ITSStream.h"
#include "lintel/IXMLOutStream.h"
#include "lintel/inspect/WorkflowFiles.h"

#include <algorithm>

namespace model {
namespace {

namespace files = workflow_files;

// The first line of an interchange file.
constexpr const char* kInterchangeHeader = "Scrivlet Interchange 1\n";

// One story ready to be written in either format. The file name is empty for a story without a
// link record.
struct ExportedStory {
    std::wstring fileName;
    std::vector<std::u16string> paragraphs;
};

// Splits at each carriage return and leaves the returns out. "a\r\rb" gives "a", an empty
// paragraph and "b", while "a\r" gives just "a", because a return at the end opens no further
// paragraph. Empty text gives none.
std::vector<std::u16string> paragraphsOf(const std::u16string& text) {
    std::vector<std::u16string> paragraphs;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\r', start);
        // The last paragraph may lack its return; end is then the text's size, and start moves
        // past it to finish the loop.
        if (end == std::u16string::npos) end = text.size();
        paragraphs.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paragraphs;
}

// A text frame stands for its story, and any other UID is tried as a story itself. What is not
// managed is skipped. Two frames of one story add it once, at the place where it was first named.
void appendManaged(const ModelState& state, UID uid, std::vector<UID>& stories) {
    const ItemRecord* item = state.item(uid);
    const UID story = item && item->item.kind == hostdoc::ItemKind::TextFrame ? item->story : uid;
    if (managedRecord(state, story) && std::find(stories.begin(), stories.end(), story) == stories.end())
        stories.push_back(story);
}

// Chooses the stories for both the export and the question whether one is possible, so the two
// agree.
std::vector<UID> namedStories(IDataBase* document, ITSUnknown* target) {
    DocumentStore* store = storeOf(document);
    if (!store) return {};
    std::vector<UID> stories;
    const InterfacePtr<IAttributeTarget> named(target ? static_cast<IAttributeTarget*>(
                                                            target->QueryInterface(kAttributeTargetIID))
                                                      : nullptr);
    // A target that names items of the document decides; without one, the selection does.
    if (named && named->GetDataBase() == document && named->Length() > 0) {
        for (std::int32_t i = 0; i < named->Length(); ++i) appendManaged(store->state(), named->At(i), stories);
        // The result stands even when it is empty: a target whose items are all unmanaged does not
        // fall back to the selection.
        return stories;
    }
    BridgeStoryList selected;
    if (ScrivletBridgeModel* bridge = bridgeModel()) bridge->GetSelectedStories(&selected);
    // A selection in another document counts as none.
    return selected.database == document ? selected.stories : std::vector<UID>{};
}

// The store needs no check of its own, since namedStories returns nothing when there is no store
// and the loop is then not entered. Each story returned must have a workflow entry, because at()
// throws for a missing key.
std::vector<ExportedStory> exportedStories(IDataBase* document, ITSUnknown* target) {
    std::vector<ExportedStory> exported;
    DocumentStore* store = storeOf(document);
    for (const UID story : namedStories(document, target)) {
        const ModelState& state = store->state();
        const LinkRecord* link = storyLinkRecord(state, state.workflow.at(story).link);
        exported.push_back({link ? fileNameOf(storyFileOf(*link)) : std::wstring(),
                            paragraphsOf(state.story(story)->text)});
    }
    return exported;
}

// Writes a stories element holding a story element for each story, with its file name as an
// attribute, and in that a p element for each paragraph.
bool writeMarkup(ITSStream* stream, const std::vector<ExportedStory>& stories) {
    const InterfacePtr<IXMLUtils> xml(static_cast<IXMLUtils*>(UtilsBoss::QueryUtils(kXMLUtilsIID)));
    const InterfacePtr<IXMLOutStream> out(xml ? xml->CreateXMLOutStream(stream, kXMLEncodingUTF8, 1) : nullptr);
    if (!out) return false;
    out->SetMode(kTrue);
    out->Push(TSString(L"stories"), 1);
    for (const ExportedStory& story : stories) {
        const IXMLOutStream::Attribute file{TSString(L"file"), TSString(story.fileName.c_str())};
        out->PushWithAttributes(TSString(L"story"), &file, 1, 1);
        for (const std::u16string& paragraph : story.paragraphs) {
            out->Push(TSString(L"p"), 0);
            out->WriteCharacterData(hostText(paragraph), kFalse, kFalse);
            out->Pop(kFalse);
        }
        out->Pop(kTrue);
    }
    out->Close();
    // The state is read after Close, so the answer covers the finished document.
    return out->IsGood();
}

// A line a field: line ends inside a paragraph would start another.
std::string interchangeLine(const std::string& prefix, const std::u16string& text) {
    // The text is turned into UTF-8 before its line ends are replaced. That is sound because every
    // byte of a multibyte character is above 0x7F and cannot be taken for one. With a tab as
    // prefix, "a\nb" becomes a tab, "a b" and a newline.
    std::string line = files::utf8Of(std::wstring(text.begin(), text.end()));
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return prefix + line + "\n";
}

// After the header, each story has a line with "story", a tab and its file name, followed by its
// paragraphs, each on a line that starts with a tab. A story without paragraphs still gets its
// first line.
bool writeInterchange(ITSStream* stream, const std::vector<ExportedStory>& stories) {
    std::string bytes = kInterchangeHeader;
    for (const ExportedStory& story : stories) {
        bytes += interchangeLine("story\t", std::u16string(story.fileName.begin(), story.fileName.end()));
        for (const std::u16string& paragraph : story.paragraphs) bytes += interchangeLine("\t", paragraph);
    }
    // All bytes go out in one call, and a short write fails as much as a bad stream state.
    return stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())) == bytes.size() &&
           stream->GetState() == kStreamGood;
}

class StoryExporter final : public CExportProvider {
public:
    using CExportProvider::CExportProvider;

    // There is no return value, so failure is reported through the global error code: for no
    // stream, an unknown format, no stories or a failed write.
    void ExportToStream(ITSUnknown* stream, IDataBase* document, ITSUnknown* target, const TSString& formatName,
                        std::int32_t) override {
        const InterfacePtr<ITSStream> out(stream ? static_cast<ITSStream*>(stream->QueryInterface(kStreamIID))
                                                 : nullptr);
        const std::vector<ExportedStory> stories = exportedStories(document, target);
        const bool markup = formatName == formatOf(0);
        // The checks come before the writers, so nothing is written unless the stream, the format
        // and the stories are all there.
        const bool written = out && (markup || formatName == formatOf(1)) && !stories.empty() &&
                             (markup ? writeMarkup(out.get(), stories) : writeInterchange(out.get(), stories));
        if (!written) TSSetGlobalErrorCode(kFailure);
    }
    bool16 CanExportThisFormat(IDataBase* document, ITSUnknown* target, const TSString& formatName) const override {
        return index(formatName) >= 0 && !namedStories(document, target).empty();
    }
    // Formats are numbered 0 for markup and 1 for interchange. Another one would have to be added
    // to this count, formatOf, index, the extension and the export itself.
    std::int32_t CountFormats() const override { return 2; }
    TSString GetNthFormatName(std::int32_t index) const override {
        // The range is checked here because formatOf takes any number but 0 for interchange.
        return index == 0 || index == 1 ? formatOf(index) : TSString();
    }
    TSString GetExtension(const TSString& formatName) const override {
        const std::int32_t at = index(formatName);
        // An unknown format has an empty extension.
        if (at < 0) return TSString();
        return FileTypeRegistry::GetCurrentFileTypeExtension(at == 0 ? kScrivletMarkupFileType
                                                                     : kScrivletInterchangeFileType);
    }
    ScriptID GetFormatScriptID(const TSString&) const override { return kInvalidScriptID; }

private:
    static TSString formatOf(std::int32_t index) {
        return TSString(index == 0 ? Scrivlet::kScrivletMarkupFormatName : Scrivlet::kScrivletInterchangeFormatName);
    }
    // The reverse of formatOf, with -1 for a name that is neither format.
    static std::int32_t index(const TSString& formatName) {
        if (formatName == formatOf(0)) return 0;
        return formatName == formatOf(1) ? 1 : -1;
    }
};

}  // namespace

// The boss joins the export service's provider implementation with this exporter. Registration
// stops at the first step that fails.
bool registerStoryExporter() {
    return registerPart<StoryExporter>(kStoryExporterImpl) &&
           defineClass(kStoryExporterBoss,
                       {{kServiceProviderIID, kExportProviderServiceImpl}, {kExportProviderIID, kStoryExporterImpl}});
}

}  // namespace model

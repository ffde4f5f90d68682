#pragma once

#include "ModelState.h"
#include "hostdoc/Document.h"
#include "lintel/CTSUnknown.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ITSStream;

namespace model {

class IDocumentStore : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentStoreIID;

protected:
    ~IDocumentStore() = default;
};

// The content of a document, on its root. Every version the document went
// through and the host may go back to is kept unchanged; the persistent data is
// the number of the current one, so the host's undo, redo and rollback move
// between versions. Documents are never saved, so that number never leaves the
// process.
class DocumentStore final : public CTSUnknown<IDocumentStore> {
public:
    explicit DocumentStore(ITSUnknown* boss);

    const ModelState& state() const { return *versions_[current_].state; }
    // The current version to change. The host first keeps what it needs to undo;
    // a version it has kept is never changed again, so the change goes to a new
    // one. The commands of one sequence so share one version.
    ModelState& edit();
    void ReadWrite(ITSStream* stream, ImplementationID id);

    // A new document from its description: its name, file and preferences are
    // the first version, from before any command. While the document is built
    // the description stays, with the live UID of each described object made so far.
    void begin(hostdoc::Document description);
    const hostdoc::Document& description() const { return description_; }
    // An item of the description by its UID there; null for none.
    const hostdoc::Item* describedItem(std::uint32_t described) const;
    void noteBuilt(std::uint32_t described, UID made) { built_[described] = made; }
    // kInvalidUID when not built (or 0).
    UID built(std::uint32_t described) const;
    // The description as its text and file name: the host's drawing manager
    // reads it again to draw pages through its painter.
    void keepDescriptionText(std::string text, std::string fileName) {
        descriptionText_ = std::move(text);
        descriptionFile_ = std::move(fileName);
    }
    const std::string& descriptionText() const { return descriptionText_; }
    const std::string& descriptionFile() const { return descriptionFile_; }
    // The layers what the place cursor has loaded needs; not part of any version.
    const std::vector<UID>& placeCursorLayers() const { return placeCursorLayers_; }
    void setPlaceCursorLayers(std::vector<UID> layers) { placeCursorLayers_ = std::move(layers); }

    // Button states drawing switches; not part of any version.
    std::int32_t activeState(UID button, std::int32_t initial) const;
    void setActiveState(UID button, std::int32_t state) { activeStates_[button] = state; }

    // Not part of any version either: the file a document was opened from
    // (empty for a document built otherwise), and whether the user has it in
    // front of him. Built documents are; opened ones wait to be taken.
    const std::wstring& openedFrom() const { return openedFrom_; }
    bool listed() const { return listed_; }
    void setOpened(std::wstring file) {
        openedFrom_ = std::move(file);
        listed_ = false;
    }
    void setListed() { listed_ = true; }

    // The document's colour objects of the host's layer colours, which colour
    // drop-downs hand to commands: made when first asked for, and again when
    // an undo took the one made inside a command away. Their values never
    // change, so they are kept out of the versions.
    UID layerColor(std::int32_t index);
    // A colour object's value, a layer's own or one of those; null for none.
    const std::uint32_t* colorValue(UID color) const;

    // The folder of the document's story files (managed stories): made when
    // first asked for, removed with its files when the document goes; empty
    // when it cannot be made. Not part of any version.
    const std::wstring& storyFolder();
    // How often the links manager was asked to look at a resource again.
    std::int32_t resourceChecks() const { return resourceChecks_; }
    void noteResourceCheck() { ++resourceChecks_; }

private:
    struct Version {
        std::shared_ptr<ModelState> state;
        bool kept = false;  // the host holds its number, for undo or rollback
    };
    std::vector<Version> versions_;
    std::size_t current_ = 0;
    hostdoc::Document description_;
    std::vector<UID> placeCursorLayers_;
    std::string descriptionText_, descriptionFile_;
    std::map<std::uint32_t, const hostdoc::Item*> describedItems_;
    std::map<std::uint32_t, UID> built_;
    std::map<UID, std::int32_t> activeStates_;
    std::wstring openedFrom_;
    bool listed_ = true;
    std::map<std::int32_t, UID> layerColors_;
    std::map<UID, std::uint32_t> layerColorValues_;
    std::shared_ptr<class StoryFolder> storyFolder_;
    std::int32_t resourceChecks_ = 0;
};

}  // namespace model

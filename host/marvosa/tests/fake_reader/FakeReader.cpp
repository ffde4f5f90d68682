/*
 * Plays a scripted import, so that a host's driver meets both ordinary and awkward reader
 * behaviour. The script is chosen from a file beside the document, in CanRead and again in Read.
 * For the forest, Read builds all elements in advance, and each GetNextElement call then advances
 * a step counter that decides what is answered and which framework calls are made around it.
 * Elements belong to the reader until they are answered or taken by a parent; EndRead destroys
 * those still left. Read has to come before the pulls, since it resets the counter and fills the
 * pointers the steps use.
 */
#include "FakeReader.h"

#include "FakeElements.h"
#include "marvosa/MVErrorUtils.h"
#include "marvosa/MVReader.h"
#include "marvosa/ValueUtil.h"

#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace fake {
namespace {

enum class Script { Forest, ReadThrows, Endless, CannotRead, PullThrows };

Script scriptNamed(const std::string& word) {
    if (word == "read-throws") return Script::ReadThrows;
    if (word == "endless") return Script::Endless;
    if (word == "cannot-read") return Script::CannotRead;
    if (word == "pull-throws") return Script::PullThrows;
    // "forest" and any unknown word both end here, so a misspelt script name plays the forest
    // without complaint.
    return Script::Forest;
}

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
// "C:\in\a.q65" gives "a.q65".
std::string baseName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

// The document's path when the stream is a file stream with an ANSI reference; empty otherwise.
std::string documentPath(MVStream* stream) {
    // The cast also gives null for a null stream, so callers need no check of their own.
    auto* file = dynamic_cast<MVFileStreamReadRef*>(stream);
    return file ? file->GetSysFile().GrabCString() : "";
}

std::string describeInput(MVStream* stream) {
    if (auto* file = dynamic_cast<MVFileStreamReadRef*>(stream)) {
        const MVSysFileRef reference = file->GetSysFile();
        return reference.IsUnicode() ? "file stream, Unicode reference"
                                     : "file stream, ANSI reference " + baseName(reference.GrabCString());
    }
    if (!stream) return "no stream";
    // The size is found by seeking to the end, so the position is saved first and restored
    // afterwards; otherwise describing the stream would move it for whoever reads next.
    const uint32_t position = stream->Tell();
    stream->Seek(0, MVSeekFromEnd);
    const uint32_t size = stream->Tell();
    stream->Seek(static_cast<int32_t>(position), MVSeekFromStart);
    return std::string(dynamic_cast<MVMemStreamRead*>(stream) ? "memory stream, " : "stream, ") +
           std::to_string(size) + " bytes";
}

// Takes the element from its owner when the framework took it as a child.
void giveChild(Element& parent, std::unique_ptr<Element>& child) {
    // Releasing only after success keeps one owner at all times: a refused child stays in the
    // caller's pointer and is destroyed with it.
    if (parent.AddChild(child.get())) child.release();
}

class FakeReader : public MVReader {
public:
    FakeReader() { fBaseValue = 4; }

    uint16_t CanRead(MVStream* stream) override {
        // Remembered as well as answered, but Read works the script out again and does not rely on
        // this call having been made.
        script_ = scriptOf(stream);
        return script_ == Script::CannotRead ? 0 : 1;
    }

    void GetPreferences(MVPreferenceList* list) override {
        // The smart pointer holds the preference until it is handed to the list. Its value 1 is
        // what readFacts can later find at index 0.
        std::unique_ptr<MVBooleanPreference> preference(new MVBooleanPreference(1, 500));
        preference->SetCurrentValue(1);
        list->Add(preference.release());
    }

    void Read(MVStream* stream, MVPreferenceList* list) override {
        fStream = stream;
        ++reads_;
        script_ = scriptOf(stream);
        // Set before the script is considered, so this code and the warning occur in every Read,
        // including the one that throws.
        MVErrorUtils::MVSetGlobalErrorCode(10002, 0);
        AddWarning(7);
        if (script_ == Script::ReadThrows) {
            MVErrorUtils::MVSetGlobalErrorCode(10001, 0);
            // Thrown before step_ is reset or a forest is built; a pull made all the same answers
            // null.
            throw ReadError(7);
        }
        // Every Read starts the sequence from the beginning, so a second Read on the same reader
        // plays the whole document again.
        step_ = 0;
        // CannotRead gets this far only when the host reads despite CanRead's 0. The endless and
        // pull-throws scripts make their elements as they are pulled.
        if (script_ == Script::Forest || script_ == Script::CannotRead) buildForest(stream, list);
    }

    void EndRead() override {
        if (fStream) fStream->ReleaseStream();
        // Pointers whose elements were handed over are already empty, so only those the reader
        // still owns are destroyed.
        dropForest();
    }

    int32_t ReservedOperation() override { return 0; }

    Element* GetNextElement() override {
        switch (script_) {
        case Script::Endless:
            // Only the first pull opens a chunk, so the endless colours all follow at one depth.
            if (step_++ == 0) ElementUtil::BeginChunk();
            return new Color("Endless");
        case Script::PullThrows:
            if (step_++ > 0) throw std::logic_error("no second element");
            return new Color("First");
        case Script::ReadThrows:
            return nullptr;
        case Script::Forest:
        case Script::CannotRead:
            break;
        }
        return nextOfForest();
    }

    void GetFileTypes(Format** types, int16_t* count) override {
        // The array comes from the framework's memory service, not from new, and its two entries
        // must match the count answered below.
        void* block = MVMemoryHandler::GetMemoryService()->Allocate(2 * sizeof(Format));
        if (!block) throw std::bad_alloc();
        auto* formats = static_cast<Format*>(block);
        formats[0] = {0x46414B45, 0x54455354, {}};  // 'FAKE' 'TEST'
        MVStrlcpy(formats[0].ext, "fake", 11);
        formats[1] = {0x46414B32, 0x01020304, {}};  // 'FAK2' and a creator that is no text
        MVStrlcpy(formats[1].ext, "f\"2", 11);
        *types = formats;
        *count = 2;
    }

private:
    static Script scriptOf(MVStream* stream) {
        const std::string path = documentPath(stream);
        std::ifstream file(path + ".script");
        std::string word;
        // Without a usable path, as with a memory stream, the forest is played; so it is when the
        // script file is missing or empty. For "a.q65" the file looked for is "a.q65.script".
        if (path.empty() || !(file >> word)) return Script::Forest;
        return scriptNamed(word);
    }

    // Tells apart a null list, a list without a first preference, and a first preference that is
    // not Boolean. With the reader's own preference unchanged on the first Read, the text is
    // "reads 1, preference 0: 1".
    std::string readFacts(MVPreferenceList* list) const {
        std::string facts = "reads " + std::to_string(reads_) + ", ";
        MVPreference* first = list ? list->GetNthPreference(0) : nullptr;
        if (!first) return facts + (list ? "no preference 0" : "preferences: null list");
        std::unique_ptr<Value> value(first->GetCurrentValue());
        auto* flag = dynamic_cast<ValueBool16*>(value.get());
        return facts + "preference 0: " + (flag ? std::to_string(flag->GetValue()) : "not Boolean");
    }

    // Makes every element of the scripted document; each stays the reader's until answered.
    void buildForest(MVStream* stream, MVPreferenceList* list) {
        // Clears what an earlier Read left unanswered before the new elements are made.
        dropForest();
        {
            // Lives only to the end of this block: its identifier is real, but no element stands
            // behind it once the publication refers to it.
            const std::unique_ptr<Element> gone(new MVGColorList);
            references_.gone = gone->GetID();
        }
        outside_.reset(new ColumnPosition);
        references_.outside = outside_->GetID();

        colorList_.reset(new MVGColorList);
        std::unique_ptr<Element> black(new Color("Black"));
        // The pointer and identifier are taken before giveChild, which empties black when the list
        // accepts it.
        color_ = black.get();
        references_.color = black->GetID();
        // A colour with every special case at once: no name, black as its base colour, and a tint
        // getter that throws.
        std::unique_ptr<Element> tint(new Color(nullptr, references_.color, true));
        giveChild(*colorList_, black);
        giveChild(*colorList_, tint);

        fontList_.reset(new MVGFontList);
        std::unique_ptr<Element> font(new Font);
        references_.font = font->GetID();
        giveChild(*fontList_, font);

        const std::string path = documentPath(stream);
        const std::string picture = path.empty() ? "" : path + ".png";
        // Built after the other elements because it copies references_, so identifiers set later
        // would not reach it. For "a.q65" the picture is "a.q65.png", used only if that file
        // exists.
        publication_.reset(new Publication({describeInput(stream), readFacts(list)}, references_,
                                           WMVFileUtility::FileExists(picture.c_str()) ? picture : ""));
        std::unique_ptr<Element> preferences(new GeneralPreferences);
        giveChild(*publication_, preferences);

        masterPages_.reset(new MVGMasterPageList);
        late_.reset(new Color("Late"));
        // Carries the type number of a colour without being an MVGColor, so the type alone does
        // not tell which getters exist. The next element has a bare number for its type.
        plainColor_.reset(new Element(EL::Color));
        strange_.reset(new Element(999));
        adopted_.reset(new Color("Adopted"));
        deleted_.reset(new Color("Deleted"));
    }

    void dropForest() {
        for (auto* element : {&publication_, &colorList_, &fontList_, &masterPages_, &late_, &plainColor_,
                              &strange_, &adopted_, &deleted_}) {
            element->reset();
        }
    }

    // Hands the element over: from now on the framework owns it, and the reader only remembers it.
    template <typename Kept>
    static Element* handOver(std::unique_ptr<Element>& element, Kept*& remembered) {
        remembered = element.get();
        return element.release();
    }

    Element* nextOfForest() {
        // Two chunks are open after step 1, four after step 3 and two again after step 4.
        switch (step_++) {
        case 0:
            ElementUtil::BeginChunk();
            return publication_.release();
        case 1:
            ElementUtil::BeginChunk();
            return handOver(colorList_, colorListGiven_);
        case 2:
            MVErrorUtils::MVSetGlobalErrorCode(1, 1);
            return handOver(fontList_, fontListGiven_);
        case 3:
            // A depth that skips a level, and a colour added to a list the framework already has.
            ElementUtil::BeginChunk();
            ElementUtil::BeginChunk();
            // The list was already answered in step 1, so this child reaches it late.
            giveChild(*colorListGiven_, late_);
            return handOver(masterPages_, masterPagesGiven_);
        case 4:
            ElementUtil::EndChunk();
            ElementUtil::EndChunk();
            // The same list as in step 1, answered a second time.
            return colorListGiven_;
        case 5:
            // Black is already a child of the colour list and is now answered in its own right as
            // well.
            return color_;
        case 6: {
            masterPagesGiven_->AddChild(color_);
            int notFromTheService = 0;
            // The address of a local variable, which the memory service never allocated.
            MVMemoryHandler::GetMemoryService()->DeAllocate(&notFromTheService);
            fStream->Seek(0, 3);
            return plainColor_.release();
        }
        case 7:
            return strange_.release();
        case 8:
            return handOver(adopted_, adoptedGiven_);
        case 9:
            // The element was answered on its own in step 8 and gets a parent only now.
            fontListGiven_->AddChild(adoptedGiven_);
            ElementUtil::EndChunk();
            ElementUtil::EndChunk();
            // Two chunks are open at this point, so this third EndChunk has no BeginChunk to
            // match.
            ElementUtil::EndChunk();
            ElementUtil::BeginChunk();
            return handOver(deleted_, deletedGiven_);
        case 10:
            // Destroys the element answered in the step before, so the remembered pointer must not
            // be used after this.
            delete deletedGiven_;
            MVErrorUtils::MVSetGlobalErrorCode(10050, 0);
            return nullptr;
        default:
            // Further pulls keep answering null until the next Read resets the counter.
            return nullptr;
        }
    }

    Script script_ = Script::Forest;
    int reads_ = 0;
    uint32_t step_ = 0;
    References references_;
    std::unique_ptr<Element> outside_;  // never answered: kept until the reader goes
    std::unique_ptr<Element> publication_, colorList_, fontList_, masterPages_, late_, plainColor_, strange_,
        adopted_, deleted_;
    // Plain pointers that own nothing. color_ is set while the forest is built, the others when
    // their element is handed over, so a step may use one only after the step that fills it.
    Element* color_ = nullptr;
    Element* colorListGiven_ = nullptr;
    Element* fontListGiven_ = nullptr;
    Element* masterPagesGiven_ = nullptr;
    Element* adoptedGiven_ = nullptr;
    Element* deletedGiven_ = nullptr;
};

}  // namespace
}  // namespace fake

// With nothrow a failed allocation gives null, so no exception for it has to cross the C entry
// point.
MVReader* GetReader() { return new (std::nothrow) fake::FakeReader; }

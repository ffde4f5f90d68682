/*
 * Fills a property list from an XML property map by following the parser's element events. Text is
 * gathered between tags and gets its meaning at the closing tag, where the value is stored under
 * the latest key in the innermost open list. Values go straight into the caller's list, so a
 * document that fails part way leaves the earlier ones there. A parse that fails or throws gives
 * false.
 */
#include "testing/PropMapReader.h"

#include "canvas_core/TextConversion.h"
#include "canvas_core/proplist/PropList.h"
#include "canvas_core/xml/DocParserFactory.h"

#include <list>
#include <stdexcept>
#include <vector>

namespace adapters_testing {

using zelcore::proplist::PropList;
using zelcore::xml::AttributeMap;

namespace {

// Builds the list from the reader's events; a fault throws, which ends the parse.
class PropMapHandler : public zelcore::xml::AbstractParseHandler {
public:
    explicit PropMapHandler(PropList& top) : top_(top) {}

    void StartElement(const std::wstring& name, const AttributeMap& attributes) override {
        // Drops the white space between elements, which would otherwise become part of the next
        // key or value.
        text_.clear();
        // Elements inside array.type only describe the array; they must be neither stored as
        // values nor rejected as unknown.
        if (inArrayType_) return;
        if (name == L"prop.list") {
            // The outermost list is the caller's own. A nested one is stored under key_, so its
            // key must have closed before it opens.
            lists_.push_back(lists_.empty() ? &top_ : lists_.back()->GetOrAddPropList(key_));
        } else if (name == L"int") {
            // Attributes come only with the opening tag, so the kind is kept for setInt: type
            // "unsigned" and size "32" become "unsigned/32".
            intType_ = attribute(attributes, L"type") + L"/" + attribute(attributes, L"size");
        } else if (name == L"array") {
            inArray_ = true;
            strings_.clear();
        } else if (name == L"array.type") {
            inArrayType_ = true;
        } else if (!known(name)) {
            throw std::runtime_error("unknown element");
        }
    }

    // Appends, because a parser may deliver one run of text in several pieces.
    void Characters(const std::wstring& text) override { text_ += text; }

    void EndElement(const std::wstring& name) override {
        if (name == L"array.type") {
            inArrayType_ = false;
            return;
        }
        if (inArrayType_) return;
        if (name == L"prop.list") {
            lists_.pop_back();
        } else if (name == L"key") {
            // The key stays in force until another key closes, so a pair must give its key before
            // its value.
            key_ = zelcore::utf16_to_utf8(text_);
        } else if (name == L"array") {
            inArray_ = false;
            // The strings are stored together at the closing tag; an array without any passes on
            // an empty list.
            list().SetValue(key_, strings_);
        } else if (name == L"ustring") {
            if (inArray_)
                strings_.push_back(text_);
            else
                list().SetValue(key_, text_);
        } else if (inArray_ && name != L"array") {
            throw std::runtime_error("only arrays of UTF-16 strings are read");
        } else if (name == L"string") {
            list().SetValue(key_, zelcore::utf16_to_utf8(text_));
        } else if (name == L"true" || name == L"false") {
            list().SetValue(key_, name == L"true");
        } else if (name == L"float") {
            // std::stof, like the other conversions here, throws for text that is not a number or
            // is out of range.
            list().SetValue(key_, std::stof(text_));
        } else if (name == L"double") {
            list().SetValue(key_, std::stod(text_));
        } else if (name == L"int") {
            setInt();
        }
    }

private:
    static std::wstring attribute(const AttributeMap& attributes, const wchar_t* name) {
        auto found = attributes.find(name);
        return found == attributes.end() ? std::wstring() : found->second;
    }
    // Covers the elements that need nothing done at the opening tag; those StartElement acts on
    // are not repeated here.
    static bool known(const std::wstring& name) {
        for (const wchar_t* n : {L"prop.map", L"prop.pair", L"key", L"ustring", L"string", L"true", L"false",
                                 L"float", L"double"})
            if (name == n) return true;
        return false;
    }
    PropList& list() {
        // Reached by a value that closes before the first prop.list opens or after the last one
        // closes.
        if (lists_.empty()) throw std::runtime_error("a value outside every list");
        return *lists_.back();
    }
    // The C++ type passed on follows the declared kind, so "unsigned/16" is handed over as
    // unsigned short. A pair not named here, such as "signed/16", throws.
    void setInt() {
        if (intType_ == L"unsigned/32")
            list().SetValue(key_, static_cast<unsigned long>(std::stoul(text_)));
        else if (intType_ == L"signed/32")
            list().SetValue(key_, std::stol(text_));
        else if (intType_ == L"unsigned/16")
            list().SetValue(key_, static_cast<unsigned short>(std::stoul(text_)));
        else if (intType_ == L"signed/64")
            list().SetValue(key_, std::stoll(text_));
        else if (intType_ == L"unsigned/64")
            list().SetValue(key_, std::stoull(text_));
        else
            throw std::runtime_error("unknown integer kind");
    }

    PropList& top_;
    // The open lists, outermost first; the last one receives values.
    std::vector<PropList*> lists_;
    std::string key_;
    std::wstring text_, intType_;
    bool inArray_ = false, inArrayType_ = false;
    std::list<std::wstring> strings_;
};

}  // namespace

bool ReadPropMapDocument(const std::string& document, PropList& list) {
    // A factory of its own: the process's installed one belongs to its owner.
    zelcore::xml::MSXMLParserFactory factory;
    std::unique_ptr<zelcore::xml::AbstractDocParser> parser = factory.CreateParser(std::make_unique<PropMapHandler>(list));
    // Without a parser nothing has been read, and the list is still as the caller passed it.
    if (!parser) return false;
    try {
        return parser->ParseMemory(document) == zelcore::xml::kParseSucceeded;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace adapters_testing

// XML scopes and the output context over the host's XML writer: elements
// close innermost first, modes come back, an early end leaves the document
// well formed (xmllint judges what is written to a file).
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/StreamUtil.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "vividoc_yrf/TextFlowNode.h"
#include "vividoc_yrf/XMLContext.h"
#include "vividoc_yrf/XMLElementScope.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vividoc;

// Shortens the wide literals that the tests pass as names, attributes and text.
TSString text(const wchar_t* units) { return TSString(units); }

// Tests get a host session, a temporary folder and one current output file. fileWriter sets path_,
// which written and expectWellFormed then read, so it has to be called before them.
class XMLOutputTest : public ::testing::Test {
protected:
    // Runs after the test body's local writers and contexts are gone, and before the members are
    // destroyed. Any text returned by Stop fails the test.
    ~XMLOutputTest() override { EXPECT_EQ(session_.Stop(), ""); }

    // A writer (counted) over a new file; the file's own stream reference is the writer's.
    InterfacePtr<IXMLOutStream> fileWriter(const std::wstring& name) {
        path_ = folder_ / name;
        BVFile file;
        file.SetTString(path_.c_str());
        const InterfacePtr<ITSStream> stream(StreamUtil::CreateFileStreamWrite(file));
        EXPECT_TRUE(stream);
        const InterfacePtr<IXMLUtils> utils(static_cast<IXMLUtils*>(UtilsBoss::QueryUtils(kXMLUtilsIID)));
        EXPECT_TRUE(utils);
        // EXPECT_TRUE records a failure but does not leave the function, so null pointers are
        // turned away here. The caller then sees an empty writer and stops at its own ASSERT_TRUE.
        if (!stream || !utils) return {};
        return InterfacePtr<IXMLOutStream>(utils->CreateXMLOutStream(stream.get(), kXMLEncodingUTF8, 1));
    }
    std::string written() const { return testing_support::readFileBytes(path_); }
    void expectWellFormed() const {
        const auto check = testing_support::runHostTool("xmllint --noout " + testing_support::hostPath(path_));
        EXPECT_EQ(check.exitCode, 0) << check.output << written();
    }
    static std::string body(const std::string& document) {
        // Skips the XML declaration: "?>" and the line break are three characters, hence end + 3.
        // A document without one is returned whole.
        const auto end = document.find("?>\n");
        return end == std::string::npos ? document : document.substr(end + 3);
    }

    // The plug-in list is empty, as these tests need only the host itself.
    harness::HostSession session_{{}};
    testing_support::TempDir folder_;
    std::filesystem::path path_;
};

using XMLScopes = XMLOutputTest;

TEST_F(XMLScopes, NestedScopesCloseInReverseAndPutTheModeBack) {
    auto writer = fileWriter(L"scopes.xml");
    ASSERT_TRUE(writer);
    // With before false, the mode goes false, true in outer, false in inner, then back through
    // true to false. With before true each step is the opposite, so every scope really changes the
    // mode and has something to restore.
    for (const bool before : {false, true}) {
        writer->SetMode(before ? kTrue : kFalse);
        {
            const XMLAttributeList attributes = {{text(L"name"), text(L"a&b")}};
            const NamedXMLElementScope outer(writer.get(), text(L"outer"), attributes, true, 1, !before);
            EXPECT_EQ(writer->GetMode() != kFalse, !before);
            const XMLElementScope inner(writer.get(), text(L"inner"), false, 1, before);
            EXPECT_EQ(writer->GetMode() != kFalse, before);
            EXPECT_EQ(outer.GetName(), text(L"outer"));
            EXPECT_EQ(writer->GetOpenElementCount(), 2);
        }
        // inner was built last and is destroyed first, so its element closes inside outer's.
        EXPECT_EQ(writer->GetOpenElementCount(), 0);
        EXPECT_EQ(writer->GetMode() != kFalse, before);
    }
}

TEST_F(XMLScopes, AScopeOverNoWriterDoesNothing) {
    const NamedXMLElementScope scope(nullptr, text(L"nothing"), true, 1, true);
    EXPECT_EQ(scope.GetName(), text(L"nothing"));
}

// A host value that a writer changes and a scope puts back.
struct HostValue {
    std::intptr_t value = 7;
    std::int16_t flag = -1;
    int references = 1;
    void SetValue(std::intptr_t newValue, std::int16_t newFlag) {
        value = newValue;
        flag = newFlag;
    }
    void Release() { --references; }
};

TEST_F(XMLScopes, ScopedValueRestorePutsTheValueBackAndReleasesItsTarget) {
    HostValue target;
    {
        ScopedValueRestore<HostValue> restore;
        // The value is saved while it is still 7, before the change to 99 below.
        restore.savedValue = target.value;
        restore.target = &target;
        // This is the reference the scope gives back: the count goes from 1 to 2 here and returns
        // to 1 at the block's end.
        ++target.references;
        target.value = 99;
    }
    EXPECT_EQ(target.value, 7);
    // The flag started at -1, so 0 shows that the value was put back through SetValue, with 0 as
    // its second argument.
    EXPECT_EQ(target.flag, 0);
    EXPECT_EQ(target.references, 1);
    { const ScopedValueRestore<HostValue> empty; }  // without a target: nothing to put back
}

using XMLContexts = XMLOutputTest;

TEST_F(XMLContexts, DestroyingAContextClosesWhatIsOpenAndFinishesTheStreams) {
    auto writer = fileWriter(L"context.xml");
    ASSERT_TRUE(writer);
    {
        GraphicsSmartPtr<XMLContext> context(new XMLContext(writer.get()));
        // Once the test lets go, the end of the context below finishes the file, so it can be read
        // right after the block.
        writer = {};  // the context holds the writer now
        ASSERT_TRUE(context->GetXMLStream());
        ASSERT_TRUE(context->GetStream());
        context->PopElement();  // nothing open: nothing happens
        context->PushElement(text(L"DOMDocument"), {{text(L"xmlns"), text(L"urn:x")}}, true, true);
        context->PushElement(text(L"characters"), {}, false, true);
        context->WriteCharacters(text(L"1 < 2 & \"quoted\""), false, false, false);
        // Both elements are left open on purpose: the context's end has to close characters first
        // and DOMDocument second.
        EXPECT_EQ(context->GetOpenElementCount(), 2u);
    }
    // DOMDocument was pushed with true as its third argument and gets line breaks around its
    // child. characters was pushed with false, so no whitespace is added to its text.
    EXPECT_EQ(body(written()),
              "<DOMDocument xmlns=\"urn:x\">\n  <characters>1 &lt; 2 &amp; &quot;quoted&quot;</characters>\n"
              "</DOMDocument>");
    expectWellFormed();
}

TEST_F(XMLContexts, WritesEmptyElementsAndCharactersWithTheirModes) {
    auto writer = fileWriter(L"characters.xml");
    ASSERT_TRUE(writer);
    GraphicsSmartPtr<XMLContext> context(new XMLContext(writer.get()));
    context->PushElement(text(L"root"), {}, false, false);
    context->WriteEmptyElement(text(L"plain"), {});
    context->WriteEmptyElement(text(L"Matrix"), {{text(L"a"), text(L"1")}, {text(L"d"), text(L"2")}});
    // Starting from false, a write that asks for true makes a restored mode distinguishable from
    // one left changed.
    writer->SetMode(kFalse);
    context->WriteCharacters(text(L"kept mode"), true, false, true);
    EXPECT_FALSE(writer->GetMode());  // the first option puts the mode back
    context->WriteCharacters(text(L"changed mode"), false, false, true);
    EXPECT_TRUE(writer->GetMode());   // without it, the given mode stays
    context->PopElement();
    EXPECT_FALSE(writer->GetMode());  // the scope's end restores the mode it found
    // Both the writer reference and the context are dropped before the file is read, so that the
    // output is complete.
    writer = {};
    context = {};
    EXPECT_EQ(body(written()), "<root><plain/><Matrix a=\"1\" d=\"2\"/>\nkept modechanged mode\n</root>");
    expectWellFormed();
}

TEST_F(XMLContexts, AContextOverAnObjectWithoutAWriterWritesNothing) {
    BVFile file;
    const auto path = folder_ / L"plain.bin";
    file.SetTString(path.c_str());
    const InterfacePtr<ITSStream> stream(StreamUtil::CreateFileStreamWrite(file));
    ASSERT_TRUE(stream);
    // A plain stream stands where a writer is expected, so the context finds no writer in it.
    GraphicsSmartPtr<XMLContext> context(new XMLContext(stream.get()));
    EXPECT_FALSE(context->GetXMLStream());
    EXPECT_FALSE(context->GetStream());
    context->PushElement(text(L"lost"), {}, true, true);
    context->WriteCharacters(text(L"lost"), false, false, false);
    // The push above was not counted, so there is no element left to close at the end.
    EXPECT_EQ(context->GetOpenElementCount(), 0u);
}

// Writes a tree as the YRF document writer does: text nodes as characters,
// self-closing nodes as empty elements, the rest pushed around their children.
void writeTree(XMLContext& context, const ITextFlowNode* node) {
    // The loop walks the siblings and the recursion goes down one level, so the nesting of calls
    // follows the depth of the tree. An element without children passes null and the loop ends at
    // once.
    for (; node; node = node->GetNextSibling()) {
        if (node->GetType() == kTextNode) {
            context.WriteCharacters(node->GetText(), false, false, false);
        } else if (node->IsSelfClosing()) {
            context.WriteEmptyElement(node->GetElementName(), node->GetAttributes());
        } else {
            // characters is pushed with false because whitespace added inside it would become part
            // of the text.
            context.PushElement(node->GetElementName(), node->GetAttributes(), node->GetType() != kCharacters,
                                true);
            writeTree(context, node->GetFirstChild());
            context.PopElement();
        }
    }
}

TEST_F(XMLContexts, AStaticTextTreeIsWrittenWellFormed) {
    auto writer = fileWriter(L"tree.xml");
    ASSERT_TRUE(writer);
    {
        GraphicsSmartPtr<XMLContext> context(new XMLContext(writer.get()));
        writer = {};
        const auto root = NewTextFlowNode(kDOMStaticText, {{text(L"width"), text(L"10")}}, false);
        // AddChild returns the new child, so chained calls go one level deeper each time: run is
        // the DOMTextRun inside textRuns. The raw pointers are used only while root is held.
        ITextFlowNode* run = root->AddChild(kTextRuns, {}, false)->AddChild(kDOMTextRun, {}, false);
        run->AddChild(kCharacters, {}, false)->AddChild(kTextNode, {}, false)->SetText(text(L"A <b> & \x00FC"));
        run->AddChild(kTextAttrs, {}, false)->AddChild(kDOMTextAttrs, {{text(L"size"), text(L"12")}}, true);
        root->AddChild(kMatrixProperty, {}, false)->AddChild(kMatrix, {{text(L"tx"), text(L"5")}}, true);
        // The context ends with this block, which finishes the file before xmllint reads it.
        writeTree(*context, root.get());
    }
    expectWellFormed();
    const std::string document = written();
    // The character \x00FC becomes the two bytes C3 BC in UTF-8, and the markup characters in the
    // text are escaped.
    EXPECT_NE(document.find("<characters>A &lt;b&gt; &amp; \xC3\xBC</characters>"), std::string::npos) << document;
    EXPECT_NE(document.find("<DOMTextAttrs size=\"12\"/>"), std::string::npos) << document;
}

}  // namespace

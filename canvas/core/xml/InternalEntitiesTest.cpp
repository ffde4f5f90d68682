#include "canvas_core/xml/InternalEntities.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using zelcore::xml::expand_internal_entities;

const std::string kSubset = "<?xml version=\"1.0\"?>\n<!DOCTYPE t [\n<!ENTITY a \"1\">\n<!ENTITY b 'x&a;y'>\n"
                            "<!-- <!ENTITY c \"no\"> -->\n<!ENTITY % p \"param\">\n<!ENTITY e SYSTEM \"e.txt\">\n"
                            "<!ENTITY q \"]>\">\n<!ATTLIST k v CDATA \"&a;\">\n]>";

TEST(InternalEntities, ReferencesAfterTheDeclarationAreExpanded) {
    const struct {
        const char* body;
        const char* expanded;
    } cases[] = {
        {"<k v=\"&a;\"/>", "<k v=\"1\"/>"},
        {"<t>&b;&a;</t>", "<t>x1y1</t>"},
        {"<t>&q;</t>", "<t>]></t>"},
        {"<t>&amp;&lt;&#65;&c;&e;&p;& a;&a</t>", "<t>&amp;&lt;&#65;&c;&e;&p;& a;&a</t>"},
        {"<t><!-- &a; --><![CDATA[&a;]]><?pi &a;?>&a;</t>", "<t><!-- &a; --><![CDATA[&a;]]><?pi &a;?>1</t>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(expand_internal_entities(kSubset + c.body), kSubset + c.expanded);
    }
}

TEST(InternalEntities, DocumentsWithoutEntitiesComeBackUnchanged) {
    for (const std::string document :
         {"<a>&x;</a>", "<!DOCTYPE a SYSTEM \"a.dtd\"><a>&x;</a>", "<!DOCTYPE a [<!ELEMENT a ANY>]><a>&x;</a>", ""})
        EXPECT_EQ(expand_internal_entities(document), document);
}

// Entity `leaf` holds `text`; each of the levels above, e1 up, holds ten
// references to the one below; the document refers to the top once.
std::string tenfoldLevels(const std::string& text, int levels, const std::string& leaf = "e0") {
    std::string document = "<!DOCTYPE b [<!ENTITY " + leaf + " \"" + text + "\">";
    std::string below = leaf;
    for (int level = 1; level <= levels; ++level) {
        const std::string name = "e" + std::to_string(level);
        document += "<!ENTITY " + name + " \"";
        for (int i = 0; i < 10; ++i) document += "&" + below + ";";
        document += "\">";
        below = name;
    }
    return document + "]><b>&" + below + ";</b>";
}

// Entities e0 to e<length - 1>, each naming the next, the last holding "end".
std::string chainOf(int length) {
    std::string document = "<!DOCTYPE c [";
    for (int i = 0; i + 1 < length; ++i)
        document += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i + 1) + ";\">";
    return document + "<!ENTITY e" + std::to_string(length - 1) + " \"end\">]><c>&e0;</c>";
}

// The message the expansion is refused with, or "" when it is not.
std::string refusal(const std::string& document) {
    try {
        expand_internal_entities(document);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(InternalEntities, LoopsUnendedDeclarationsAndBombsAreRefused) {
    const std::string bomb = tenfoldLevels("laughs laughs", 11);
    for (const std::string& document :
         {std::string("<!DOCTYPE a [<!ENTITY s \"&t;\"><!ENTITY t \"&s;\">]><a>&s;</a>"),
          std::string("<!DOCTYPE a [<!ENTITY s \"1\">"), std::string("<!DOCTYPE a [<!ENTITY s \"1>]><a/>"),
          std::string("<!DOCTYPE a [<!ENTITY s \"1\">]"), bomb}) {
        SCOPED_TRACE(document.substr(0, 60));
        EXPECT_THROW(expand_internal_entities(document), std::runtime_error);
    }
}

// Entities that expand to nothing cost no output, and a long chain of them no
// more than one reference each: the references expanded and the nesting are
// bounded as well, and refused as a bomb is, at once and without a deep stack.
// So are the characters read: an empty entity with a long name, reached
// through five levels of ten references, stays within the references allowed
// but has its name read at each of them.
TEST(InternalEntities, EmptyExpansionsAndLongChainsAreRefusedAsBombs) {
    const std::string bomb = refusal(tenfoldLevels("laughs laughs", 11));
    ASSERT_NE(bomb, "");
    for (const std::string& document : {tenfoldLevels("", 11), chainOf(100000), chainOf(41),
                                        tenfoldLevels("", 5, std::string(1000, 'n'))}) {
        SCOPED_TRACE(document.substr(0, 60));
        EXPECT_EQ(refusal(document), bomb);
    }
    // Nesting as deep as the limit, and as many references as the document
    // itself holds, still expand.
    const std::string deepest = chainOf(40);
    EXPECT_EQ(expand_internal_entities(deepest), deepest.substr(0, deepest.rfind("<c>")) + "<c>end</c>");
    std::string references;
    for (int i = 0; i < 150000; ++i) references += "&a;";
    const std::string many = "<!DOCTYPE m [<!ENTITY a \"\">]><m>" + references + "</m>";
    EXPECT_EQ(expand_internal_entities(many), "<!DOCTYPE m [<!ENTITY a \"\">]><m></m>");
    // What may be read grows with the document: 2 MB of references to one
    // long name read more than 1 MiB, yet no more than a few times the document.
    const std::string name(100, 'n');
    const std::string subset = "<!DOCTYPE m [<!ENTITY " + name + " \"1\">]>";
    std::string longNames;
    for (int i = 0; i < 20000; ++i) longNames += "&" + name + ";";
    EXPECT_EQ(expand_internal_entities(subset + "<m>" + longNames + "</m>"),
              subset + "<m>" + std::string(20000, '1') + "</m>");
}

}  // namespace

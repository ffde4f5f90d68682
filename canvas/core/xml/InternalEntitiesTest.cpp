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

TEST(InternalEntities, LoopsUnendedDeclarationsAndBombsAreRefused) {
    std::string bomb = "<!DOCTYPE b [<!ENTITY e0 \"laughs laughs\">";
    for (int level = 1; level < 12; ++level) {
        bomb += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) bomb += "&e" + std::to_string(level - 1) + ";";
        bomb += "\">";
    }
    bomb += "]><b>&e11;</b>";
    for (const std::string document : {std::string("<!DOCTYPE a [<!ENTITY s \"&t;\"><!ENTITY t \"&s;\">]><a>&s;</a>"),
                                       std::string("<!DOCTYPE a [<!ENTITY s \"1\">"),
                                       std::string("<!DOCTYPE a [<!ENTITY s \"1>]><a/>"),
                                       std::string("<!DOCTYPE a [<!ENTITY s \"1\">]"), bomb}) {
        SCOPED_TRACE(document.substr(0, 60));
        EXPECT_THROW(expand_internal_entities(document), std::runtime_error);
    }
}

}  // namespace

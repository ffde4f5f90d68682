/*
 * Checks the class table against itself and against the catalogue the host uses. The table is
 * included three times under different macros: as plain rows, as one sample struct per class, and
 * as a list of makers for those structs. The first two tests prove the rows well formed, the third
 * compares them with the catalogue, and the last calls the catalogued getters on real objects.
 */
#include "marvosa/MVG.h"
#include "marvosa/host/MVGCatalog.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#pragma push_macro("GetObject")
#undef GetObject

namespace {

// Class and ListClass rows open a run of Getter rows closed by End. A List row stands alone, with
// neither getters nor End.
enum class RowKind { Class, ListClass, List, Getter, End };

struct Row {
    RowKind kind;
    const char* name;  // the class
    uint32_t number;   // element type or slot
    const char* getter;
};

// The table as written, row by row.
const Row kRows[] = {
#define MVG_CLASS(name, type) {RowKind::Class, #name, type, nullptr},
#define MVG_LIST_CLASS(name, type) {RowKind::ListClass, #name, type, nullptr},
#define MVG_LIST(name, type) {RowKind::List, #name, type, nullptr},
#define MVG_GET(name, slot, getter) {RowKind::Getter, #name, slot, #getter},
#define MVG_END(name) {RowKind::End, #name, 0, nullptr},
#include "marvosa/MVGClasses.inc"
};

bool opensClass(const Row& row) { return row.kind == RowKind::Class || row.kind == RowKind::ListClass; }
bool declaresClass(const Row& row) { return opensClass(row) || row.kind == RowKind::List; }

TEST(ClassTable, ElementTypesAreUniqueAndLeaveTheIdentifierMarksFree) {
    std::map<uint32_t, std::string> owners;
    for (const Row& row : kRows) {
        if (!declaresClass(row)) continue;
        // emplace does not overwrite, so on a clash owner is the row that took the number first,
        // and the message can name both.
        const auto [owner, added] = owners.emplace(row.number, row.name);
        EXPECT_TRUE(added) << row.name << " and " << owner->second << " share type " << row.number;
    }
    // 44 marks composite fonts in the font-name map and 254 an empty identifier.
    EXPECT_EQ(owners.count(44), 0u);
    EXPECT_EQ(owners.count(254), 0u);
    // at throws when the number is missing, so these lines also fail if the row is gone.
    EXPECT_EQ(owners.at(0), "AdjustLayoutPreferences");
    EXPECT_EQ(owners.at(32), "CompositeFont");
}

// Walks the rows as a small state machine: open is the class whose End has not yet come, or null
// between classes.
TEST(ClassTable, GettersBelongToTheOpenClassWithRisingSlotsAndUniqueNames) {
    const Row* open = nullptr;
    uint32_t lastSlot = 0;
    std::set<std::string> names;
    for (const Row& row : kRows) {
        switch (row.kind) {
        case RowKind::Class:
        case RowKind::ListClass:
            // The message is evaluated only on failure, when open is not null, so reading its name
            // is sound.
            EXPECT_EQ(open, nullptr) << row.name << " opens inside " << open->name;
            open = &row;
            // Starting from 0 means a first slot must be at least 1, and lets End read 0 as "no
            // getter seen". Slots 1, 4, 9 pass; 4, 4 fails.
            lastSlot = 0;
            names.clear();
            break;
        case RowKind::List:
            EXPECT_EQ(open, nullptr) << "list " << row.name << " inside " << open->name;
            break;
        case RowKind::Getter:
            // An ASSERT rather than an EXPECT, because the next line dereferences open.
            ASSERT_NE(open, nullptr) << row.getter << " outside a class";
            EXPECT_STREQ(row.name, open->name) << row.getter;
            EXPECT_GT(row.number, lastSlot) << row.name << "::" << row.getter;
            EXPECT_TRUE(names.insert(row.getter).second) << row.name << "::" << row.getter << " twice";
            lastSlot = row.number;
            break;
        case RowKind::End:
            ASSERT_NE(open, nullptr) << "end of " << row.name << " without a class";
            EXPECT_STREQ(row.name, open->name);
            EXPECT_GT(lastSlot, 0u) << row.name << " has no getter";
            open = nullptr;
            break;
        }
    }
    EXPECT_EQ(open, nullptr);
}

TEST(ClassTable, TheCatalogueHoldsEveryClassWithItsGettersInSlotOrder) {
    std::vector<const Row*> classes;
    for (const Row& row : kRows) {
        if (declaresClass(row)) classes.push_back(&row);
    }
    const auto catalog = mvhost::mvgCatalog();
    // Equal sizes, together with finding each row's class below, rule out extra catalogue entries,
    // given that type numbers are unique.
    ASSERT_EQ(catalog.size(), classes.size());
    for (const Row* row : classes) {
        const mvhost::MVGClassInfo* info = mvhost::findMVGClass(row->number);
        ASSERT_NE(info, nullptr) << row->name;
        EXPECT_STREQ(info->name, row->name);
        // Both List and ListClass rows count as lists.
        EXPECT_EQ(info->isList, row->kind != RowKind::Class) << row->name;
        std::vector<std::pair<uint32_t, std::string>> expected;
        // Relies on getters directly following their class row and on End stopping the walk. For a
        // List row opensClass is tested first, so the row after it is not read and the expected
        // list stays empty.
        for (const Row* getter = row + 1; opensClass(*row) && getter->kind == RowKind::Getter; ++getter) {
            expected.emplace_back(getter->number, getter->getter);
        }
        std::vector<std::pair<uint32_t, std::string>> catalogued;
        for (const auto& getter : info->getters) catalogued.emplace_back(getter.slot, getter.name);
        // Comparing whole vectors checks the order as well as the slots and names.
        EXPECT_EQ(catalogued, expected) << row->name;
    }
    EXPECT_EQ(mvhost::findMVGClass(44), nullptr);
}

// One element per class, made the way a reader makes its own.
#define MVG_CLASS(name, type)                                                                                \
    struct Sample##name : MVG##name, Element {                                                               \
        Sample##name() : Element(kElementType) {}                                                            \
    };
// List classes are elements already, so their samples need no second base and no type number.
#define MVG_LIST(name, type)                                                                                 \
    struct Sample##name : MVG##name {};
#define MVG_LIST_CLASS(name, type) MVG_LIST(name, type)
#define MVG_GET(name, slot, getter)
#define MVG_END(name)
#include "marvosa/MVGClasses.inc"

// Pairs a class name with its maker. The maker returns Element*, so the conversion from the sample
// type happens where that type is still known.
struct Sample {
    const char* name;
    Element* (*make)();
};

const Sample kSamples[] = {
#define MVG_CLASS(name, type) {#name, []() -> Element* { return new Sample##name; }},
#define MVG_LIST(name, type) MVG_CLASS(name, type)
#define MVG_LIST_CLASS(name, type) MVG_CLASS(name, type)
#define MVG_GET(name, slot, getter)
#define MVG_END(name)
#include "marvosa/MVGClasses.inc"
};

TEST(ClassTable, TheCatalogueReachesEveryClassBehindAnElementAndItsDefaults) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.name);
        std::unique_ptr<Element> element(sample.make());
        const mvhost::MVGClassInfo* info = mvhost::findMVGClass(element->GetElementType());
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->name, sample.name);
        // Getters must be given this pointer and not the element's: Element is the second base of
        // a plain sample, so the two addresses can differ, and a void pointer cannot be adjusted
        // later.
        void* object = info->cast(element.get());
        ASSERT_NE(object, nullptr);
        for (const auto& getter : info->getters) {
            // Cleared before each call, or a mark left by the previous getter would let this one
            // pass.
            mvhost::ClearDefaultMark();
            // The samples override no getter, so the default must run: it answers null and sets
            // the mark.
            EXPECT_EQ(getter.call(object), nullptr) << getter.name;
            EXPECT_TRUE(mvhost::DefaultMarkSet()) << getter.name;
        }
        // A plain element of the same type is not an object of the class.
        Element plain(element->GetElementType());
        // Shows that cast goes by the object's real class and not by its type number.
        EXPECT_EQ(info->cast(&plain), nullptr);
    }
}

}  // namespace

#pragma pop_macro("GetObject")

// The host interfaces the plug-in binds beside Vantry's: each static table
// binds against the host's rows, is absent while one of them is missing, and
// the colour engine's table stays bound once it was.
#include "vividoc/PlugInTables.h"

#include "PlugInClientTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vividoc;
using vividoc_testing::PlugInClientTest;

// An empty type that only carries a list of row types, so that the list can be passed as a
// function argument and its members deduced again.
template <typename... Rows>
struct RowLists {};

using StaticTables =
    RowLists<KIVProgressRows, ROVNewColorProfileRows, ROVColorProfileRows, ROVFlatteningPortRows,
             ROVNewGStatePortRows, ROVNewEPSClientRows, GPLineUtilsRows, kivclient::KIVStreamFactoryRows,
             kivclient::ROVNewColorSpaceRows, kivclient::ROVColorSpaceRows, kivclient::ROVNewImageRows,
             kivclient::ROVImageRows, kivclient::ROVOPIRows, kivclient::ROVNewPaintRows,
             kivclient::ROVPaintRows, kivclient::ROVNewDictionaryRows, kivclient::ROVNewPathRows,
             kivclient::ROVPathRows, kivclient::ROVSharedBezierPathRows, kivclient::ROVNewRasterPortRows,
             kivclient::FZBaseRows, kivclient::FZFontDictRows, kivclient::FZEncodingRows,
             kivclient::FZTranslatorRows, kivclient::FZNewTextRows, kivclient::FZNewTextListRows,
             kivclient::POSNumberRows, kivclient::DIZUzovadRows, kivclient::RAZOzedoRows,
             kivclient::RIZAzodRows>;

// Goes through every row of one table, since a table that is returned might still hold an empty
// address. The ASSERT on the pointer leaves the function before a null table could be read.
template <typename Rows>
void expectBound() {
    SCOPED_TRACE(Rows::kName);
    HostTable<Rows>* table = GetHostTable<Rows>();
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < Rows::kRowCount; ++i) EXPECT_NE(table->address(i), nullptr) << i;
}

// Binding runs from the last row to the first: both ends are left out in turn.
template <typename Rows>
void expectAbsentWithoutARow() {
    // A table of five rows is tried without row 0 and then without row 4. With a single row both
    // numbers are 0 and the same case runs twice.
    for (const int leftOut : {0, Rows::kRowCount - 1}) {
        const char* fullName = Rows::kRows[leftOut].fullName;
        SCOPED_TRACE(std::string(Rows::kName) + " without " + fullName);
        KIVHost_Test_RemoveRow(Rows::kName, fullName);
        // Without moving the counter the getter could go on answering the table it bound before
        // the row was taken away. The same step is needed after the row is put back.
        KIVHost_Test_BumpUnregisterCount();
        EXPECT_EQ(GetHostTable<Rows>(), nullptr);
        // The second call checks that a failed attempt does not leave a partly filled table behind
        // that then passes for a bound one.
        EXPECT_EQ(GetHostTable<Rows>(), nullptr) << "tried again and still absent";
        KIVHost_Test_RestoreRow(Rows::kName, fullName);
        KIVHost_Test_BumpUnregisterCount();
        EXPECT_NE(GetHostTable<Rows>(), nullptr) << "bound again once the row is back";
    }
}

// Calls the check once for each type, in the order of the list. The type is named explicitly
// because the check has no parameter to deduce it from, and the word template is needed because
// the type of check is itself a template parameter.
template <typename... Rows>
void forEach(RowLists<Rows...>, auto&& check) {
    (check.template operator()<Rows>(), ...);
}

using PlugInTables = PlugInClientTest;

TEST_F(PlugInTables, EveryStaticTableBindsAgainstTheHostsRows) {
    start();
    forEach(StaticTables{}, []<typename Rows>() { expectBound<Rows>(); });
}

TEST_F(PlugInTables, ATableIsAbsentWhileOneOfItsRowsIsMissing) {
    start();
    forEach(RowLists<KIVProgressRows, ROVFlatteningPortRows, ROVNewGStatePortRows, GPLineUtilsRows,
                     ROVColorProfileRows>{},
            []<typename Rows>() { expectAbsentWithoutARow<Rows>(); });
}

// The one test here that does not call start, so the getters run with the host present but the
// client not yet bound to it.
TEST_F(PlugInTables, NoTableBindsBeforeTheClientStarts) {
    EXPECT_EQ(GetKIVProgressInterface(), nullptr);
    EXPECT_EQ(GetROVNewGStatePortInterface(), nullptr);
}

TEST_F(PlugInTables, TheColourEngineTableStaysBoundAcrossTheHostsUnregistering) {
    start();
    // Has to be bound while all rows are present; the rest of the test is about keeping this
    // pointer.
    HostTable<WURRows>* bound = GetWURInterface2();
    ASSERT_NE(bound, nullptr);
    KIVHost_Test_RemoveRow(WURRows::kName, WURRows::kRows[WURRows::ExtractGamma].fullName);
    KIVHost_Test_BumpUnregisterCount();
    // This getter notices the moved counter, tries to bind again and fails on the missing row. The
    // next line shows that the other getter still answers the earlier table.
    EXPECT_EQ(GetHostTable<WURRows>(), nullptr) << "the plain getter sees the missing row";
    EXPECT_EQ(GetWURInterface2(), bound);
    // The address taken at the first binding stays in the table although the host no longer lists
    // the row.
    EXPECT_NE(bound->address(WURRows::ExtractGamma), nullptr);
}

TEST_F(PlugInTables, TheGuardAnswersItsValueOnlyWhileTheTableIsBound) {
    start();
    int value = 0;
    // The guard hands back the pointer it was given, so any address will do and the value behind
    // it plays no part.
    EXPECT_EQ(IfBound<kivclient::FZNewTextRows>(&value), &value);
    KIVHost_Test_RemoveRow(kivclient::FZNewTextRows::kName, kivclient::FZNewTextRows::kRows[0].fullName);
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_EQ(IfBound<kivclient::FZNewTextRows>(&value), nullptr);
}

}  // namespace

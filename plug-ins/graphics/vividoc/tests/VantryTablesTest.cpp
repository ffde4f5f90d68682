// The plug-in's six tables of Vantry's procedures: bound by Vantry's names,
// absent as a whole while one row is missing, and bound again once Vantry
// has stopped and started.
#include "vividoc/VantryTables.h"

#include "PlugInClientTesting.h"
#include "VantryRegistration.h"
#include "VividocSession.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace {

// Vantry's start and stop, from the library beside the test program.
struct VantryLibrary {
    // Loading the DLL here and freeing it in the destructor keeps the procedures taken from it
    // callable for as long as this object lives.
    VantryLibrary() : module(LoadLibraryW(L"Vantry.dll")) {}
    ~VantryLibrary() { FreeLibrary(module); }
    template <typename Procedure>
    Procedure exported(int ordinal) const {
        // MAKEINTRESOURCEA packs the ordinal into the name argument, so the procedure is looked up
        // by number. The caller's Procedure type must match the real signature, since the cast
        // through void* checks nothing.
        return reinterpret_cast<Procedure>(
            reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
    }
    HMODULE module;
};

using namespace vividoc;
using vividoc_testing::registerRows;
using vividoc_testing::rowMarks;

template <typename Rows>
void expectBoundToTheRegisteredRows() {
    SCOPED_TRACE(Rows::kName);
    // With no arguments, registerRows gives row i the address &rowMarks[i]. The loop below
    // therefore proves that slot i holds row i, and a table with two rows swapped would fail.
    ASSERT_TRUE(registerRows<Rows>());
    VantryTable<Rows>* table = GetVantryTable<Rows>();
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < Rows::kRowCount; ++i) EXPECT_EQ(table->address(i), &rowMarks[i]) << i;
    vividoc_testing::withdraw(Rows::kName);
}

// Binding runs from the last row to the first: both ends are left out in turn.
template <typename Rows>
void expectAbsentWithoutARow() {
    // For a list of n rows this leaves out row 0 and then row n - 1, so binding fails once at its
    // last step and once at its first.
    for (const int leftOut : {0, Rows::kRowCount - 1}) {
        SCOPED_TRACE(std::string(Rows::kName) + " without " + Rows::kRows[leftOut].fullName);
        KIVHost_Test_BumpUnregisterCount();
        ASSERT_TRUE(registerRows<Rows>(Rows::kRows[leftOut].fullName));
        // The second use asks again after a failed binding: the answer must still be null, not a
        // half-filled table.
        for (int use = 0; use < 2; ++use) {
            // The address 1 is neither null nor a table, so the null check passes only if the call
            // returned and its result was assigned.
            VantryTable<Rows>* table = reinterpret_cast<VantryTable<Rows>*>(1);
            EXPECT_NO_THROW(table = GetVantryTable<Rows>());
            EXPECT_EQ(table, nullptr);
        }
        vividoc_testing::withdraw(Rows::kName);
    }
}

using VantryTables = vividoc_testing::PlugInClientTest;

TEST_F(VantryTables, BindAgainstRowsRegisteredUnderVantrysNames) {
    start();
    expectBoundToTheRegisteredRows<ROVSWFNewPortRows>();
    expectBoundToTheRegisteredRows<VantryAnimationRows>();
    expectBoundToTheRegisteredRows<VantryFrameRows>();
    expectBoundToTheRegisteredRows<VantryMovieClipRows>();
    expectBoundToTheRegisteredRows<VantryObjectRows>();
    expectBoundToTheRegisteredRows<VantryButtonRows>();
}

TEST_F(VantryTables, AreAbsentAsAWholeWhileOneRowIsMissing) {
    start();
    expectAbsentWithoutARow<ROVSWFNewPortRows>();
    expectAbsentWithoutARow<VantryAnimationRows>();
    expectAbsentWithoutARow<VantryFrameRows>();
    expectAbsentWithoutARow<VantryMovieClipRows>();
    expectAbsentWithoutARow<VantryObjectRows>();
    expectAbsentWithoutARow<VantryButtonRows>();
}

TEST_F(VantryTables, WithoutExportToYRFTheAnimationTableIsAbsent) {
    start();
    ASSERT_TRUE(registerRows<VantryAnimationRows>("VantryAnimationExportToYRF"));
    EXPECT_EQ(GetVantryAnimationInterface(), nullptr);
    // Asked twice so that a failed first attempt is shown not to change the second answer.
    EXPECT_EQ(GetVantryAnimationInterface(), nullptr);
    vividoc_testing::withdraw("VantryAnimationInterface");
}

TEST_F(VantryTables, BindAgainAfterVantryStopsAndStarts) {
    // Lives to the end of the test body, past the last VantryTerminate call.
    const VantryLibrary vantry;
    ASSERT_NE(vantry.module, nullptr);
    const auto VantryInitialize = vantry.exported<KIVInt32(KIV_CALL*)(KIVAcquireProc)>(3);
    const auto VantryTerminate = vantry.exported<void(KIV_CALL*)()>(4);
    start();
    ASSERT_EQ(VantryInitialize(acquire()), 1);
    auto* bound = GetROVSWFNewPortInterface();
    ASSERT_NE(bound, nullptr);
    // The expected address comes from the binding host under the same two names, so the table is
    // compared with what Vantry really registered.
    EXPECT_EQ(bound->address(ROVSWFNewPortRows::NewPort),
              vividoc_testing::acquireFromBindingHost("ROVSWFNewPortInterface", "ROVVantryNewPortProc"));

    VantryTerminate();
    // The table is asked for again instead of reusing bound, which was obtained before the stop.
    EXPECT_EQ(GetROVSWFNewPortInterface(), nullptr) << "Vantry withdrew its interfaces";

    ASSERT_EQ(VantryInitialize(acquire()), 1);
    EXPECT_NE(GetROVSWFNewPortInterface(), nullptr);
    VantryTerminate();

    // The model's interfaces, as the test registers them, the same way.
    ASSERT_TRUE(registerRows<VantryAnimationRows>());
    EXPECT_NE(GetVantryAnimationInterface(), nullptr);
    vividoc_testing::withdraw("VantryAnimationInterface");
    EXPECT_EQ(GetVantryAnimationInterface(), nullptr);
    ASSERT_TRUE(registerRows<VantryAnimationRows>());
    EXPECT_NE(GetVantryAnimationInterface(), nullptr);
    vividoc_testing::withdraw("VantryAnimationInterface");
}

}  // namespace

/*
 * These tests build strings, arrays, dictionaries and numbers in the host and check that the
 * handles over them find, copy, compare and downcast correctly. Failures arrive as two exception
 * types, which raisedText turns into one comparable string. Ownership is checked through reference
 * counts and the host's balances, so extra handles or a different order of steps would change the
 * expected numbers. Several tests withdraw an interface row and bump the host's unregister
 * counter, which makes tables that are already bound look their rows up again. The rest cover use
 * from several threads, string atoms and host memory.
 */
#include "kivhandles/ObjectModel.h"

#include "HandleTesting.h"
#include "kiv/kiv_rov.h"
#include "kiv/kiv_zud.h"
#include "kivhandles/HostOperations.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace KIV_T_MT;
using kiv_testing::referenceCount;

using ObjectModelTest = handle_testing::StartedClientTest;

// The text an action raises as CKIVError or ZUROdevizozo, or "" when it raises nothing.
template <typename Action>
std::string raisedText(Action action) {
    // The prefix names the type caught, so a comparison fixes both the kind of exception and its
    // text. An exception of any other type is not caught here and fails the test.
    try {
        action();
    } catch (const ZUROdevizozo& error) {
        return std::string("ZUROdevizozo: ") + error.what();
    } catch (const CKIVError& error) {
        return std::string("CKIVError: ") + error.what();
    }
    return "";
}

TEST_F(ObjectModelTest, StringsArraysAndDictionariesHoldTheirObjects) {
    CRIZAzod dictionary;
    CRAZOzedo names;
    EXPECT_TRUE(names.Append(CDIZUzovad("first")));
    EXPECT_TRUE(names.Append(CDIZUzovad("second")));
    const KIVStringAtom key("Names");
    EXPECT_TRUE(dictionary.Put(key.atom(), names));
    const CRAZOzedo found = dictionary.GetArray("Names");
    EXPECT_EQ(found.Count(), 2);
    // The second argument is the quiet flag. With false, an element of the wrong kind would raise
    // instead of giving an empty string handle.
    EXPECT_STREQ(CDIZUzovad(found.GetAt(1), false).c_str(), "second");
    EXPECT_EQ(referenceCount(names.get()), 3) << "this handle, the dictionary and the found one";
    // Equality goes by content: the clone is a separate array and still compares equal, while a
    // new empty array does not.
    EXPECT_TRUE(found.IsEqual(names.Clone()));
    EXPECT_FALSE(found.IsEqual(CRAZOzedo()));
}

// The host's object rows as the class tables bind them.
template <typename Rows, typename Rows::Slot Slot>
kiv::ProcAt<Rows, Slot> zud() {
    // The slot is a template argument, so the result has that row's exact procedure type and the
    // compiler checks the calls made through it.
    return hostTable<Rows>.get()->template proc<Slot>();
}

TEST_F(ObjectModelTest, NumbersAndDeepPathsOfTheHostsObjects) {
    using kivclient::POSNumberRows;
    using kivclient::RAZOzedoRows;
    using kivclient::RIZAzodRows;
    const auto numberValue = zud<POSNumberRows, POSNumberRows::Get>();
    const auto isNumber = zud<POSNumberRows, POSNumberRows::IsPOSNumber>();
    const auto arrayRemove = zud<RAZOzedoRows, RAZOzedoRows::Remove>();
    const auto dictionaryRemove = zud<RIZAzodRows, RIZAzodRows::Remove>();
    const CVOREdivir seven(zud<POSNumberRows, POSNumberRows::NewPOSNumber>()(7.5));
    EXPECT_EQ(numberValue(seven.get()), 7.5);
    EXPECT_TRUE(isNumber(seven.get()));
    CRIZAzod inner;
    const KIVStringAtom b("b");
    inner.Put(b.atom(), seven);
    CRAZOzedo list;
    list.Append(inner);
    CRIZAzod outer;
    const KIVStringAtom a("a");
    outer.Put(a.atom(), list);
    const auto deepGet = zud<RIZAzodRows, RIZAzodRows::DeepGet>();
    // A path is followed one segment at a time, as a key in a dictionary and as an index in an
    // array. "a/0/b" goes from outer to list, to its element 0, to inner's "b". The misses are an
    // index past the end, a name used on an array, a key that only inner has, and a step into a
    // number; each answers null and raises nothing.
    const struct {
        const char* path;
        KIVContainer found;
    } paths[] = {{"a/0/b", seven.get()}, {"a/0", inner.get()}, {"a", list.get()},   {"a/1/b", nullptr},
                 {"a/x", nullptr},       {"b", nullptr},       {"a/0/b/c", nullptr}};
    for (const auto& [path, found] : paths) EXPECT_EQ(deepGet(outer.get(), path), found) << path;

    const CVOREdivir copy = outer.Clone();
    EXPECT_TRUE(copy.IsEqual(outer));
    // One reference is this handle's and one is inner's. Had the clone reused the number, the
    // count would be 3.
    EXPECT_EQ(kiv_testing::referenceCount(seven.get()), 2) << "the clone copies, it does not share";
    const auto setAt = zud<RAZOzedoRows, RAZOzedoRows::SetAt>();
    // SetAt only replaces. Index 0 exists, so inner gives way to the number, whose count rises to
    // 3. Index 1 equals the length, so the second call answers 0 and changes nothing.
    EXPECT_EQ(setAt(list.get(), 0, seven.get()), 1);
    EXPECT_EQ(kiv_testing::referenceCount(inner.get()), 1) << "the replaced element is released";
    EXPECT_EQ(setAt(list.get(), 1, seven.get()), 0);
    EXPECT_FALSE(copy.IsEqual(outer));
    // Removing the element takes the number's count from 3 back to 2, the value expected at the
    // end of the test.
    EXPECT_EQ(arrayRemove(list.get(), 0), 1);
    EXPECT_EQ(list.Count(), 0);
    // The first call finds the key and answers 1; the second finds nothing and answers 0, so
    // removing an absent key is no error.
    EXPECT_EQ(dictionaryRemove(outer.get(), a.atom()), 1);
    EXPECT_EQ(dictionaryRemove(outer.get(), a.atom()), 0);
    EXPECT_EQ(kiv_testing::referenceCount(seven.get()), 2) << "this handle and the inner dictionary";
}

TEST_F(ObjectModelTest, DowncastsCheckTheKind) {
    const CVOREdivir text = CDIZUzovad("text");
    const CVOREdivir array = CRAZOzedo();
    const CVOREdivir empty;
    // The rows refer to the handles above instead of copying them, which keeps the later reference
    // count of text at 1. The lambdas capture nothing, so they fit a plain function pointer. An
    // empty source is no failed cast: it gives an empty handle even when not quiet.
    const struct {
        const char* what;
        std::string (*cast)(const CVOREdivir&, bool);
        const CVOREdivir& source;
        std::string raised;
    } cases[] = {
        {"string as array",
         [](const CVOREdivir& o, bool q) { return raisedText([&] { CRAZOzedo a(o, q); }); }, text,
         "ZUROdevizozo: downcast from CVOREdivir to CRAZOzedo failed"},
        {"array as dictionary",
         [](const CVOREdivir& o, bool q) { return raisedText([&] { CRIZAzod d(o, q); }); }, array,
         "ZUROdevizozo: downcast from CVOREdivir to CRIZAzod failed"},
        {"array as string",
         [](const CVOREdivir& o, bool q) { return raisedText([&] { CDIZUzovad s(o, q); }); }, array,
         "ZUROdevizozo: downcast from CVOREdivir to CDIZUzovad failed"},
        {"empty as string",
         [](const CVOREdivir& o, bool q) { return raisedText([&] { CDIZUzovad s(o, q); }); }, empty, ""},
    };
    // Each cast runs twice, and the quiet flag must silence exactly the failure that the first run
    // raised.
    for (const auto& c : cases) {
        EXPECT_EQ(c.cast(c.source, false), c.raised) << c.what;
        EXPECT_EQ(c.cast(c.source, true), "") << c.what << ", quiet";
    }
    EXPECT_FALSE(CRAZOzedo(text, true)) << "a quiet failed downcast is an empty handle";
    EXPECT_FALSE(CDIZUzovad(empty, true));
    EXPECT_EQ(referenceCount(text.get()), 1) << "no failed downcast keeps a reference";
    EXPECT_TRUE(CRAZOzedo(array, false));
}

TEST_F(ObjectModelTest, ADowncastWithoutItsClassTableFailsAsTheWrongKind) {
    // The array is made while its table is still whole. After the removal, the bump forces a
    // rebind that cannot succeed, so the cast fails although the object really is an array.
    const CVOREdivir array = CRAZOzedo();
    KIVHost_Test_RemoveRow("RAZOzedoInterface", "RAZOzedoRemoveProc");
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_EQ(raisedText([&] { CRAZOzedo cast(array, false); }),
              "ZUROdevizozo: downcast from CVOREdivir to CRAZOzedo failed");
    EXPECT_FALSE(CRAZOzedo(array, true));
    EXPECT_EQ(kiv_testing::referenceCount(array.get()), 1);
}

TEST_F(ObjectModelTest, MissingElementsAndKeysRaiseUnlessQuiet) {
    CRAZOzedo array;
    array.Append(CDIZUzovad("only"));
    // With one element, 1 is the first index past the end and -1 lies below the range; both take
    // the same failure path.
    EXPECT_EQ(raisedText([&] { array.GetAt(1); }), "ZUROdevizozo: CRAZOzedo::GetAt subscript failed");
    EXPECT_EQ(raisedText([&] { array.GetAt(-1); }), "ZUROdevizozo: CRAZOzedo::GetAt subscript failed");
    const CRIZAzod dictionary;
    const KIVStringAtom key("Missing");
    EXPECT_EQ(raisedText([&] { dictionary.Get(key.atom(), false); }), "ZUROdevizozo: CRIZAzod::Get failed");
    EXPECT_FALSE(dictionary.Get(key.atom(), true));
    EXPECT_FALSE(dictionary.GetArray(key.atom(), true));
    // The message is that of Get: the lookup fails before there is an object whose kind could be
    // checked.
    EXPECT_EQ(raisedText([&] { dictionary.GetArray("Missing"); }), "ZUROdevizozo: CRIZAzod::Get failed");
}

TEST_F(ObjectModelTest, ContainersThatAreNoObjectsRaiseInvalidContainer) {
    // This is a live container of another kind, so its refusal differs from that of null, and the
    // count of 1 afterwards shows that the attempt kept nothing.
    const KIVContainerRef colorSpace = KIVContainerRef::adopt(NewROVBaseColorSpace(kROVFamilyGray, false));
    EXPECT_EQ(raisedText([] { CVOREdivir none(nullptr); }), "CKIVError: invalid container");
    EXPECT_EQ(raisedText([&] { CVOREdivir object(colorSpace.get()); }), "CKIVError: invalid container");
    EXPECT_EQ(referenceCount(colorSpace.get()), 1);

    const CDIZUzovad text("refused");
    // The host now refuses further references to this string. A copy cannot share it without one,
    // so it raises, and the quiet cast raises as well: quiet covers a wrong kind, not a reference
    // that could not be taken.
    KIVHost_Test_FailAddRef(text.get());
    EXPECT_EQ(raisedText([&] { CVOREdivir copy(text); }), "CKIVError: invalid container");
    EXPECT_EQ(raisedText([&] { CDIZUzovad cast(text, true); }), "CKIVError: invalid container");
    EXPECT_EQ(referenceCount(text.get()), 1);
}

TEST_F(ObjectModelTest, ObjectRowsTheHostCannotBindLeaveNoHandle) {
    KIVHost_Test_RemoveRow("VOREdivirInterface", "VOREdivirIsEqualProc");
    // Read before the attempt, so equality afterwards proves that the string created by the
    // constructor was destroyed again when its handle was refused.
    const int before = kivhost_testing::hostBalances().containers;
    EXPECT_EQ(raisedText([] { CDIZUzovad text("no rows"); }), "CKIVError: invalid container");
    EXPECT_EQ(kivhost_testing::hostBalances().containers, before)
        << "the new object went with the refused handle";
    // Restoring the row is not enough, because a table that failed to fill is not tried again
    // until the counter moves.
    KIVHost_Test_RestoreRow("VOREdivirInterface", "VOREdivirIsEqualProc");
    KIVHost_Test_BumpUnregisterCount();
    const CDIZUzovad text("rows again");
    EXPECT_EQ(kivhost_testing::hostBalances().containers, before + 1);
}

TEST_F(ObjectModelTest, ClassTablesRebindAfterTheHostRegistersAgain) {
    EXPECT_TRUE(CRAZOzedo());
    // The first array has bound the table, so making another one must not acquire any row again.
    const int acquired = KIVHost_Test_AcquireCount("RAZOzedoInterface");
    EXPECT_TRUE(CRAZOzedo());
    EXPECT_EQ(KIVHost_Test_AcquireCount("RAZOzedoInterface"), acquired);

    // The host withdraws the array interface and registers the same rows again.
    using Rows = kivclient::RAZOzedoRows;
    // The procedures are saved while the interface is still registered; once it is withdrawn they
    // could not be looked up for the new registration.
    void* procedures[Rows::kRowCount];
    for (int row = 0; row < Rows::kRowCount; ++row)
        procedures[row] = acquire()(Rows::kName, Rows::kRows[row].shortName, Rows::kRows[row].fullName);
    auto unregister =
        reinterpret_cast<KIVUnregisterInterface>(acquire()("KIV", "", "KIVUnregisterInterface"));
    unregister(Rows::kName);
    EXPECT_THROW(BindRAZOzedoInterface(), CKIVError) << "after start a missing table raises";
    auto registerProc =
        reinterpret_cast<KIVRegisterProcAddress>(acquire()("KIV", "", "KIVRegisterProcAddress"));
    for (int row = 0; row < Rows::kRowCount; ++row)
        registerProc(Rows::kName, Rows::kRows[row].shortName, Rows::kRows[row].fullName, procedures[row]);
    // The earlier failure does not stick: as soon as the rows are registered again the table
    // binds, and arrays work as before.
    EXPECT_NE(BindRAZOzedoInterface(), nullptr);
    EXPECT_EQ(CRAZOzedo().Count(), 0);
}

TEST_F(ObjectModelTest, CopiesAssignmentsAndDestructionKeepCountsExact) {
    const CDIZUzovad text("counted");
    KIVContainer object = text.get();
    EXPECT_EQ(referenceCount(object), 1);
    {
        CVOREdivir copy = text;
        EXPECT_EQ(referenceCount(object), 2);
        CVOREdivir assigned = CRAZOzedo();
        const KIVContainer array = assigned.get();
        // Assignment swaps one reference for another. The array loses its only one and is
        // destroyed, while the string now has three holders: text, copy and assigned.
        assigned = copy;
        EXPECT_EQ(referenceCount(object), 3);
        EXPECT_EQ(kivhost_testing::hostBalances().containers, 1) << "the array went with its last reference";
        (void)array;
        // Self-assignment must end with the same count; releasing without a matching new reference
        // would leave it at 2.
        assigned = assigned;
        EXPECT_EQ(referenceCount(object), 3);
    }
    EXPECT_EQ(referenceCount(object), 1);
}

// The class tables rebind while other threads use them: each thread must
// always see a whole table.
TEST_F(ObjectModelTest, ThreadsShareTheClassTablesWhileTheyRebind) {
    // Both flags are atomic because several threads use them at once: the workers all add to
    // failures, and the bumper polls done while this thread sets it.
    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> workers;
    const int kUses = testing_support::testDepth(300, 3000);
    for (int worker = 0; worker < 4; ++worker) {
        workers.emplace_back([&] {
            for (int i = 0; i < kUses; ++i) {
                try {
                    CRAZOzedo array;
                    array.Append(CDIZUzovad("item"));
                    // Wrapping the literal in std::string makes this a comparison of characters,
                    // not of pointers. The temporary handle lives until the end of the condition,
                    // so its text is still valid when read.
                    if (CDIZUzovad(array.GetAt(0), false).c_str() != std::string("item")) ++failures;
                } catch (...) {
                    // An exception that left a thread function would end the whole process, so it
                    // is counted as a failure instead.
                    ++failures;
                }
            }
        });
    }
    std::thread bumper([&] {
        while (!done) KIVHost_Test_BumpUnregisterCount();
    });
    // The order matters. The bumper runs until done is set, so joining it first would wait
    // forever, and setting done before the workers finish would leave their last rounds without
    // any rebinding.
    for (std::thread& worker : workers) worker.join();
    done = true;
    bumper.join();
    EXPECT_EQ(failures, 0);
}

TEST_F(ObjectModelTest, AtomHoldersCopyWithAReferenceOfTheirOwn) {
    // Counts are taken relative to this value because the host may already hold atom references.
    // The three holders below, first, copy and other, make it before + 3.
    const KIVInt32 before = kivhost_testing::hostBalances().atomReferences;
    KIVStringAtom first("first");
    {
        KIVStringAtom copy = first;
        EXPECT_EQ(copy.atom(), first.atom());
        // Holders of one atom answer the same character pointer, so the text belongs to the atom
        // and is not copied for each holder.
        EXPECT_EQ(copy.c_str(), first.c_str());
        KIVStringAtom other("other");
        EXPECT_EQ(kivhost_testing::hostBalances().atomReferences, before + 3);
        // The assignment drops the reference to "other" and adds one to "first", so the total
        // stays at three.
        other = first;
        EXPECT_STREQ(other.c_str(), "first");
        EXPECT_EQ(kivhost_testing::hostBalances().atomReferences, before + 3) << "the other atom was dropped";
        other = other;
        EXPECT_EQ(kivhost_testing::hostBalances().atomReferences, before + 3);
    }
    // Copy and other have left the scope and given back their references; only first still has
    // one.
    EXPECT_EQ(kivhost_testing::hostBalances().atomReferences, before + 1);
}

TEST_F(ObjectModelTest, HostMemoryComesAndGoesThroughTheHost) {
    void* block = KIVMemAlloc(64);
    // Method-table nodes also come from host memory, so this exact count holds only while no
    // handle has been made in the test.
    EXPECT_EQ(kivhost_testing::hostBalances().memoryBlocks, 1);
    KIVMemFree(block);
    // The next allocation fails, and the caller sees std::bad_alloc instead of a null pointer it
    // would have to check.
    KIVHost_Test_FailNth(KIVHostFailAlloc, 1);
    EXPECT_THROW(KIVMemAlloc(8), std::bad_alloc);
}

}  // namespace

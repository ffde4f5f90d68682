// The validation pass with validators the tests register: the order tables
// and dependents are visited in, the cuts validators ask for, and what the
// context shows them.
#include "testing/RecoveryTesting.h"
#include "tsrecovery/TSValidationContext.h"
#include "tsrecovery/TSValidatorRegistry.h"
#include "tsrecovery/TableClassTraits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

namespace {

using recovery_testing::MemoryTSReader;
using recovery_testing::recordOf;
using recovery_testing::recover;
using recovery_testing::ScriptedValidator;
using recovery_testing::tableOf;

using Registrations = std::vector<std::unique_ptr<TSValidatorRegistration>>;

// Registers, for each class, a validator made by `configure` while the result lives.
Registrations registerEach(std::initializer_list<uint8_t> classes,
                           std::function<void(uint8_t, ScriptedValidator&)> configure) {
    // Each factory keeps its own copy of `configure`, which runs again for every validator
    // created. Whatever `configure` captures by reference must therefore outlive the returned
    // registrations.
    Registrations made;
    for (uint8_t tableClass : classes)
        made.push_back(std::make_unique<TSValidatorRegistration>(tableClass, [tableClass, configure] {
            auto validator = std::make_unique<ScriptedValidator>();
            configure(tableClass, *validator);
            return validator;
        }));
    return made;
}

// A table's TID is its position in the list given to the reader, so the log shows visits by class
// order and, within a class, by TID. Classes 11, 12, 28 and 50 have no table here, yet their
// validators must still hear of each class 26 record.
TEST(ValidationPass, VisitsTablesInValidationOrderAndTellsDependentsInTheirOrder) {
    std::vector<std::string> seen;
    const auto registrations =
        registerEach({5, 11, 12, 24, 26, 28, 49, 50}, [&](uint8_t tableClass, auto& v) {
            // The class is captured by value because the parameter is gone by the time the pass
            // calls this.
            v.validate = [&seen, tableClass](TID tid, RIX rix, uint8_t*, bool&) {
                seen.push_back("class " + std::to_string(tableClass) + " tid " + std::to_string(tid) +
                               " rix " + std::to_string(rix));
                // Zero accepts the record.
                return 0;
            };
            v.parentValidated = [&seen, tableClass](uint8_t parent, TID tid, RIX rix, const uint8_t*, bool) {
                seen.push_back(std::to_string(parent) + " -> " + std::to_string(tableClass) + " tid " +
                               std::to_string(tid) + " rix " + std::to_string(rix));
            };
        });
    // Stories, pages, the publication, layers and another story table, in
    // the wrong order on purpose, and a class without a validator.
    recover(new MemoryTSReader({tableOf(26, 40, 2), tableOf(5, 472, 1), tableOf(24, 2474, 1),
                                tableOf(49, 46, 1), tableOf(27, 24, 3), tableOf(26, 40, 1)}));
    // Class 26 has TIDs 0 and 5: both records of TID 0 come first, and the four dependents are
    // told after each record rather than after the table.
    const std::vector<std::string> expected = {
        "class 24 tid 2 rix 0", "class 49 tid 3 rix 0", "class 5 tid 1 rix 0",  "class 26 tid 0 rix 0",
        "26 -> 28 tid 0 rix 0", "26 -> 12 tid 0 rix 0", "26 -> 50 tid 0 rix 0", "26 -> 11 tid 0 rix 0",
        "class 26 tid 0 rix 1", "26 -> 28 tid 0 rix 1", "26 -> 12 tid 0 rix 1", "26 -> 50 tid 0 rix 1",
        "26 -> 11 tid 0 rix 1", "class 26 tid 5 rix 0", "26 -> 28 tid 5 rix 0", "26 -> 12 tid 5 rix 0",
        "26 -> 50 tid 5 rix 0", "26 -> 11 tid 5 rix 0",
    };
    // Comparing the whole log also proves that TID 4, of class 27, which has no validator, caused
    // no call.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(validation_order.front(), 24);
    EXPECT_EQ(validation_order[1], 49);
}

// Record 3 of eight is the turning point. A nonzero verdict of either sign drops it and keeps
// records 0 to 2, while a stop keeps it as the last, which makes four.
TEST(ValidationPass, ARejectedRecordOrAStopCutsTheTable) {
    struct Case {
        const char* what;
        int verdict;  // of record 3
        bool stop;    // after record 3
        uint32_t kept;
    };
    const Case cases[] = {
        {"a rejected record", 1, false, 3},
        {"a negative verdict", -1, false, 3},
        {"a stop after the record", 0, true, 4},
        {"neither", 0, false, 8},
    };
    for (const auto& [what, verdict, stop, kept] : cases) {
        int asked = 0;
        // Registered anew in each round: the previous round's registration has ended by then, else
        // class 21 would still be taken and its lambda would count into a dead `asked`.
        const auto registrations = registerEach({21}, [&](uint8_t, auto& v) {
            // The verdict is copied by an init capture because C++17 lambdas cannot capture a
            // structured binding directly.
            v.validate = [&, verdict = verdict](TID, RIX rix, uint8_t*, bool&) {
                ++asked;
                return rix == 3 ? verdict : 0;
            };
            v.stopAfter = [stop = stop](TID, RIX rix) { return stop && rix == 3; };
        });
        auto recovery = recover(new MemoryTSReader({tableOf(21, 210, 8)}));
        TableInfo info;
        ASSERT_EQ(recovery->GetTableInfo(0, info), kReaderOK);
        EXPECT_EQ(info.count, kept) << what;
        // A rejected record was still shown to the validator, so 3 kept means 4 asked. A stop
        // gives 4 and 4, and an uncut table 8 and 8.
        EXPECT_EQ(asked, static_cast<int>(std::min(kept + (verdict != 0), 8u))) << what;
    }
}

TEST(ValidationPass, ChangedRecordsArePatchedAndOthersAreNot) {
    const auto registrations = registerEach({21}, [](uint8_t, auto& v) {
        v.validate = [](TID, RIX rix, uint8_t* record, bool& changed) {
            // Odd records return with `changed` untouched, so the pass has nothing to store for
            // them.
            if (rix % 2) return 0;
            record[0] = 'X';
            changed = true;
            return 0;
        };
    });
    auto* inner = new MemoryTSReader({tableOf(21, 210, 4)});
    auto recovery = recover(inner);
    std::vector<uint8_t> record(210);
    for (RIX rix = 0; rix < 4; ++rix) {
        ASSERT_EQ(recovery->ReadRecordByRIX(0, rix, record.data()), kReaderOK);
        // Records are filled with their RIX plus one: 0 and 2 now begin with X, while 1 and 3
        // still begin with 2 and 4.
        EXPECT_EQ(record[0], rix % 2 ? rix + 1 : 'X') << rix;
        EXPECT_EQ(record[1], rix + 1) << rix;
    }
    // Records 0 and 2 each have a range of their own.
    EXPECT_EQ(recovery->store().patches().at(0).size(), 2u);
}

TEST(ValidationPass, TheContextHoldsThePublicationCopyAndTheFirstLayerRIDDuringThePass) {
    // Read before the pass starts; the check after it covers the other end.
    bool outside = TSValidationContext::current() != nullptr;
    std::vector<uint8_t> publication;
    RID layerRID = 0;
    TSRecoveryReader* contextReader = nullptr;
    const auto registrations = registerEach({24, 49, 26}, [&](uint8_t tableClass, auto& v) {
        // Class 49 gets a validator with no script, so the layer RID seen below cannot have come
        // from the test's own callbacks.
        if (tableClass == 24)
            v.validate = [](TID, RIX, uint8_t* record, bool& changed) {
                record[0] = 0x5A;
                changed = true;
                return 0;
            };
        if (tableClass != 26) return;
        // Class 26 comes after 24 and 49 in the validation order, so both the publication and the
        // layer RID are already in the context here.
        v.validate = [&](TID, RIX, uint8_t*, bool&) {
            TSValidationContext* context = TSValidationContext::current();
            // A fatal gtest assertion cannot be used in a lambda that returns a value; returning
            // early leaves the captured variables empty, and the checks after the pass then fail.
            if (!context) return 0;
            if (auto copy = context->publication()) publication.assign(copy->begin(), copy->end());
            layerRID = context->firstLayerRID();
            contextReader = &context->reader();
            return 0;
        };
    });
    MemoryTSReader::Table layers = tableOf(49, 46, 2);
    // Only the first of the two layers gets this RID, so taking the last one instead would show.
    layers.records[0] = recordOf(46, 0x49, 0x4C4C4C4C);
    auto recovery = recover(new MemoryTSReader({tableOf(24, 2474, 1), layers, tableOf(26, 40, 1)}));
    auto expected = recordOf(2474, 1, 1);
    expected[0] = 0x5A;
    EXPECT_EQ(publication, expected) << "the validated publication, repairs included";
    EXPECT_EQ(layerRID, 0x4C4C4C4Cu);
    // Validators work on the very reader the caller receives, not on a temporary one.
    EXPECT_EQ(contextReader, recovery.get());
    EXPECT_FALSE(outside);
    EXPECT_EQ(TSValidationContext::current(), nullptr) << "the context outlived its pass";
}

TEST(ValidationPass, APublicationOfAnotherSizeIsCopiedIntoAWholeBlock) {
    std::shared_ptr<const RecordBytes> seen;
    const auto registrations = registerEach({24, 26}, [&](uint8_t tableClass, auto& v) {
        if (tableClass == 26)
            v.validate = [&](TID, RIX, uint8_t*, bool&) {
                // The counted pointer keeps the copy alive after the pass has destroyed its
                // context.
                seen = TSValidationContext::current()->publication();
                return 0;
            };
    });
    recover(new MemoryTSReader({tableOf(24, 16, 1), tableOf(26, 40, 1)}));
    ASSERT_TRUE(seen);
    auto expected = recordOf(16, 1, 1);
    // The 16 stored bytes are followed by 2458 zeros, which makes 2474.
    expected.resize(TSValidationContext::kPublicationBytes, 0);
    EXPECT_EQ(std::vector<uint8_t>(seen->begin(), seen->end()), expected);
}

// A failed allocation inside a validator must not keep the document open.
TEST(ValidationPass, APassEndedByAnExceptionClosesTheDocument) {
    const auto registrations = registerEach({26}, [](uint8_t, ScriptedValidator& validator) {
        validator.validate = [](TID, RIX rix, uint8_t*, bool&) -> int {
            // Thrown at the second of three records, so the pass ends in the middle of a table
            // with one record already accepted.
            if (rix == 1) throw std::bad_alloc();
            return 0;
        };
    });
    auto* inner = new MemoryTSReader({tableOf(24, 2474, 1), tableOf(26, 40, 3)});
    // Fetched before the pass, because closing the reader deletes it.
    const auto calls = inner->calls();
    EXPECT_THROW(recover(inner), std::bad_alloc);
    // Exactly one close: none would leave the document open, and two would close a deleted reader.
    EXPECT_EQ(calls->of(MemoryTSReader::Call::Close), 1u);
}

TEST(ValidationPass, TheRegistryIsLeftAsItWasFound) {
    auto& registry = TSValidatorRegistry::instance();
    // No validator is linked into this program: only tests register any.
    EXPECT_TRUE(registry.empty());
    EXPECT_EQ(registry.create(21), nullptr);
    {
        TSValidatorRegistration first(21, [] { return std::make_unique<ScriptedValidator>(); });
        // This factory would return null, so the non-null result below also proves that the
        // refused registration did not replace the first.
        TSValidatorRegistration second(21, [] { return nullptr; });
        EXPECT_TRUE(first.registered());
        EXPECT_FALSE(second.registered());
        EXPECT_NE(registry.create(21), nullptr);
    }
    // The refused registration is destroyed first and removes nothing; the accepted one then
    // empties the class.
    EXPECT_EQ(registry.create(21), nullptr);
    EXPECT_TRUE(registry.empty());
}

}  // namespace

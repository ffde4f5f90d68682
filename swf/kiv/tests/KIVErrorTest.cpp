/*
 * Checks how errors cross between host and client: host errors raised as C++ exceptions,
 * exceptions turned into host errors, and callbacks that can only report. Reference counts from
 * the host show whether each error handed over is released exactly once. The last tests apply the
 * same ownership question to the data behind a shared buffer. Every test starts the client first,
 * because the errors and buffers are made through its bound tables.
 */
#include "ClientTesting.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using kiv_testing::ClientTest;
using Tables = KIV_T_MT::CoreTables;
using kiv_testing::newError;
using kivhost_testing::hostBalances;
using kivhost_testing::hostLog;

// Component and id decide together: only KSM with id 1 becomes std::bad_alloc, while KSM/2 and
// KIV/1 stay CKIVError.
TEST_F(ClientTest, HostErrorsAreRaisedAsTheirKind) {
    start();
    const struct {
        const char* component;
        KIVInt32 id;
        bool outOfMemory;
    } cases[] = {{"KSM", 1, true}, {"KSM", 2, false}, {"KIV", 1, false}, {"KSM", 0, false}, {"", 1, false}};
    for (const auto& [component, id, outOfMemory] : cases) {
        SCOPED_TRACE(std::string(component) + "/" + std::to_string(id));
        try {
            KIV_T_MT::RaiseKIVError(newError("raised", component, id));
        } catch (const KIV_T_MT::CKIVError& error) {
            EXPECT_FALSE(outOfMemory);
            EXPECT_STREQ(error.what(), "raised");
            EXPECT_STREQ(KIV_T_MT::GetKIVErrorComponent(error).c_str(), component);
        } catch (const std::bad_alloc& error) {
            EXPECT_TRUE(outOfMemory);
            // This is the text the Visual C++ library gives std::bad_alloc; other standard
            // libraries word it differently.
            EXPECT_STREQ(error.what(), "bad allocation");
        }
        // Counted after the handlers have ended, when the exception object is gone. RaiseKIVError
        // takes over the reference it is given, so the bad_alloc path must release it as well.
        EXPECT_EQ(hostBalances().errorReferences, 2) << "only the two kept core errors stay referenced";
    }
}

TEST_F(ClientTest, CoreErrorOneIsOutOfMemory) {
    start();
    KIVErr core = Tables::errors.get()->proc<kivclient::KIVErrorRows::GetCoreError>()(1);
    EXPECT_THROW(KIV_T_MT::RaiseKIVError(core), std::bad_alloc);
    KIVErr cancelled = Tables::errors.get()->proc<kivclient::KIVErrorRows::GetCoreError>()(2);
    EXPECT_THROW(KIV_T_MT::RaiseKIVError(cancelled), KIV_T_MT::CKIVError);
}

TEST_F(ClientTest, CopiesAndAssignmentsKeepReferencesExact) {
    start();
    const int kept = hostBalances().errorReferences;
    {
        KIV_T_MT::CKIVError original(newError("one", "KIV", 5));
        KIV_T_MT::CKIVError copy(original);
        // Original and copy each hold one reference to the same host error, hence two more than
        // before.
        EXPECT_EQ(hostBalances().errorReferences, kept + 2);
        KIV_T_MT::CKIVError other(newError("two", "KIV", 6));
        copy = other;
        copy = copy;
        // Copy gave up "one" and took a second reference to "two", so with original and other the
        // sum is three; the self-assignment changes nothing.
        EXPECT_EQ(hostBalances().errorReferences, kept + 3);
        EXPECT_STREQ(copy.what(), "two");
        // Assigning an empty error drops the host error held so far and leaves the fixed text.
        other = KIV_T_MT::CKIVError();
        EXPECT_STREQ(other.what(), "Invalid CKIVError");
    }
    // The block has closed, so the destructors have returned every reference taken inside it.
    EXPECT_EQ(hostBalances().errorReferences, kept);
}

TEST_F(ClientTest, MessagesBecomeErrorsWithoutComponent) {
    start();
    try {
        KIV_T_MT::ThrowKIVErrorMessage("invalid container");
    } catch (const KIV_T_MT::CKIVError& error) {
        EXPECT_STREQ(error.what(), "invalid container");
        EXPECT_STREQ(KIV_T_MT::GetKIVErrorComponent(error).c_str(), "");
    }
    EXPECT_STREQ(KIV_T_MT::GetKIVErrorComponent(KIV_T_MT::CKIVError()).c_str(), "");
}

std::string hostText(KIVErr error) {
    char text[200];
    KIVHost_ErrorText(error, text, sizeof text);
    return text;
}

// A CKIVError that carries a host error keeps its component and id; other exceptions become KSM
// errors, with id 1 for std::bad_alloc and id 0 for the rest.
TEST_F(ClientTest, ExceptionsBecomeHostErrors) {
    start();
    const KIV_T_MT::CKIVError carried(newError("carried", "Vantry", 9));
    const struct {
        std::exception_ptr exception;
        std::string expected;
    } cases[] = {
        {std::make_exception_ptr(carried), "Vantry/9: carried"},
        {std::make_exception_ptr(std::bad_alloc()), "KSM/1: out of memory"},
        {std::make_exception_ptr(std::logic_error("broken")), "KSM/0: broken"},
        {std::make_exception_ptr(KIV_T_MT::CKIVError()), "KSM/0: error"},
    };
    for (const auto& [exception, expected] : cases) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& caught) {
            KIVErr error = KIV_T_MT::KIVErrorFromException(caught);
            EXPECT_EQ(hostText(error), expected);
            // The returned error carries a reference that belongs to the caller.
            KIVHost_ErrorRelease(error);
        }
    }
}

TEST_F(ClientTest, CallbacksReportWhatTheyCaught) {
    start();
    try {
        throw std::runtime_error("callback failed");
    } catch (...) {
        // Takes no argument and works on the exception being handled, so it must be called inside
        // a catch block.
        KIV_T_MT::ReportCurrentKIVException();
    }
    try {
        throw 42;
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
    }
    // The thrown int is no std::exception and has no message, so the fixed text is reported for
    // it.
    EXPECT_EQ(hostLog(KIVHostReportLog),
              "KIVReportError: callback failed\nKIVReportError: unknown KIV error\n");
}

int disposals = 0;
// The 77 is the last argument given to NewKIVSharedBuffer, handed back unchanged. The data is
// deleted here, so a second call for the same buffer would free it twice.
void KIV_CALL countDisposal(void* data, KIVInt32 fourth) {
    ++disposals;
    EXPECT_EQ(fourth, 77);
    delete static_cast<int*>(data);
}

TEST_F(ClientTest, FailedSharedBufferDisposesTheCallersDataOnce) {
    start();
    const struct {
        const char* failure;
        void (*inject)();
    } cases[] = {
        {"no buffer", [] { KIVHost_Test_FailNth(KIVHostFailNewBuffer, 1); }},
        {"missing row", [] { KIVHost_Test_RemoveRow("KIVSharedBuffInterface", "KIVSharedBuffAddRefProc"); }},
    };
    for (const auto& [failure, inject] : cases) {
        SCOPED_TRACE(failure);
        disposals = 0;
        inject();
        // Makes the shared buffer table bind again; otherwise the table bound earlier would hide
        // the removed row.
        KIVHost_Test_BumpUnregisterCount();
        EXPECT_ANY_THROW(KIV_T_MT::NewKIVSharedBuffer(4, new int(1), &countDisposal, 77));
        // NewKIVSharedBuffer owns the data from the call on, even when it throws, so a caller must
        // not delete it afterwards.
        EXPECT_EQ(disposals, 1);
        KIVHost_Test_RestoreRow("KIVSharedBuffInterface", "KIVSharedBuffAddRefProc");
    }
}

TEST_F(ClientTest, SharedBufferOwnsTheDataUntilItsLastRelease) {
    start();
    disposals = 0;
    KIVSharedBuff buffer = KIV_T_MT::NewKIVSharedBuffer(4, new int(1), &countDisposal, 77);
    auto* buffers = Tables::sharedBuffers.get();
    // The new buffer starts with one reference: this makes two, the first release leaves one and
    // the data alive, and the second disposes of it.
    buffers->proc<kivclient::KIVSharedBuffRows::AddRef>()(buffer);
    buffers->proc<kivclient::KIVSharedBuffRows::Release>()(buffer);
    EXPECT_EQ(disposals, 0);
    buffers->proc<kivclient::KIVSharedBuffRows::Release>()(buffer);
    EXPECT_EQ(disposals, 1);
}

}  // namespace

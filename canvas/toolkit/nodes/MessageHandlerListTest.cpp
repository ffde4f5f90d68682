/*
 * Pins down how MessageHandlerList orders, shares and releases its handlers. Most tests let
 * handlers append to a Calls vector and compare the whole vector, so a missing, extra or misplaced
 * call fails. Handlers are shared pointers to functions, which lets a test empty a function that
 * the list still holds, or keep one after the list is gone.
 */
#include "canvas_nodes/MessageHandlerList.h"

#include "canvas_nodes/MessageT.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zelui::ui::MessageHandlerList;
using zelui::ui::MessageT;
using zelui::ui::UI_Node;
using Calls = std::vector<std::string>;
using TextList = MessageHandlerList<void(const std::string&)>;

// The vector is captured by reference and must outlive the handler, while the name is copied.
// Sending "1" to the recorder "a" logs "a:1".
TextList::Handler recorder(Calls& calls, std::string name) {
    return std::make_shared<TextList::Function>(
        [&calls, name](const std::string& text) { calls.push_back(name + ":" + text); });
}

TEST(MessageHandlerList, HandlersRunInTheOrderAddedAndEmptiedOrNullEntriesArePassedOver) {
    Calls calls;
    TextList list;
    const auto first = list.Add(recorder(calls, "a"));
    list.Add(nullptr);
    list.Add(std::make_shared<TextList::Function>());
    const auto emptiedLater = list.Add(recorder(calls, "b"));
    list.Add(recorder(calls, "c"));
    list.Send("1");
    *emptiedLater = nullptr;
    list.Send("2");
    EXPECT_EQ(calls, (Calls{"a:1", "b:1", "c:1", "a:2", "c:2"}));
    // Passing over an entry does not remove it: the null, the empty and the later emptied entry
    // still count.
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(first.use_count(), 2) << "the list shares the handler with whoever added it";
}

TEST(MessageHandlerList, AHandlerAddedTwiceRunsTwicePerSend) {
    Calls calls;
    TextList list;
    const auto handler = recorder(calls, "x");
    list.Add(handler);
    list.Add(recorder(calls, "y"));
    list.Add(handler);
    list.Send("m");
    EXPECT_EQ(calls, (Calls{"x:m", "y:m", "x:m"}));
}

TEST(MessageHandlerList, ANestedSendRunsToItsEndBeforeTheOuterGoesOn) {
    Calls calls;
    TextList list;
    list.Add(std::make_shared<TextList::Function>([&](const std::string& text) {
        calls.push_back("first:" + text);
        // Only "outer" sends again, which ends the recursion after one level.
        if (text == "outer") list.Send("inner");
    }));
    list.Add(recorder(calls, "second"));
    list.Send("outer");
    EXPECT_EQ(calls, (Calls{"first:outer", "first:inner", "second:inner", "second:outer"}));
}

TEST(MessageHandlerList, AHandlerAddedDuringASendRunsFromTheNextSend) {
    Calls calls;
    TextList list;
    list.Add(std::make_shared<TextList::Function>([&](const std::string& text) {
        calls.push_back("adder:" + text);
        // Adding only on "1" keeps the second send from appending another handler, so "late" is
        // expected exactly once.
        if (text == "1") list.Add(recorder(calls, "late"));
    }));
    list.Send("1");
    list.Send("2");
    EXPECT_EQ(calls, (Calls{"adder:1", "adder:2", "late:2"}));
}

// As when a handler closes the dialog whose control owns it.
TEST(MessageHandlerList, AHandlerEmptyingItselfFinishesItsCall) {
    Calls calls;
    TextList list;
    // The function reaches its own holder through a weak pointer, since a shared one would be a
    // cycle that keeps it alive forever.
    auto self = std::make_shared<TextList::Function>();
    *self = [&calls, weak = std::weak_ptr<TextList::Function>(self)](const std::string& text) {
        // The captured reference is used after the function has been emptied, so the list has to
        // keep the running callable alive until it returns.
        if (auto me = weak.lock()) *me = nullptr;
        calls.push_back("gone:" + text);
    };
    list.Add(self);
    // From here on the test holds no reference, and the handler lives through the list alone.
    self.reset();
    list.Send("1");
    list.Send("2");
    EXPECT_EQ(calls, (Calls{"gone:1"}));
}

// Records, in its destructor, that the function holding it was emptied.
struct EmptyingWitness {
    EmptyingWitness(Calls& order, std::string name) : order(order), name(std::move(name)) {}
    ~EmptyingWitness() { order.push_back(name); }
    Calls& order;
    std::string name;
};

TEST(MessageHandlerList, ClearOnDestroyEmptiesEveryFunctionFromTheLastToTheFirst) {
    Calls emptied;
    std::vector<TextList::Handler> held;
    {
        TextList list;
        list.clearOnDestroy = true;
        for (const char* name : {"a", "b", "c"}) {
            // The local pointer goes at the end of each pass, leaving the lambda's copy as the
            // last one. The witness therefore logs at the moment its function lets go of the
            // lambda.
            auto witness = std::make_shared<EmptyingWitness>(emptied, name);
            // Holding the handlers keeps the function objects alive past the list, so only
            // emptying them can set off the witnesses, not their destruction.
            held.push_back(list.Add(std::make_shared<TextList::Function>([witness](const std::string&) {})));
        }
        // Clearing has to cope with a null entry, and meets this one first because it goes from
        // last to first.
        list.Add(nullptr);
    }
    EXPECT_EQ(emptied, (Calls{"c", "b", "a"}));
    for (const auto& handler : held) EXPECT_FALSE(*handler);
}

TEST(MessageHandlerList, WithoutClearOnDestroyHoldersKeepWorkingFunctions) {
    Calls calls;
    TextList::Handler held;
    {
        TextList list;
        held = list.Add(recorder(calls, "kept"));
    }
    ASSERT_TRUE(*held);
    (*held)("after");
    EXPECT_EQ(calls, (Calls{"kept:after"}));
}

// A picture-asking message: the handler writes its out field.
struct PictureMessage : MessageT<UI_Node const> {
    using MessageT::MessageT;
    int picture = 0;
};

TEST(MessageHandlerList, HandlersReadTheSenderAndWriteOutFields) {
    // A made-up address that is only compared and never dereferenced.
    const auto* sender = reinterpret_cast<const UI_Node*>(0x1234);
    MessageHandlerList<void(MessageT<UI_Node const>*)> list;
    const UI_Node* seen = nullptr;
    list.Add(std::make_shared<std::function<void(MessageT<UI_Node const>*)>>(
        [&](MessageT<UI_Node const>* message) {
            seen = message->sender;
            // The cast holds because the message sent below is a PictureMessage; the list's
            // signature knows only the base.
            static_cast<PictureMessage*>(message)->picture = 7;
        }));
    PictureMessage message(sender);
    list.Send(&message);
    EXPECT_EQ(seen, sender);
    EXPECT_EQ(message.picture, 7);
}

TEST(MessageHandlerList, ListsWithoutArgumentsServeTheThemesListeners) {
    int calls = 0;
    MessageHandlerList<void()> list;
    list.Add(std::make_shared<std::function<void()>>([&] { ++calls; }));
    list.Send();
    list.Send();
    EXPECT_EQ(calls, 2);
}

}  // namespace

// The stand-in VM keeps the rules native code is held to: lookups answer as a
// VM does (with its exceptions when something is missing), a call made while
// an exception is pending is a breach, and an injected failure hits exactly
// the step asked for.
#include "jvm/FakeJavaVM.h"

#include <gtest/gtest.h>

namespace {

using jvm::FakeJavaVM;

TEST(FakeJavaVM, LooksUpMembersByNameAndSignatureAndRaisesWhatAVMRaises) {
    FakeJavaVM vm;
    JNIEnv* env = vm.env();
    jclass clazz = vm.DefineClass("a/B");
    vm.AddField(clazz, "fPeer", "J");
    jobject object = vm.NewObject(clazz);
    vm.SetLongField(object, "fPeer", 42);

    EXPECT_EQ(env->functions->GetObjectClass(env, object), clazz);
    jfieldID field = env->functions->GetFieldID(env, clazz, "fPeer", "J");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(env->functions->GetLongField(env, object, field), 42);
    EXPECT_FALSE(vm.ExceptionPending());

    EXPECT_EQ(env->functions->GetFieldID(env, clazz, "fPeer", "I"), nullptr);
    EXPECT_EQ(vm.PendingClass(), "java/lang/NoSuchFieldError");
    EXPECT_EQ(env->functions->ExceptionOccurred(env), env->functions->ExceptionOccurred(env));
    EXPECT_TRUE(vm.Violations().empty());

    env->functions->GetObjectClass(env, object);
    ASSERT_EQ(vm.Violations().size(), 1u) << "a lookup while an exception is pending";
    env->functions->ExceptionClear(env);
    EXPECT_EQ(env->functions->FindClass(env, "no/Such"), nullptr);
    EXPECT_EQ(vm.PendingClass(), "java/lang/NoClassDefFoundError");
}

TEST(FakeJavaVM, FailsExactlyTheStepAskedForAndTracksUTFChars) {
    FakeJavaVM vm;
    JNIEnv* env = vm.env();
    jstring text = vm.NewString("h\xC3\xA9");
    EXPECT_EQ(env->functions->GetStringUTFLength(env, text), 3);
    vm.FailStep(2, jvm::Failure::AnswersNull);
    const char* chars = env->functions->GetStringUTFChars(env, text, nullptr);
    ASSERT_NE(chars, nullptr);
    EXPECT_EQ(vm.OutstandingUTFChars(), 1);
    env->functions->ReleaseStringUTFChars(env, text, chars);
    EXPECT_EQ(vm.OutstandingUTFChars(), 0);
    EXPECT_FALSE(vm.ExceptionPending()) << "the failed release answers nothing";
    vm.FailStep(1, jvm::Failure::Throws);
    EXPECT_EQ(env->functions->GetStringUTFChars(env, text, nullptr), nullptr);
    EXPECT_EQ(vm.PendingClass(), "java/lang/OutOfMemoryError");
    EXPECT_EQ(vm.StepCount(), 4);
    EXPECT_TRUE(vm.Violations().empty());
}

}  // namespace

// References that read as null once their target is gone.
#include "platform/base/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace tintrove {
namespace {

struct Base : Object {};
struct Derived : Base {};

// An interface that is no Object, implemented beside the object's own base.
struct Counter {
    virtual int Count() const = 0;

protected:
    ~Counter() = default;
};
struct CountingDerived : Derived, Counter {
    int Count() const override { return 7; }
};

TEST(ObjectTest, ReferencesOutliveTheirTargetSafely) {
    auto target = std::make_unique<Derived>();
    Ref<Derived> derived = target.get();
    Ref<Base> base = derived;
    Ref<Base> copy = base;
    EXPECT_EQ(base.Get(), target.get());
    EXPECT_EQ(base.As<Derived>().Get(), target.get());
    EXPECT_TRUE(base == copy);

    target.reset();
    EXPECT_FALSE(derived);
    EXPECT_EQ(base.Get(), nullptr);
    EXPECT_TRUE(copy == nullptr);
    EXPECT_EQ(Ref<Base>().Get(), nullptr);
}

// A handle to an interface knows the life of the object that implements it,
// however it was made: from the object, from a handle to the object's class, or
// by asking a handle for the interface.
TEST(ObjectTest, InterfaceReferencesReadNullOnceTheirImplementerIsGone) {
    auto target = std::make_unique<CountingDerived>();
    Ref<Counter> direct = target.get();
    Ref<Derived> derived = target.get();
    Ref<Counter> converted = Ref<CountingDerived>(target.get());
    Ref<Counter> asked = derived.As<Counter>();
    for (const Ref<Counter>* counter : {&direct, &converted, &asked}) {
        ASSERT_TRUE(*counter);
        EXPECT_EQ((*counter)->Count(), 7);
    }
    EXPECT_EQ(asked.As<Derived>().Get(), target.get());
    Base plain;
    EXPECT_FALSE(Ref<Base>(&plain).As<Counter>());

    target.reset();
    for (const Ref<Counter>* counter : {&direct, &converted, &asked}) {
        EXPECT_EQ(counter->Get(), nullptr);
    }
    EXPECT_FALSE(asked.As<Derived>());
}

} // namespace
} // namespace tintrove

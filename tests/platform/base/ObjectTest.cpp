// References that read as null once their target is gone.
#include "platform/base/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace tintrove {
namespace {

struct Base : Object {};
struct Derived : Base {};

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

} // namespace
} // namespace tintrove

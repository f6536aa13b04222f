/*
 * Checks how RefPtr counts references: adopt takes over the one an object is born with, while
 * construction from a plain pointer adds another. CountedRef reports its destruction to a counter
 * in the test, read after an inner scope has let the holders go.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/Ref.h"

namespace {

// Counts its destructions in a counter that outlives it, so a test can see
// that the object went and went once.
class CountedRef : public engine::Ref {
public:
    explicit CountedRef(int& destroyed) : destroyed_(destroyed) {}

protected:
    // Protected, so outside code has to go through release() and cannot delete the object
    // directly.
    ~CountedRef() override { ++destroyed_; }

private:
    // A reference, so the counter must be declared before the object and outlive it.
    int& destroyed_;
};

}  // namespace

TEST(RefPtrAdopt, TakesOverTheOneReferenceAndFreesOnce)
{
    int destroyed = 0;
    {
        const auto held = engine::RefPtr<CountedRef>::adopt(new CountedRef(destroyed));
        EXPECT_EQ(held->getReferenceCount(), 1u) << "adopting must not retain";
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtrAdopt, LastOfCopiesAndMovesFreesOnce)
{
    int destroyed = 0;
    {
        auto first = engine::RefPtr<CountedRef>::adopt(new CountedRef(destroyed));
        const engine::RefPtr<CountedRef> copy = first;
        EXPECT_EQ(copy->getReferenceCount(), 2u);
        // Copying raised the count to 2; moving hands a reference over, so it stays at 2.
        const engine::RefPtr<CountedRef> moved = std::move(first);
        EXPECT_FALSE(first);  // a moved-from holder lets go
        EXPECT_EQ(moved->getReferenceCount(), 2u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtrAdopt, PlainPointerFormAddsItsOwnReference)
{
    int destroyed = 0;
    auto* object = new CountedRef(destroyed);
    {
        const engine::RefPtr<CountedRef> held(object);
        EXPECT_EQ(held->getReferenceCount(), 2u);
    }
    EXPECT_EQ(destroyed, 0) << "the creator's reference keeps it";
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtrAdopt, AdoptingNullHoldsNothing)
{
    const auto held = engine::RefPtr<CountedRef>::adopt(nullptr);
    EXPECT_FALSE(held);
    EXPECT_EQ(held.get(), nullptr);
}

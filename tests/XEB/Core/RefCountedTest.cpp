/*
 * Checks reference counting for objects that answer for several interfaces, and the arrays that
 * may own their elements. Base and Extended stack one RefCounted on another, so an object has
 * several faces but must keep a single count and a single identity. When a Base dies it adds to a
 * counter outside itself, which therefore has to outlive it, and the tests read that counter to
 * learn when a deletion took place.
 */
#include "XEB/publ/Core/RefCounted.h"

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/I_RemoteProxy.h"
#include "XEB/publ/Core/I_Serializable.h"
#include "tests/support/Threads.h"

#include <gtest/gtest.h>

namespace xeb {
namespace {

class I_Plain : public I_Unknown {};

/// Counts its deaths.
class Base : public RefCounted<I_Plain, I_RemoteProxy> {
public:
    explicit Base(int& deaths) : m_deaths(&deaths) {}
    Base(Base const&) = default;
    Base& operator=(Base const&) = default;
    ~Base() override { ++*m_deaths; }

    uint64_t get_RemoteReference() const override { return 42; }

private:
    int* m_deaths;
};

class Extended : public RefCounted<Base, I_Serializable> {
public:
    using RefCounted::RefCounted;

    void From(I_PacketRcv*, bool) override {}
    void To(I_PacketSnd*, bool) const override {}
};

TEST(RefCounted, AnswersQueriesThroughEveryInterfaceWithoutCounting)
{
    int deaths = 0;
    auto const object = make_smart<Extended>(deaths);
    I_RemoteProxy* const proxy = object.get();
    I_Serializable* const serializable = object.get();
    I_Plain* const plain = object.get();
    void* const identity = plain->QueryInterface(1);

    ASSERT_NE(identity, nullptr);
    // The id 1 must give the same address from each face, while 301 and 1901 give the proxy and
    // the serializable face. Ids that the object does not implement give null.
    for (I_Unknown const* face : std::initializer_list<I_Unknown*>{plain, proxy, serializable}) {
        EXPECT_EQ(face->QueryInterface(301), proxy);
        EXPECT_EQ(face->QueryInterface(1901), serializable);
        EXPECT_EQ(face->QueryInterface(1), identity);
        EXPECT_EQ(face->QueryInterface(0), nullptr);
        EXPECT_EQ(face->QueryInterface(2201), nullptr);
    }
    // The smart pointer still holds the only reference, because QueryInterface adds none for the
    // pointer that it returns.
    EXPECT_EQ(static_cast<I_Unknown*>(identity)->get_RefsCount(), 1u);

    EXPECT_EQ(query_interface<I_RemoteProxy>(serializable)->get_RemoteReference(), 42u);
    EXPECT_FALSE(query_interface<I_Serializable>(make_smart<Base>(deaths)));
    EXPECT_FALSE(query_interface<I_Serializable>(smart_ptr<Base>()));
}

TEST(RefCounted, HasOneCountThatCopiesDoNotShare)
{
    int deaths = 0;
    // A raw new starts at a count of zero, so the first AddRef returns 1, and the Release that
    // gets back to zero deletes the object.
    auto* const object = new Extended(deaths);
    I_Serializable const* const secondary = object;
    EXPECT_EQ(secondary->AddRef(), 1u);
    EXPECT_EQ(static_cast<I_Plain*>(object)->AddRef(), 2u);

    // The copy lives on the stack with a count of its own, so it must never be released down to
    // zero.
    Extended copy = *object;
    EXPECT_EQ(copy.get_RefsCount(), 0u);
    *object = copy;

    // Assigning from the copy, whose count is 0, left the count of 2 alone, so it takes two
    // releases to delete the object.
    EXPECT_EQ(secondary->Release(), 1u);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(secondary->Release(), 0u);
    EXPECT_EQ(deaths, 1);
}

TEST(SmartPtr, KeepsItsObjectThroughSelfAssignmentAndAcrossThreads)
{
    int deaths = 0;
    smart_ptr<I_RemoteProxy const> holder = make_smart<Extended>(deaths);
    auto const& same = holder;
    // The holder has the sole reference here. An assignment that released the old object before
    // taking the new one would delete it.
    holder = same;

    // Each temporary result adds a reference and drops it again, so a count that is not atomic
    // would lose updates and end at something other than 1.
    test::run_together(4, [&](int) {
        for (int i = 0; i < 10'000; ++i)
            query_interface<I_Serializable>(holder);
    });
    EXPECT_EQ(holder->get_RefsCount(), 1u);

    holder = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(Array, DoublesItsRoomAndKeepsTheOrder)
{
    // From no room at all the first item makes room for 10, and the eleventh, i = 10, doubles that
    // to 20.
    ArrayOfSimples<uint32_t> numbers(0);
    for (uint32_t i = 0; i < 11; ++i) {
        numbers.AddItem(i);
        EXPECT_EQ(numbers.get_Capacity(), i < 10 ? 10u : 20u);
    }

    // The numbers 0 to 10 become 1, 3, 4 and so on. Shrinking to three cuts off the 5, and growing
    // again must give a zero, not the old 5.
    numbers.RemoveItemAt(0);
    EXPECT_TRUE(numbers.RemoveItem(2));
    EXPECT_FALSE(numbers.RemoveItem(2));
    numbers.Resize(3);
    numbers.Resize(4);
    EXPECT_EQ(std::vector(numbers.begin(), numbers.end()), (std::vector<uint32_t>{1, 3, 4, 0}));
}

TEST(Array, DisposesOnlyOfWhatItOwns)
{
    int deaths = 0;
    // This object is on the stack, so an array that deleted it would free memory that never came
    // from new.
    Base borrowed(deaths);
    make_smart<ArrayOfPtrs<Base*>>()->AddItem(&borrowed);
    EXPECT_EQ(deaths, 0);

    auto owning = make_smart<ArrayOfPtrs<Base*>>(10, true);
    owning->AddItem(new Base(deaths));
    owning->AddItem(new Base(deaths));
    owning->RemoveItemAt(0);
    // The copy of an owning array dies at once and must not delete the element that both arrays
    // point to; deaths stays at 1 from the removal before it.
    make_smart<ArrayOfPtrs<Base*>>(*owning);
    EXPECT_EQ(deaths, 1);
    owning.reset();
    EXPECT_EQ(deaths, 2);

    make_smart<ArrayOfSmartPtrs<smart_ptr<Base>>>()->AddItem(new Base(deaths));
    EXPECT_EQ(deaths, 3);
}

} // namespace
} // namespace xeb

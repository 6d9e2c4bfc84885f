/*
 * Checks a host whose fixed slots hold one aspect each: what it refuses, and how a message passes
 * through the slots while aspects leave.
 */
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Util_classes/AspectHost_imp.h"
#include "tests/XEB/support/Aspect.h"
#include "tests/XEB/support/Sibling.h"

#include <gmock/gmock.h>

namespace {

using namespace xeb;
using test::Aspect;
using test::thrown_code;
using Host = RefCounted<AspectHost_imp>;

TEST(AspectHost, RefusesSlotsThatAreMissingOrTaken)
{
    Host host(3);
    smart_ptr<I_Aspect> const first = make_smart<Aspect>(1);
    host.AddAspect(first);

    // Slots 0 to 2 exist. 0x98502 reports a taken slot and 0x98501 a slot out of range or a null
    // aspect, while the free slot 2 just reads as null.
    EXPECT_EQ(thrown_code<xAspectError>([&] { host.AddAspect(make_smart<Aspect>(1)); }), 0x98502U);
    EXPECT_EQ(thrown_code<xAspectError>([&] { host.AddAspect(make_smart<Aspect>(3)); }), 0x98501U);
    EXPECT_EQ(thrown_code<xAspectError>([&] { host.AddAspect(nullptr); }), 0x98501U);
    EXPECT_EQ(thrown_code<xAspectError>([&] { host.get_Aspect(3); }), 0x98501U);
    EXPECT_EQ(thrown_code<xAspectError>([&] { host.RemoveAspect(3); }), 0x98501U);
    EXPECT_EQ(host.get_Aspect(1), first);
    EXPECT_FALSE(host.get_Aspect(2));
}

TEST(AspectHost, TellsItsAspectsInSlotOrderEvenIfTheyLeave)
{
    Host host(3);
    std::vector<int> heard;
    for (uint16_t const slot : {uint16_t{2}, uint16_t{0}}) {
        host.AddAspect(make_smart<Aspect>(slot, [&, slot](int32_t message) {
            // The host gives up this aspect here, yet the lambda still reads `heard` and `slot`,
            // so the aspect must stay alive until the call returns.
            host.RemoveAspect(slot);
            heard.push_back(message + slot);
        }));
    }
    host.SendMessageToAll(10, nullptr);
    host.SendMessageToAll(20, nullptr);
    // Slot 0 answers 10 + 0 and slot 2 answers 10 + 2, although slot 2 was filled first; the
    // message 20 finds nobody.
    EXPECT_THAT(heard, testing::ElementsAre(10, 12));
}

} // namespace

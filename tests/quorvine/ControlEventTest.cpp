// The click event, fired from inside the control: what every connected sink receives, and in which order.
#include "CULQ4Quorvine.h"
#include "Module.h"
#include "TestContainer.h"

#include <gtest/gtest.h>

namespace quorvine::test {
namespace {

TEST(ControlEventTest, OnClickReachesEverySinkInConnectionOrder) {
    ComPtr<IULQQuorvine> control;
    ASSERT_EQ(CreateQuorvine(IID_IULQQuorvine, control.PutVoid()), S_OK);
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(control.As(container), S_OK);
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(DIID__QuorvineEvents, point.Put()), S_OK);

    std::vector<EventCall> log;
    std::vector<ComPtr<EventSink>> sinks;
    // Advise fills each slot with the cookie for that sink, and the later checks match these
    // cookies against what the enumerator returns.
    DWORD cookies[4] = {};
    for (int i = 0; i < 4; ++i) {
        ComPtr<EventSink> sink;
        // The sink is built with its number (i + 1) and the shared log. Attach takes over the
        // reference that new gives, and the sinks vector keeps every sink alive after it is
        // disconnected.
        sink.Attach(new EventSink(i + 1, log));
        ASSERT_EQ(point->Advise(sink.Get(), &cookies[i]), S_OK);
        sinks.push_back(sink);
    }
    // Only sink 2 is disconnected, so sinks 1, 3 and 4 stay connected and the expected order below
    // is {1, 3, 4}.
    ASSERT_EQ(point->Unadvise(cookies[1]), S_OK);

    // A sink without the event interface cannot connect.
    std::vector<std::string> notes;
    ComPtr<NotifySink> wrongKind;
    wrongKind.Attach(new NotifySink("n", notes));
    // The 99 proves that a refused Advise writes 0 to the cookie rather than leaving it alone.
    DWORD refused = 99;
    EXPECT_EQ(point->Advise(wrongKind.Get(), &refused), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(refused, 0u);

    // FireOnClick is reached through the concrete class, not through IULQQuorvine. It fires with
    // 7, and that value must come back as the single argument.
    static_cast<CULQ4Quorvine*>(control.Get())->FireOnClick(7);
    ASSERT_EQ(log.size(), 3u);
    const int expectedOrder[] = {1, 3, 4};
    for (size_t i = 0; i < log.size(); ++i) {
        const EventCall& call = log[i];
        EXPECT_EQ(call.sink, expectedOrder[i]);
        EXPECT_EQ(call.id, 1);
        EXPECT_TRUE(call.nullIid);
        EXPECT_EQ(call.lcid, 0x400u);
        EXPECT_EQ(call.flags, DISPATCH_METHOD);
        EXPECT_EQ(call.namedArgs, 0u);
        // Each Invoke must carry exactly one positional argument: the clicked value as a VT_I4.
        ASSERT_EQ(call.args.size(), 1u);
        EXPECT_EQ(call.args[0].vt, VT_I4);
        EXPECT_EQ(call.args[0].lVal, 7);
    }

    // The connections enumerate in the same order.
    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(connections.Put()), S_OK);
    CONNECTDATA data[4] = {};
    ULONG fetched = 0;
    // Four slots are asked for but only three connections remain, so Next returns S_FALSE with
    // fetched set to 3.
    EXPECT_EQ(connections->Next(4, data, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 3u);
    EXPECT_EQ(data[0].dwCookie, cookies[0]);
    EXPECT_EQ(data[1].dwCookie, cookies[2]);
    EXPECT_EQ(data[2].dwCookie, cookies[3]);
    // Under the IEnumConnections contract, each returned pUnk holds a reference that the caller
    // must release.
    for (ULONG i = 0; i < fetched; ++i) data[i].pUnk->Release();
}

TEST(ControlEventTest, ObjectsHoldTheModuleLockForTheirLifetime) {
    const int32_t before = ModuleLockCount();
    ComPtr<IUnknown> control;
    ASSERT_EQ(CreateQuorvine(IID_IUnknown, control.PutVoid()), S_OK);
    // Each live object adds one to the module lock count.
    EXPECT_EQ(ModuleLockCount(), before + 1);
    // The non-null starting value proves that a refused create writes nullptr to the out pointer.
    void* out = reinterpret_cast<void*>(1);
    // The count staying at before + 1 shows that the object made for the refused interface took
    // its lock with it when it went.
    EXPECT_EQ(CreateQuorvine(IID_IClassFactory, &out), E_NOINTERFACE);  // the refused object is gone at once
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ModuleLockCount(), before + 1);
    control.Reset();
    EXPECT_EQ(ModuleLockCount(), before);
}

}  // namespace
}  // namespace quorvine::test

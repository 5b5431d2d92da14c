// The pending-events pump: within a run it skips the main loop only when
// nothing can be pending, and still handles on its next call whatever became
// pending (a descriptor, a timer, work announced by the caller); it keeps
// the caller's floating-point status flags.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cfenv>

#include "platform/application.h"

namespace vazivirire1 {
namespace {

gboolean Count(gpointer counter) {
  ++*static_cast<int*>(counter);
  return G_SOURCE_REMOVE;
}

gboolean CountReadable(GIOChannel*, GIOCondition, gpointer counter) {
  ++*static_cast<int*>(counter);
  return G_SOURCE_REMOVE;
}

// Pumps until nothing is left from earlier tests and the pump has watched.
void Settle() {
  for (int i = 0; i < 100; ++i) Application.ProcessMessages();
}

TEST(EventPump, HandlesADescriptorOnTheFirstCallAfterItIsReady) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  GIOChannel* channel = g_io_channel_unix_new(ends[0]);
  int seen = 0;
  const TApplication::PumpingRun pumping;
  g_io_add_watch(channel, G_IO_IN, CountReadable, &seen);
  Application.ExpectPendingEvents();
  Settle();
  EXPECT_EQ(seen, 0);
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  Application.ProcessMessages();  // one call, as one line of a run
  EXPECT_EQ(seen, 1);
  g_io_channel_unref(channel);
  close(ends[0]);
  close(ends[1]);
}

TEST(EventPump, HandlesATimerOnTheFirstCallAfterItIsDue) {
  int fired = 0;
  const TApplication::PumpingRun pumping;
  const gint64 due = g_get_monotonic_time() + 30 * 1000;
  g_timeout_add(30, Count, &fired);
  Application.ExpectPendingEvents();
  Settle();
  ASSERT_EQ(fired, 0);  // a hundred calls take far less than 30 ms
  while (g_get_monotonic_time() < due + 5 * 1000) g_usleep(1000);
  Application.ProcessMessages();  // one call, as one line of a run
  EXPECT_EQ(fired, 1);
}

TEST(EventPump, HandlesWorkTheCallerAnnounces) {
  int ran = 0;
  const TApplication::PumpingRun pumping;
  Settle();
  g_idle_add(Count, &ran);
  Application.ExpectPendingEvents();
  Application.ProcessMessages();
  EXPECT_EQ(ran, 1);
}

TEST(EventPump, OutsideARunEveryCallIteratesInFull) {
  int ran = 0;
  Settle();
  g_idle_add(Count, &ran);
  Application.ProcessMessages();
  EXPECT_EQ(ran, 1);
}

gboolean RaiseInvalid(gpointer counter) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_INVALID);
  return Count(counter);
}

TEST(EventPump, KeepsTheCallersFloatingPointFlags) {
  int ran = 0;
  const TApplication::PumpingRun pumping;
  g_idle_add(RaiseInvalid, &ran);
  Application.ExpectPendingEvents();
  std::feclearexcept(FE_ALL_EXCEPT);
  std::feraiseexcept(FE_OVERFLOW);
  Application.ProcessMessages();
  EXPECT_EQ(ran, 1);
  EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
  EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
}  // namespace vazivirire1

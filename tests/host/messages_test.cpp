/*
 * Packs values into Windows-style message parameters and takes them out again, checking the round
 * trip and, for some, the exact bits. Signed 16-bit halves must come back with their sign, and a
 * packed position must not spread that sign into the upper half of the 64-bit integer.
 */
#include <gtest/gtest.h>

#include "host/messages.h"

namespace {

using namespace host;

TEST(HostMessages, PositionsKeepTheirSign) {
  int64_t lParam = MakeLParam(-5, 300);
  EXPECT_EQ(GetXLParam(lParam), -5);
  EXPECT_EQ(GetYLParam(lParam), 300);
  EXPECT_EQ(LoWord(static_cast<uint64_t>(lParam)), 0xFFFB);
  EXPECT_EQ(GetXLParam(MakeLParam(32767, -32768)), 32767);
  EXPECT_EQ(GetYLParam(MakeLParam(32767, -32768)), -32768);
  // Only the low 32 bits carry the value, as on 32-bit Windows.
  EXPECT_EQ(static_cast<uint64_t>(lParam) >> 32, 0u);
}

TEST(HostMessages, WheelDeltaIsTheSignedHighWord) {
  uint64_t wParam = MakeWParam(static_cast<int>(MK_CONTROL), -WHEEL_DELTA);
  EXPECT_EQ(GetWheelDelta(wParam), -120);
  EXPECT_EQ(GetKeyStateWParam(wParam), MK_CONTROL);
  EXPECT_EQ(GetWheelDelta(MakeWParam(0, 2 * WHEEL_DELTA)), 240);
}

TEST(HostMessages, KeyFlagsSitWhereWindowsPutsThem) {
  int64_t lParam = MakeKeyLParam(1, 0x4B, true, false, true, true);
  // From the low end: repeat count 1, scan code 0x4B in bits 16 to 23, then 0xC1 sets bit 24 for
  // extended, 30 for already down and 31 for the release.
  EXPECT_EQ(static_cast<uint64_t>(lParam), 0xC14B0001u);
  EXPECT_TRUE(IsExtendedKey(lParam));
  EXPECT_TRUE(WasKeyDown(lParam));
  EXPECT_EQ(KeyScanCode(lParam), 0x4Bu);
  EXPECT_EQ(KeyRepeatCount(lParam), 1u);
  EXPECT_FALSE(IsExtendedKey(MakeKeyLParam(1, 0, false, true, false, false)));
  EXPECT_EQ(static_cast<uint64_t>(MakeKeyLParam(1, 0, false, true, false, false)), 0x20000001u);
}

TEST(HostMessages, PaintCarriesItsRectangle) {
  Rect r{-3, 4, 800, 600};
  Message m = MakePaintMessage(r);
  EXPECT_EQ(m.code, WM_PAINT);
  EXPECT_EQ(PaintRect(m), r);
}

TEST(HostMessages, ActivateStateAndMinimisedFlag) {
  uint64_t wParam = MakeActivateWParam(WA_CLICKACTIVE, true);
  EXPECT_EQ(ActivateState(wParam), WA_CLICKACTIVE);
  EXPECT_EQ(HiWord(wParam), 1);
}

}  // namespace

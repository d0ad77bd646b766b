/*
 * Checks how screens, their objects and the background fill behave, apart from picture drawing. A
 * screen is attached to an application, whose back buffer it takes over, and to an object list and
 * a dirty-rectangle list that the caller owns and can share between screens. The tests that add
 * objects or fill the background attach first, because those calls work on what Attach was given.
 */
#include "bonus/engine/screen.h"

#include <gtest/gtest.h>

#include "selvoscene.h"

namespace {

TEST(SelvoScreen, NewObjectsAreHiddenPicturesAtTheOrigin) {
  CScreenObject o;
  EXPECT_EQ(o.visible, 0);
  EXPECT_EQ(o.kind, KIND_FROM_PICTURE);
  EXPECT_EQ(o.anchor, ANCHOR_TOP_LEFT);
  EXPECT_EQ(o.x.Raw(), 0);
  EXPECT_EQ(o.y.Raw(), 0);
  EXPECT_EQ(o.alpha, 0);
  EXPECT_EQ(o.mirror, 0);
  // Only the low byte survives: 0x1234 & 0xFF is 0x34.
  o.SetTag(0x1234);
  EXPECT_EQ(o.tag, 0x34);
}

TEST(SelvoScreen, DrawListMembership) {
  CObjectList list(2);
  CRectList dirty(4);
  CDrawingApplication app;
  CScreen screen;
  EXPECT_EQ(screen.Attach(&app, nullptr, &list, &dirty), 1);
  EXPECT_EQ(screen.backBuffer, app.GetBackBuffer());
  CScreenObject a, b, c;
  EXPECT_TRUE(screen.AddObject(&a));
  // Duplicates are not merged. The second entry takes the last of the two slots, so b no longer
  // fits.
  EXPECT_TRUE(screen.AddObject(&a));
  EXPECT_FALSE(screen.AddObject(&b));  // full
  EXPECT_EQ(list.GetCount(), 2);
  screen.RemoveObject(&c);  // absent: nothing
  EXPECT_EQ(list.GetCount(), 2);
  screen.RemoveObject(&a);  // listed twice: only the first slot goes
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(*list.GetAt(0), &a);
}

struct Counting : CScreenObject {
  void Update() override { ++updates; }
  int updates = 0;
};

TEST(SelvoScreen, UpdateVisitsTheObjectsOfEveryScreen) {
  CObjectList list(8);
  CRectList dirty(8);
  CDrawingApplication app;
  CScreen below, above;
  below.Attach(&app, nullptr, &list, &dirty);
  above.Attach(&app, nullptr, &list, &dirty);
  Counting mine, theirs;
  below.AddObject(&theirs);
  above.AddObject(&mine);
  // Only above is updated, yet the object added through below is visited too, because both screens
  // hold the same list.
  EXPECT_EQ(above.Update(), 1);
  EXPECT_EQ(mine.updates, 1);
  EXPECT_EQ(theirs.updates, 1);
}

TEST(SelvoScreen, FillBackgroundOnlyWhenAsked) {
  ScenePack pack;
  SceneScreen s(pack.pack);
  s.screen.backgroundColour = 0x102030;
  s.screen.FillBackground(true);
  // With the flag still zero no colour is written, although the lock count stands at one.
  EXPECT_EQ(s.Pixel(400, 300), 0);
  EXPECT_EQ(s.Buffer().GetLockCount(), 1);
  s.screen.fillBackground = 1;
  s.screen.FillBackground(true);
  EXPECT_EQ(s.Pixel(0, 0), 0x102030);
  EXPECT_EQ(s.Pixel(799, 599), 0x102030);
  EXPECT_EQ(s.Buffer().GetPixels(), nullptr);  // unlocked again
}

TEST(SelvoScreen, ScreenRectAndDefaults) {
  CDrawingApplication app;
  CRect r;
  app.GetScreenRect(r);
  // Right and bottom are inclusive, so 800 by 600 pixels end at 799 and 599.
  EXPECT_EQ(r, CRect(0, 0, 799, 599));
  CScreen screen;
  EXPECT_EQ(screen.OnAttach(), 1);
  EXPECT_EQ(screen.Activate(), 1);
  EXPECT_EQ(screen.OnLButtonDown(1, 2), 1);
  screen.SetActive(3);
  EXPECT_EQ(screen.state, 3);
}

}  // namespace

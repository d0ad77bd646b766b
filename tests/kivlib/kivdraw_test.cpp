/*
 * Checks what planes, views, rectangles and lines paint, and the rectangles they report for
 * placing, clipping and opacity. The fixture enters a room whose main plane is plain blue.
 * Painting tests mostly call Redraw, which scribbles magenta over the frame buffer and repaints
 * one rectangle, so magenta marks untouched pixels, blue the bare main plane and ramp colours the
 * cels. Other tests read geometry, clamping, dirty lists or event claims straight from the
 * objects. Right and bottom edges of an IntRect are exclusive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "scenetesting.h"

namespace {

using namespace scenetest;

const uint32_t kMagenta = Rgb(255, 0, 255);
const uint32_t kBlue = Rgb(0, 0, 200);
const uint32_t kRed = Rgb(255, 0, 0);
const uint32_t kGreen = Rgb(0, 255, 0);

class Drawing : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    m_poShell->factory = [](int) {
      auto* room = new CountingRoom;
      room->SetBackgroundColor(0, 0, 200);
      return room;
    };
    Enter(1);
  }
  // Paints the whole frame buffer magenta, so what a redraw leaves alone shows.
  void Scribble() { Window()->GetFrameBuffer()->FillRect(0, 0, 799, 599, 0xFFFF00FFu, DM_COPY); }
  void Redraw(const IntRect& rect) {
    // Pending dirty rectangles are flushed first, or they would repaint parts of the magenta and
    // join the blit list. Clearing that list afterwards leaves just the blits of rect.
    Window()->UpdateDirtyRects();
    Scribble();
    Window()->ClearBlitted();
    Window()->AddDirtyRect(rect);
    Window()->UpdateDirtyRects();
  }
  // Forces the top byte to 255, so the frame buffer's alpha has no say in comparisons with the
  // constants above.
  uint32_t Pixel(int x, int y) { return Window()->GetPixel(x, y) | 0xFF000000u; }
  static bool Near(uint32_t a, uint32_t b) {
    // Compares the three colour bytes and ignores the top one; a difference of one per channel
    // passes.
    for (int shift = 0; shift < 24; shift += 8) {
      int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d < -1 || d > 1) return false;
    }
    return true;
  }
  // Takes the position before the size, whereas AddRect wants the size first. The colour goes in
  // twice, as fill and as frame.
  kivRect* FilledRect(kivPlane* plane, int x, int y, int w, int h, int r, int g, int b, int priority = 5) {
    return plane->AddRect(nullptr, -1, w, h, x, y, priority, r, g, b, r, g, b);
  }
};

TEST_F(Drawing, RectangleStraddlingADialogsEdge) {
  AddSprite(1001, {SolidCel(100, 100, 10)});
  AddSprite(1002, {SolidCel(200, 150, 50, 200, 200)});  // the cel's offset places the dialog
  Main()->AddView(nullptr, 1, 1001, 150, 150, 1, 0, 255, false);

  kivPlane* dialog = new kivPlane(false, Main(), 10, 10);
  dialog->SetPicture(1002, 0);
  // SetPicture replaces the 10 by 10 size: offset 200, 200 plus 200 by 150 gives this rectangle.
  // The opaque rectangle is relative to the plane, so it starts at 0, 0.
  ASSERT_EQ(dialog->GetRect(), (IntRect{200, 200, 400, 350}));
  ASSERT_EQ(dialog->GetOpaqueRect(), (IntRect{0, 0, 200, 150}));
  FilledRect(dialog, 10, 10, 50, 50, 255, 0, 0);
  dialog->Show();

  kivPlane* above = new kivPlane(false, Main(), 800, 600);  // no background of its own
  FilledRect(above, 240, 180, 60, 60, 0, 255, 0);
  above->Show();

  // Crosses the dialog's left and top edges at 200, so the main plane, the dialog and the plane
  // above all have a share in it.
  const IntRect dirty{170, 190, 250, 300};
  Redraw(dirty);
  EXPECT_EQ(Window()->GetBlitted(), (std::vector<IntRect>{dirty}));
  EXPECT_EQ(Pixel(175, 195), RampColour(10));  // the main plane's view, left of the dialog
  EXPECT_EQ(Pixel(175, 280), kBlue);           // the main plane's colour
  EXPECT_EQ(Pixel(205, 205), RampColour(50));  // the dialog's picture covers the view
  EXPECT_EQ(Pixel(215, 215), kRed);            // the dialog's feature
  EXPECT_EQ(Pixel(245, 195), kGreen);          // the plane above, over the main plane
  EXPECT_EQ(Pixel(245, 210), kGreen);          // and over the dialog
  EXPECT_EQ(Pixel(249, 299), RampColour(50));
  EXPECT_EQ(Pixel(169, 195), kMagenta);  // outside the rectangle nothing changes
  EXPECT_EQ(Pixel(175, 189), kMagenta);
  EXPECT_EQ(Pixel(260, 260), kMagenta);

  // A hidden plane paints nothing: the planes beneath paint its area.
  dialog->Hide();
  // The view ends at 250 in both directions, so 205, 205 now shows it and 215, 280 the blue below
  // it.
  Redraw(dirty);
  EXPECT_EQ(Pixel(205, 205), RampColour(10));
  EXPECT_EQ(Pixel(215, 280), kBlue);
  EXPECT_EQ(Pixel(245, 210), kGreen);
}

TEST_F(Drawing, FrameLoopRedrawsWhatChanged) {
  kivRect* rect = FilledRect(Main(), 10, 10, 20, 20, 255, 0, 0);
  FrameAfter(1);
  EXPECT_EQ(Pixel(15, 15), kRed);
  EXPECT_EQ(Pixel(35, 15), kBlue);
  Window()->ClearBlitted();
  rect->MoveTo(30, 10);
  FrameAfter(1);
  EXPECT_EQ(Pixel(15, 15), kBlue);
  EXPECT_EQ(Pixel(35, 15), kRed);
  // The old place, 10 to 30, and the new one, 30 to 50, are blitted as one rectangle.
  EXPECT_EQ(Window()->GetBlitted(), (std::vector<IntRect>{{10, 10, 50, 30}}));
}

// ---------------------------------------------------------------------------
TEST_F(Drawing, ViewPlacedByCelOffsetAndZoom) {
  AddSprite(2001, {SolidCel(20, 10, 7, 5, 7), SolidCel(4, 4, 8)});
  kivView* view = Main()->AddView(nullptr, 1, 2001, 100, 100, 5, 0, 255, false);
  EXPECT_EQ(view->GetRect(), (IntRect{105, 107, 125, 117}));
  EXPECT_EQ(view->GetX(), 100);
  // Doubles the cel's offset from 5, 7 to 10, 14, while GetRect and Contains keep the size of 20
  // by 10: x 110 + 30 misses, though magnified pixels are painted there.
  view->SetScale(2);
  EXPECT_EQ(view->GetRect(), (IntRect{110, 114, 130, 124}));  // the size stays unscaled
  EXPECT_TRUE(view->Contains(110 + 19, 114 + 5));
  EXPECT_FALSE(view->Contains(110 + 30, 114 + 5));

  Window()->UpdateDirtyRects();
  view->Invalidate();
  // Invalidation does use the magnified size: 110 + 40 and 114 + 20.
  EXPECT_EQ(Window()->GetDirtyRects(), (std::vector<IntRect>{{110, 114, 150, 134}}));
  Redraw({0, 0, 800, 600});
  // Magnified cels take the scaling decoder, which may round a channel by one.
  EXPECT_TRUE(Near(Pixel(110, 114), RampColour(7)));
  EXPECT_TRUE(Near(Pixel(149, 133), RampColour(7)));
  EXPECT_EQ(Pixel(150, 133), kBlue);
  EXPECT_EQ(Pixel(149, 134), kBlue);
  EXPECT_EQ(Pixel(109, 114), kBlue);

  // Offscreen and back: each move passes the view's left edge as its origin,
  // so the cel's offset is added on the way out and again on the way back.
  view->SetScale(1);
  // With offset 5 the left edge is 105, and 10000 more gives 10105. Coming back, the edge 10110
  // less 10000 leaves 110.
  view->MoveOffscreen();
  EXPECT_EQ(view->GetX(), 10105);
  view->MoveOnscreen();
  EXPECT_EQ(view->GetX(), 110);
}

TEST_F(Drawing, PartialRedrawPaintsExactlyItsRectangle) {
  // Columns of different colours, so a shifted draw shows.
  std::vector<uint8_t> idx(10 * 6);
  for (int i = 0; i < 60; ++i) idx[i] = static_cast<uint8_t>(20 + i % 10);
  AddSprite(2010, {texbytes::EncodeOpaqueCel(idx, 10, 6, DM_BLEND)});
  std::vector<uint8_t> alpha(8 * 8, 255);
  alpha[0] = 0;
  AddSprite(2011, {MaskedCel(8, 8, 90, alpha)});
  kivView* zoomed = Main()->AddView(nullptr, 1, 2010, 101, 101, 5, 0, 255, false);
  zoomed->SetScale(3);
  kivRect* over = FilledRect(Main(), 100, 130, 40, 1, 255, 0, 0, 9);  // a line over the view
  Main()->AddView(nullptr, 2, 2011, 200, 100, 5, 0, 255, false);
  Redraw({0, 0, 800, 600});
  // Taken from a full redraw as the reference; the partial one has to match it exactly, rounding
  // included.
  std::vector<uint32_t> whole;
  for (int y = 95; y < 130; ++y)
    for (int x = 95; x < 215; ++x) whole.push_back(Pixel(x, y));
  ASSERT_TRUE(Near(Pixel(101, 101), RampColour(20)));

  // The zoomed view starts at 101 in steps of 3, so x 105 cuts the block 104 to 106 and y 103 the
  // block 101 to 103. The right edge 205 cuts the second view, 200 to 207.
  const IntRect dirty{105, 103, 205, 130};  // edges inside magnified pixels
  Redraw(dirty);
  // Advances for pixels outside the rectangle too, in the order in which whole was filled, or the
  // two would run apart.
  size_t i = 0;
  for (int y = 95; y < 130; ++y)
    for (int x = 95; x < 215; ++x, ++i) {
      bool inside = x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom;
      ASSERT_EQ(Pixel(x, y), inside ? whole[i] : kMagenta) << x << "," << y;
    }
  EXPECT_EQ(Pixel(120, 130), kMagenta);  // the line over the view is left alone
  (void)over;
}

TEST_F(Drawing, CelAndLoopAreClamped) {
  AddSprite(2002, {SolidCel(4, 4, 1), SolidCel(4, 4, 2), SolidCel(4, 4, 3)});
  kivView* view = Main()->AddView(nullptr, 1, 2002, 0, 0, 5, 0, 255, false);
  view->SetCel(-3);
  EXPECT_EQ(view->GetCel(), 0);
  view->SetCel(99);
  EXPECT_EQ(view->GetCel(), 2);
  EXPECT_EQ(view->GetLastCel(), 2);

  // Before Init the values are only stored, then clamped by the image.
  kivView* early = new kivView;
  early->SetCel(40);
  early->SetLoop(3);
  EXPECT_EQ(early->GetCel(), 40);
  // Sprite 2002 has one loop and three cels, so loop 3 becomes 0 and cel 40 becomes 2.
  Main()->AddView(early, 2, 2002, 0, 0, 5, 40, 255, false);
  EXPECT_EQ(early->GetLoop(), 0);
  EXPECT_EQ(early->GetCel(), 2);
}

TEST_F(Drawing, LoopWithFewerCelsClampsTheCel) {
  std::vector<uint8_t> bytes = texbytes::Assemble(
      texbytes::RampPalette(), {{SolidCel(4, 4, 1), SolidCel(4, 4, 2), SolidCel(4, 4, 3)}, {SolidCel(6, 6, 4)}});
  m_poApp->m_poResourceManager->AddResource(
      new TSprite(RT_TEX, 2003, bytes.data(), static_cast<int32_t>(bytes.size()), m_poApp->m_poResourceManager));
  kivView* view = Main()->AddView(nullptr, 1, 2003, 0, 0, 5, 2, 255, false);
  // Loop 1 holds a single 6 by 6 cel, so cel 2 of the old loop is out of range and falls to 0.
  view->SetLoop(1);
  EXPECT_EQ(view->GetCel(), 0);
  EXPECT_EQ(view->GetWidth(), 6);
}

TEST_F(Drawing, ViewWithoutAnImageDrawsNothingAndKeepsItsRectangle) {
  kivView* view = Main()->AddView(nullptr, 1, 9999, 30, 40, 5, 0, 255, false);
  EXPECT_EQ(view->GetCelOffsetX(), 0);
  EXPECT_EQ(view->GetX(), 30);
  Redraw({0, 0, 100, 100});
  EXPECT_EQ(Pixel(30, 40), kBlue);
}

TEST_F(Drawing, PropCelChangedOnlyForANewRequest) {
  struct Counting : kivProp {
    void CelChanged() override { ++changes; }
    int changes = 0;
  };
  AddSprite(2004, {SolidCel(4, 4, 1), SolidCel(4, 4, 2)});
  auto* prop = static_cast<Counting*>(Main()->AddView(new Counting, 1, 2004, 0, 0, 5, 0, 255, false));
  // Adding the prop may itself report a cel change, so counting starts from here.
  int before = prop->changes;
  prop->SetCel(0);
  EXPECT_EQ(prop->changes, before);
  prop->SetCel(-1);  // asked for another cel, though it stays 0
  EXPECT_EQ(prop->changes, before + 1);
  EXPECT_EQ(prop->GetCel(), 0);
  EXPECT_TRUE(Main()->props.Contains(prop));
}

// ---------------------------------------------------------------------------
class OpaqueRects : public Drawing {
 protected:
  // The number serves as sprite and as view number, so calls use different ones. The alpha values
  // list the cel row by row.
  IntRect OpaqueOf(int number, int w, int h, const std::vector<uint8_t>& alpha) {
    AddSprite(number, {MaskedCel(w, h, 3, alpha)});
    kivView* view = Main()->AddView(nullptr, number, number, 0, 0, 5, 0, 255, false);
    return view->GetOpaqueRect();
  }
};

TEST_F(OpaqueRects, Examples) {
  std::vector<uint8_t> alpha(100 * 80, 255);
  EXPECT_EQ(OpaqueOf(3001, 100, 80, alpha), (IntRect{0, 0, 100, 80}));
  for (int x = 0; x < 100; ++x) alpha[x] = 0;  // the top row transparent
  // The largest opaque area would be 0, 1, 100, 80; a column is given up at either side too, so
  // the result is opaque but need not be the largest.
  EXPECT_EQ(OpaqueOf(3002, 100, 80, alpha), (IntRect{1, 1, 99, 80}));

  // Rounded corners of two pixels: the corners come off, the rest stays.
  std::vector<uint8_t> rounded(40 * 30, 255);
  for (int y : {0, 29})
    for (int x : {0, 1, 38, 39}) rounded[y * 40 + x] = 0;
  for (int y : {1, 28})
    for (int x : {0, 39}) rounded[y * 40 + x] = 0;
  // Not compared with one exact answer: the result must hold opaque pixels throughout and be no
  // narrower than 40 less two pixels per side.
  IntRect r = OpaqueOf(3003, 40, 30, rounded);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) ASSERT_EQ(rounded[y * 40 + x], 255) << x << "," << y;
  EXPECT_GE(r.right - r.left, 36);

  // Nothing opaque near the middle: an empty rectangle.
  EXPECT_EQ(OpaqueOf(3004, 10, 10, std::vector<uint8_t>(100, 0)), IntRect{});
}

TEST_F(OpaqueRects, ContentRectDropsTransparentMargins) {
  std::vector<uint8_t> alpha(10 * 8, 0);
  for (int y = 2; y < 7; ++y)
    for (int x = 1; x < 6; ++x) alpha[y * 10 + x] = 255;
  AddSprite(3005, {MaskedCel(10, 8, 3, alpha)});
  kivView* view = Main()->AddView(nullptr, 1, 3005, 0, 0, 5, 0, 255, false);
  EXPECT_EQ(view->GetContentRect(), (IntRect{1, 2, 6, 7}));
}

TEST_F(Drawing, PicturePlacesAndSizesThePlane) {
  AddSprite(3101, {SolidCel(400, 300, 1, 100, 60)});
  AddSprite(3102, {texbytes::Cel{}});
  kivPlane* plane = new kivPlane(false, Main(), 10, 10);
  plane->SetPicture(3101, 0);
  EXPECT_EQ(plane->GetRect(), (IntRect{100, 60, 500, 360}));
  ASSERT_NE(plane->m_poBackground, nullptr);
  // The background lies in the plane's own coordinates and stays out of the cast.
  EXPECT_EQ(plane->m_poBackground->GetRect(), (IntRect{0, 0, 400, 300}));
  EXPECT_FALSE(plane->cast.Contains(plane->m_poBackground));

  kivPlane* empty = new kivPlane(false, Main(), 10, 10);
  empty->SetPicture(3102, 0);
  // A cel without size leaves the plane covering the full 800 by 600.
  EXPECT_EQ(empty->GetRect(), (IntRect{0, 0, 800, 600}));
  empty->SetPicture(0, 0);
  EXPECT_EQ(empty->m_poBackground, nullptr);
}

TEST_F(Drawing, DialogCentresItsVisiblePart) {
  AddSprite(3201, {SolidCel(640, 480, 1)});
  kivDialogBox* dialog = new kivDialogBox(false, nullptr);
  EXPECT_EQ(dialog->GetParent(), Main());
  EXPECT_EQ(dialog->GetWidth(), 640);
  dialog->SetPicture(3201, 0);
  dialog->SetTitle("Title", 2, 0, 0);
  dialog->SetTitle("Again", 2, 0, 0);
  // The second title replaces the first instead of adding another view.
  EXPECT_EQ(dialog->cast.Size(), 1);
  dialog->Center(0, 0);
  // (800 - 640) / 2 is 80 and (600 - 480) / 2 is 60.
  EXPECT_EQ(dialog->GetX(), 80);
  EXPECT_EQ(dialog->GetY(), 60);
  EXPECT_EQ(dialog->GetTitle()->GetWidth(), 640);
}

TEST_F(Drawing, DialogClaimingAllEventsHidesThemFromTheRoomBelow) {
  int clicks = 0;
  struct Counter : kivFeature {
    explicit Counter(int* n) : m_pN(n) {}
    void LeftMouseDown(kivEvent&) override { ++*m_pN; }
    int* m_pN;
  };
  auto* below = new Counter(&clicks);
  below->SetPlane(Main());
  below->InitRect(800, 600, 0, 0, 1, -1);
  below->Show();
  Main()->m_oViews.AddToEnd(below);
  kivDialogBox* dialog = new kivDialogBox(false, nullptr);
  dialog->SetClaimsAllEvents(true);
  dialog->SetBackgroundColor(1, 2, 3);
  dialog->Show();
  kivEvent key = MakeEvent(EVT_KEY_PRESS, 0, 0, Main());
  m_poShell->HandleEvent(key);
  // At x 700 the click is right of the 640 wide dialog, so without the claim it could reach the
  // feature below.
  kivEvent click = MakeEvent(EVT_MOUSE_DOWN, 700, 500, dialog, MOD_LEFT_BUTTON);
  m_poShell->HandleEvent(click);
  EXPECT_TRUE(click.m_bClaimed);
  EXPECT_EQ(clicks, 0);
}

// ---------------------------------------------------------------------------
TEST_F(Drawing, RectangleFillAndFrame) {
  kivRect* rect = FilledRect(Main(), 100, 100, 20, 20, 255, 0, 0);
  EXPECT_TRUE(rect->IsFillOn());
  // Black counts as no fill; the darkest blue, 0, 0, 1, turns the fill on again.
  rect->SetFillColor(0, 0, 0);
  EXPECT_FALSE(rect->IsFillOn());
  rect->SetFillColor(0, 0, 1);
  EXPECT_TRUE(rect->IsFillOn());
  rect->SetFillColor(0, 0, 0);
  rect->SetFrameColor(0, 255, 0);
  // Only the frame edges inside the update rectangle are drawn.
  Redraw({110, 90, 130, 110});
  EXPECT_EQ(Pixel(115, 100), kGreen);  // top edge
  EXPECT_EQ(Pixel(119, 105), kGreen);  // right edge
  EXPECT_EQ(Pixel(110, 105), kBlue);   // the left edge lies outside the update
  EXPECT_EQ(Pixel(100, 105), kMagenta);
  EXPECT_EQ(Pixel(115, 105), kBlue);  // no fill
}

TEST_F(Drawing, LineBoundsInvalidationAndClipping) {
  kivLine* line = Main()->AddLine(nullptr, 1, 10, 10, 50, 30, 5, 255, 0, 0, 255, DM_BLEND);
  EXPECT_EQ(line->GetRect(), (IntRect{10, 10, 50, 30}));
  Window()->UpdateDirtyRects();
  line->Invalidate();
  // The end point 50, 30 is painted too, so the dirty rectangle is one pixel larger than GetRect.
  EXPECT_EQ(Window()->GetDirtyRects(), (std::vector<IntRect>{{10, 10, 51, 31}}));
  kivPoint p, q;
  ASSERT_TRUE(line->ClipToRect({20, 0, 100, 100}, &p, &q));
  // The line falls 20 over a width of 40, so at x 20, ten right of the start, y is 10 + 5.
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 15);
  EXPECT_EQ(q.x, 50);
  EXPECT_EQ(q.y, 30);
  kivLine* dot = Main()->AddLine(nullptr, 2, 0, 0, 0, 0, 5, 255, 0, 0, 255, DM_BLEND);
  // Start and end coincide, which yields false even inside the rectangle.
  EXPECT_FALSE(dot->ClipToRect({0, 0, 100, 100}, &p, &q));
  kivLine* flat = Main()->AddLine(nullptr, 3, 10, 50, 90, 50, 5, 255, 0, 0, 255, DM_BLEND);
  EXPECT_FALSE(flat->ClipToRect({0, 0, 100, 40}, &p, &q));
  Redraw({0, 0, 100, 100});
  EXPECT_EQ(Pixel(10, 10), kRed);
  EXPECT_EQ(Pixel(50, 50), kRed);
}

}  // namespace

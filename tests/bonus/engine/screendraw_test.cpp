#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "selvoscene.h"

namespace {

CScreenObject Shown(int frame, int kind, int x, int y) {
  CScreenObject o;
  o.visible = 1;
  o.kind = static_cast<uint8_t>(kind);
  o.frame = frame;
  o.x = x;
  o.y = y;
  o.alpha = 255;
  return o;
}

class SelvoScreenDraw : public ::testing::Test {
 protected:
  SelvoScreenDraw() : s(pack.pack) {
    s.screen.fillBackground = 1;
    s.screen.backgroundColour = 0x000001;
  }
  // The first frame draws everything; later ones what changed.
  bool Frame(CRect* out = nullptr) {
    CRect r;
    const bool drawn = s.screen.DrawFrame(0, r);
    if (out) *out = r;
    return drawn;
  }

  ScenePack pack;
  SceneScreen s;
};

TEST_F(SelvoScreenDraw, NothingChangedTakesNoLock) {
  CScreenObject o = Shown(pack.Add(20, 20, 0, 90), 6, 0, 0);
  s.screen.AddObject(&o);
  EXPECT_TRUE(Frame());
  const int32_t locks = s.Buffer().GetLockCount();
  CRect out(1, 2, 3, 4);
  EXPECT_FALSE(s.screen.DrawFrame(0, out));
  EXPECT_EQ(out, CRect(1, 2, 3, 4));
  EXPECT_EQ(s.Buffer().GetLockCount(), locks);
}

TEST_F(SelvoScreenDraw, AMoveRepaintsBothPlacesAsOneArea) {
  CScreenObject o = Shown(pack.Add(20, 20, 0, 90), 6, 0, 0);
  s.screen.AddObject(&o);
  ASSERT_TRUE(Frame());
  o.x = 10;
  CRect out;
  ASSERT_TRUE(Frame(&out));
  EXPECT_EQ(out, CRect(0, 0, 29, 19));
  ASSERT_EQ(s.dirty.GetCount(), 1);
  EXPECT_EQ(s.Pixel(5, 5), 0x000001);  // cleared where it left
  EXPECT_EQ(s.Pixel(29, 19), 0x5A5A5A);
}

TEST_F(SelvoScreenDraw, PlainObjectsMoveByWholePixelsSubpixelOnesByAny) {
  const int picture = pack.Add(20, 20, 2, 90, 0);
  CScreenObject plain = Shown(picture, 6, 10, 0), sub = Shown(picture, 6, 10, 40);
  sub.subpixel = 1;
  s.screen.AddObject(&plain);
  s.screen.AddObject(&sub);
  ASSERT_TRUE(Frame());
  plain.x = CFixed::FromRaw(2688);
  EXPECT_FALSE(Frame());
  EXPECT_EQ(plain.changed, CHANGE_NONE);
  sub.x = CFixed::FromRaw(2688);
  EXPECT_TRUE(Frame());
  EXPECT_EQ(sub.changed, CHANGE_MOVED);
}

TEST_F(SelvoScreenDraw, SubpixelRectangles) {
  CScreenObject o = Shown(pack.Add(20, 20, 2, 90, 0), 6, 0, 0);
  o.subpixel = 1;
  o.x = CFixed::FromRaw(2688);  // 10.5
  s.screen.AddObject(&o);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(o.rect.left, 11);
  EXPECT_EQ(o.rect.right, 29);
  o.x = 10;
  ASSERT_TRUE(Frame());
  EXPECT_EQ(o.rect.left, 11);
  EXPECT_EQ(o.rect.right, 28);
  EXPECT_EQ(o.rect.top, 1);
  EXPECT_EQ(o.rect.bottom, 18);
  // At whole pixels the plain routine draws the picture at (10, 0).
  s.screen.Draw(0);
  EXPECT_EQ(s.Pixel(10, 0), 0x5A5A5A);
  EXPECT_EQ(s.Pixel(29, 19), 0x5A5A5A);
  EXPECT_EQ(s.Pixel(9, 0), 0x000001);
}

TEST_F(SelvoScreenDraw, HidingRepaintsWhatLayBelowAndAbove) {
  CScreenObject below = Shown(pack.Add(20, 20, 0, 10), 6, 0, 0);
  CScreenObject hidden = Shown(pack.Add(20, 20, 0, 20), 6, 10, 10);
  CScreenObject above = Shown(pack.Add(20, 20, 0, 30), 6, 20, 20);
  for (CScreenObject* o : {&below, &hidden, &above}) s.screen.AddObject(o);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(s.Pixel(15, 15), 0x141414);
  hidden.visible = 0;
  CRect out;
  ASSERT_TRUE(Frame(&out));
  EXPECT_EQ(out, CRect(10, 10, 29, 29));
  EXPECT_EQ(hidden.changed, CHANGE_HIDDEN);
  EXPECT_EQ(s.Pixel(15, 15), 0x0A0A0A);  // the one below shows again
  EXPECT_EQ(s.Pixel(25, 25), 0x1E1E1E);  // the one above stays on top
  EXPECT_EQ(s.Pixel(25, 12), 0x000001);  // nothing else was there
}

TEST_F(SelvoScreenDraw, UnchangedObjectsArePaintedOnlyInsideTheDirtyArea) {
  // A half-transparent veil would darken twice where it was painted again.
  CScreenObject veil = Shown(pack.Add(100, 100, 0, 200), 7, 0, 0);
  veil.alpha = 128;
  CScreenObject mover = Shown(pack.Add(10, 10, 0, 50), 6, 40, 40);
  s.screen.AddObject(&veil);
  s.screen.AddObject(&mover);
  ASSERT_TRUE(Frame());
  const int32_t outside = s.Pixel(5, 5), inside = s.Pixel(52, 45);
  mover.x = 45;
  ASSERT_TRUE(Frame());
  EXPECT_EQ(veil.changed, CHANGE_NONE);
  EXPECT_EQ(s.Pixel(5, 5), outside);
  EXPECT_EQ(s.Pixel(42, 45), inside);  // where the mover left: the veil alone, once
}

// A screen starts with a whole repaint; an object that moves before the
// first frame must not leave a strip of itself where that repaint put it.
TEST_F(SelvoScreenDraw, AFrameAfterAWholeRepaintClearsWhereItPaintedTheObject) {
  const int picture = pack.Add(20, 20, 2, 90, 0);
  for (const bool subpixel : {false, true}) {
    CScreenObject o = Shown(picture, 6, 10, 0);
    o.subpixel = subpixel;
    s.screen.AddObject(&o);
    s.screen.Draw(0);
    ASSERT_EQ(s.Pixel(12, 5), 0x5A5A5A) << subpixel;
    o.x = CFixed::FromRaw(40 * 256 + 100);  // the first frame comes late: a long way on
    ASSERT_TRUE(Frame()) << subpixel;
    EXPECT_EQ(s.Pixel(12, 5), 0x000001) << subpixel;
    EXPECT_EQ(s.Pixel(28, 5), 0x000001) << subpixel;
    EXPECT_NE(s.Pixel(45, 5), 0x000001) << subpixel;
    s.screen.RemoveObject(&o);
    s.screen.Draw(0);
  }
}

TEST_F(SelvoScreenDraw, KindSixDrawsInThePicturesFormat) {
  const int picture = pack.Add(4, 1, 2, 90, 0);
  std::memset(pack.Picture(picture).alpha->data, 255, 2);  // the left half clear
  CScreenObject o = Shown(picture, 6, 0, 0);
  s.screen.AddObject(&o);
  s.screen.Draw(0);
  EXPECT_EQ(s.Pixel(1, 0), 0x000001);
  EXPECT_EQ(s.Pixel(2, 0), 0x5A5A5A);
}

TEST_F(SelvoScreenDraw, ObjectsBelowTheFirstIndexAreLeftAlone) {
  CScreenObject lower = Shown(pack.Add(10, 10, 0, 10), 6, 0, 0);
  CScreenObject upper = Shown(pack.Add(10, 10, 0, 20), 6, 50, 0);
  s.screen.AddObject(&lower);
  s.screen.AddObject(&upper);
  CRect out;
  ASSERT_TRUE(s.screen.DrawFrame(1, out));
  EXPECT_EQ(out, CRect(50, 0, 59, 9));
  EXPECT_EQ(lower.prevVisible, 0);  // not compared, so nothing recorded
  EXPECT_EQ(s.Pixel(0, 0), 0);      // not drawn
  s.screen.Draw(1);
  EXPECT_EQ(s.Pixel(0, 0), 0x000001);
  EXPECT_EQ(s.Pixel(50, 0), 0x141414);
}

TEST_F(SelvoScreenDraw, AnchorsPlaceThePicture) {
  const int picture = pack.Add(20, 10, 0, 90);
  struct Case {
    int anchor, left, top;
  } cases[] = {{0, 100, 100}, {1, 90, 95}, {2, 81, 100}, {3, 100, 91}, {4, 81, 91}, {7, 90, 91}, {9, 100, 100}};
  for (const Case& c : cases) {
    CScreenObject o = Shown(picture, 6, 100, 100);
    o.anchor = static_cast<uint8_t>(c.anchor);
    int left = 0, top = 0;
    PlaceObject(o, 20, 10, left, top);
    EXPECT_EQ(left, c.left) << c.anchor;
    EXPECT_EQ(top, c.top) << c.anchor;
  }
  CScreenObject sub = Shown(picture, 2, 100, 100);
  sub.anchor = 3;  // this anchor's left edge is two to the right
  EXPECT_EQ(PlaceObjectSubpixel(sub, 20, 10).left, 102);
  EXPECT_EQ(PlaceObjectSubpixel(sub, 20, 10).top, 92);
  sub.anchor = 9;
  EXPECT_EQ(PlaceObjectSubpixel(sub, 20, 10), CRect(101, 101, 118, 108));
}

TEST_F(SelvoScreenDraw, APictureNumberNamingNoPictureIsNeitherPlacedNorDrawn) {
  CScreenObject o = Shown(pack.Add(10, 10, 0, 90), 6, 0, 0);
  CScreenObject lost = Shown(100000, 6, 30, 0);
  CScreenObject negative = Shown(-3, 6, 30, 0);
  negative.subpixel = 1;
  for (CScreenObject* p : {&o, &lost, &negative}) s.screen.AddObject(p);
  ASSERT_TRUE(Frame());
  s.screen.Draw(0);
  EXPECT_EQ(s.Pixel(30, 0), 0x000001);
  // A picture that goes away takes its old place with it.
  o.frame = 99999;
  CRect out;
  ASSERT_TRUE(Frame(&out));
  EXPECT_EQ(out, CRect(0, 0, 9, 9));
  EXPECT_EQ(s.Pixel(5, 5), 0x000001);
}

struct Painter : CScreenObject {
  Painter() { kind = KIND_CUSTOM; }
  void Draw(CImage* backBuffer, const CRect& clip) override {
    clips.push_back(clip);
    FillRect24(backBuffer, 0x00FF00, clip);
  }
  std::vector<CRect> clips;
};

TEST_F(SelvoScreenDraw, CustomObjectsDrawThemselvesInsideTheClip) {
  Painter p;
  p.visible = 1;
  p.rect.Set(0, 0, 49, 49);
  CScreenObject mover = Shown(pack.Add(10, 10, 0, 50), 6, 100, 0);
  s.screen.AddObject(&p);
  s.screen.AddObject(&mover);
  ASSERT_TRUE(Frame());
  ASSERT_EQ(p.clips.size(), 1u);
  EXPECT_EQ(p.clips[0], CRect(0, 0, 799, 599));  // shown: the whole screen
  mover.x = 45;
  ASSERT_TRUE(Frame());
  ASSERT_EQ(p.clips.size(), 2u);
  EXPECT_EQ(p.clips[1], CRect(45, 0, 49, 9));  // unchanged: its rect within the dirty area
}

// After any changes, frames drawn by dirty rectangles leave the buffer as
// a whole repaint of the same scene would.
TEST(SelvoScreenDrawRandom, FramesEqualAFullRepaint) {
  ScenePack pack(64);
  SceneScreen frames(pack.pack);
  SceneScreen whole(pack.pack, frames.objects.get());
  for (SceneScreen* s : {&frames, &whole}) {
    s->screen.fillBackground = 1;
    s->screen.backgroundColour = 0x203040;
  }
  std::mt19937 rng(12345);
  auto random = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  // Pictures of every plain kind, and sub-pixel ones with a clear border.
  std::vector<int> plainPictures;
  struct Sub {
    int picture, kind;
  };
  std::vector<Sub> subPictures;
  for (int kind : {0, 1, 2, 3, 7, 8, 14}) {
    const int n = pack.Add(8 + random(30), 8 + random(30), kind, 40 + random(200), 0, 0x282828);
    CImage& image = pack.Picture(n);
    if (image.alpha) {
      for (int i = 0; i < image.alpha->size; ++i) image.alpha->data[i] = static_cast<uint8_t>(random(256));
    }
    if (image.pixels) {
      for (int i = 0; i < image.pixels->size; i += 7) image.pixels->data[i] = static_cast<uint8_t>(random(256));
    }
    plainPictures.push_back(n);
  }
  for (int kind : {2, 3, 13, 14}) {
    const int w = 6 + random(30), h = 6 + random(30);
    const int clear = kind == 13 ? 0 : 255;  // what draws nothing in the kind
    const int n = pack.Add(w, h, kind == 13 || kind == 14 ? 14 : 2, 0, clear);
    CImage& image = pack.Picture(n);
    for (int y = 1; y < h - 1; ++y) {
      for (int x = 1; x < w - 1; ++x) {
        *PlaneAt(image, x, y) = static_cast<uint8_t>(random(256));
        if (image.pixels) PixelAt(image, x, y)[random(3)] = static_cast<uint8_t>(random(256));
      }
    }
    subPictures.push_back({n, kind});
  }
  // A plain object of the picture: in its own format, or one of the kinds
  // that read what the picture has.
  auto plainKind = [&](const CScreenObject& o) {
    const int format = pack.Picture(o.frame.ToInt()).format;
    if (format == 14) return random(2) ? 13 : 6;
    return random(2) ? 6 : 7;
  };
  std::vector<CScreenObject> objects(40);
  for (size_t i = 0; i < objects.size(); ++i) {
    CScreenObject& o = objects[i];
    o.subpixel = i % 3 == 0;
    if (o.subpixel) {
      const Sub& sub = subPictures[random(static_cast<int>(subPictures.size()))];
      o.frame = sub.picture;
      o.kind = static_cast<uint8_t>(sub.kind);
    } else {
      o.frame = plainPictures[random(static_cast<int>(plainPictures.size()))];
      o.kind = static_cast<uint8_t>(plainKind(o));
    }
    o.visible = static_cast<uint8_t>(random(4) != 0);
    o.anchor = static_cast<uint8_t>(random(5));
    o.alpha = static_cast<uint8_t>(random(256));
    o.x = CFixed::FromRaw(random(300 * 256) - 20 * 256);
    o.y = CFixed::FromRaw(random(200 * 256) - 20 * 256);
    frames.screen.AddObject(&o);
  }
  CRect out;
  frames.screen.Draw(0);  // a screen starts with a whole repaint
  frames.screen.DrawFrame(0, out);
  for (int step = 0; step < 60; ++step) {
    for (int change = random(6); change >= 0; --change) {
      CScreenObject& o = objects[random(static_cast<int>(objects.size()))];
      switch (random(5)) {
        case 0: o.visible = !o.visible; break;
        case 1: o.x += CFixed::FromRaw(random(2000) - 1000); break;
        case 2: o.y += CFixed::FromRaw(random(2000) - 1000); break;
        case 3: o.alpha = static_cast<uint8_t>(random(256)); break;
        default:
          if (!o.subpixel) {
            o.frame = plainPictures[random(static_cast<int>(plainPictures.size()))];
            o.kind = static_cast<uint8_t>(plainKind(o));
          }
          o.mirror = static_cast<uint8_t>(random(4));
          // Neither the kind nor a sub-pixel object's mirror is compared:
          // a holder changing them asks for the repaint.
          o.prevY = CFixed(-30000);
          break;
      }
    }
    frames.screen.DrawFrame(0, out);
    whole.screen.Draw(0);
    const size_t bytes = static_cast<size_t>(frames.Buffer().GetPitch()) * 600;
    ASSERT_EQ(std::memcmp(frames.Buffer().GetBits(), whole.Buffer().GetBits(), bytes), 0) << "step " << step;
  }
}

}  // namespace

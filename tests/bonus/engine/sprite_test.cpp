/*
 * Checks how a sprite turns its picture, position, angle and scale into a screen rectangle and a
 * cached rendering, and how the drawing routines, vectors and sprite groups behave at their edges.
 * The sprite tests draw from a gradient picture whose bytes give the source column and row, so a
 * pixel read back tells where it came from. They call Update or a position method, then imitate
 * the screen by recording what was drawn, and plant a mark in the cache to learn whether the next
 * update renders again. The group tests attach groups to a real screen and compare its object
 * list, where a lower index lies further down.
 */
#include "bonus/engine/sprite.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bonus/engine/spritegroup.h"
#include "bonus/engine/vector2.h"
#include "selvoscene.h"

namespace {

// A picture whose pixel (x, y) has the bytes x, y, 7, fully opaque.
int Gradient(ScenePack& pack, int w, int h) {
  const int n = pack.Add(w, h, 2, 0, 0);
  CImage& image = pack.Picture(n);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = PixelAt(image, x, y);
      // A byte holds the coordinate only below 256, which the 64 by 32 picture used here respects.
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 7;
    }
  }
  return n;
}

// Owns the pack that its sprites point into, so the scene must outlive any sprite made from it.
// The sprites start visible on the gradient picture, with angle and scale left at their defaults.
struct SpriteScene {
  SpriteScene() { picture = Gradient(pack, 64, 32); }
  CSpriteBase Sprite(int x = 100, int y = 100) {
    CSpriteBase s;
    s.pack = &pack.pack;
    s.frame = picture;
    s.x = x;
    s.y = y;
    s.visible = 1;
    return s;
  }
  ScenePack pack;
  int picture = 0;
};

// What the screen records when it draws the sprite.
void Drawn(CSpriteBase& s) {
  s.prevFrame = s.frame;
  s.prevX = s.x;
  s.prevY = s.y;
  s.prevVisible = s.visible;
}

// Points at the cache's first byte, casting away const so that a test can write a mark there. The
// sprite must already have a cache, as GetCache is dereferenced unchecked.
uint8_t* CacheByte(const CSpriteBase& s) { return const_cast<CImage*>(s.GetCache())->GetPixels(); }

TEST(SelvoSprite, AnglesComeIntoOneTurn) {
  SpriteScene scene;
  CSpriteBase s = scene.Sprite();
  // 725 is two full turns and 5 degrees, so 5 is left; -30 gains one turn and becomes 330.
  s.angle = 725;
  s.Update();
  EXPECT_EQ(s.angle, 5);
  s.angle = -30;
  s.Update();
  EXPECT_EQ(s.angle, 330);
  // Hidden now and when last drawn: nothing at all happens.
  CSpriteBase hidden = scene.Sprite();
  hidden.visible = 0;
  hidden.angle = 725;
  hidden.Update();
  EXPECT_EQ(hidden.angle, 725);
  // The untouched -1 lies outside the 0 to 359 that Update produces, so it shows that no angle was
  // recorded.
  EXPECT_EQ(hidden.prevAngle, -1);
}

TEST(SelvoSprite, TheCacheIsRenderedOnlyWhenThePictureOrTransformChanges) {
  SpriteScene scene;
  CSpriteBase s = scene.Sprite();
  s.useCache = 1;
  s.angle = 30;
  s.Update();
  Drawn(s);
  ASSERT_NE(s.GetCache(), nullptr);
  const CImage* cache = s.GetCache();
  CacheByte(s)[0] = 0xAB;  // a mark a new render would wipe
  // A move alone changes neither picture nor transform, so both the cache image and the mark in it
  // have to survive while the rectangle follows to the new x.
  s.x = 140;
  s.Update();
  Drawn(s);
  EXPECT_EQ(s.GetCache(), cache);
  EXPECT_EQ(CacheByte(s)[0], 0xAB);
  EXPECT_EQ(s.rect.left, 140 - s.GetTransform().BoundsWidth() / 2);
  s.filter = 1;  // a filter change renders again and recomputes the transform
  // prevFrame equals frame before the call, so the -256 found afterwards was written by Update
  // itself.
  s.prevFrame = s.frame;
  s.Update();
  EXPECT_NE(CacheByte(s)[0], 0xAB);
  EXPECT_EQ(s.prevFrame.Raw(), -256);
}

TEST(SelvoSprite, TheCacheGrowsOnlyPastItsScale) {
  SpriteScene scene;
  CSprite s;
  s.pack = &scene.pack.pack;
  s.frame = scene.picture;
  s.visible = 1;
  // Placing a CSprite is enough to give it a cache, without useCache being set and even at angle
  // 0.
  s.SetPosition(100, 100, 0, 0);
  Drawn(s);
  ASSERT_NE(s.GetCache(), nullptr);
  const int side = s.GetCache()->width;
  // The side is taken from the diagonal so that the picture fits at any angle. 64 * 64 + 32 * 32
  // is 5120, whose whole root is 71; 72 * 256 >> 8 is 72, and one more makes 73.
  EXPECT_EQ(side, ((71 + 1) * 256 >> 8) + 1);  // the diagonal of 64 x 32 is 71
  CacheByte(s)[0] = 0xAB;
  // 200 is below the cache's scale of 256, so the image keeps its size and cacheScale stays, but
  // the contents are out of date and must be rendered again.
  s.SetScale(200);
  s.SyncPosition();
  Drawn(s);
  EXPECT_EQ(s.GetCache()->width, side);
  EXPECT_EQ(s.cacheScale, 256);
  EXPECT_NE(CacheByte(s)[0], 0xAB);  // rendered again, at the new scale
  s.SetScale(300);
  s.SyncPosition();
  EXPECT_EQ(s.cacheScale, 300);
  // 72 * 300 is 21600, shifted right by 8 gives 84, and one more makes a side of 85.
  EXPECT_EQ(s.GetCache()->width, ((71 + 1) * 300 >> 8) + 1);
}

TEST(SelvoSprite, PlainScaleDrawsMirroredTheRotatedPathDoesNot) {
  SpriteScene scene;
  CDrawingApplication app;
  CDibImage& target = *app.GetBackBuffer();
  target.Lock();
  CSpriteBase s = scene.Sprite(100, 100);
  s.mirror = MIRROR_X;
  s.Update();
  s.Draw(&target, CRect(0, 0, 799, 599));
  // Column 63 reads as 62 because full opacity weighs slightly less than one: 63 * 65025 >> 16 is
  // 62.
  EXPECT_EQ(PixelAt(target, s.rect.left, s.rect.top)[0], 62);  // the last column (63) first
  FillImage(&target, 0);
  // One step above 256 is enough to leave the plain path for the rotated one, though the angle is
  // still 0. That path takes no notice of mirror, so the left edge shows low source columns again.
  s.scale = 257;
  s.Update();
  s.Draw(&target, CRect(0, 0, 799, 599));
  EXPECT_LT(PixelAt(target, s.rect.left + 1, s.rect.top + 1)[0], 4);  // the first columns first
  target.Unlock();
}

TEST(SelvoSprite, ACopyRendersACacheOfItsOwn) {
  SpriteScene scene;
  CSprite a;
  a.pack = &scene.pack.pack;
  a.frame = scene.picture;
  a.visible = 1;
  a.ownerWord5 = 9;
  a.SetPosition(50, 60, 3, 45);
  ASSERT_NE(a.GetCache(), nullptr);
  // Copy construction and assignment differ: the constructor leaves ownerWord5 at 0, while
  // assignment further down takes over the 9. Neither hands on the cache, so the copy has none
  // until its own Update.
  CSprite b(a);
  EXPECT_EQ(b.GetCache(), nullptr);
  EXPECT_EQ(b.homeX, 50);
  EXPECT_EQ(b.homeDepth, 3);
  EXPECT_EQ(b.ownerWord5, 0);
  b.Update();
  ASSERT_NE(b.GetCache(), nullptr);
  EXPECT_NE(b.GetCache(), a.GetCache());
  const CImage& ca = *a.GetCache();
  // Rows are compared one at a time and only across the turned bounds, 3 bytes a pixel, which
  // leaves out the cache's unused room and row padding. Stepping both images by the first one's
  // pitch relies on equal cache widths, which the same picture and scale give.
  for (int y = 0; y < a.GetTransform().BoundsHeight(); ++y) {
    EXPECT_EQ(std::memcmp(ca.GetPixels() + y * ca.GetPitch(), b.GetCache()->GetPixels() + y * ca.GetPitch(),
                          static_cast<size_t>(a.GetTransform().BoundsWidth()) * 3),
              0);
  }
  CSprite c;
  c = a;
  EXPECT_EQ(c.ownerWord5, 9);
  EXPECT_EQ(c.GetCache(), nullptr);
}

TEST(SelvoSprite, ANumberNamingNoPictureIsNeitherPlacedNorDrawn) {
  SpriteScene scene;
  CSpriteBase s = scene.Sprite();
  // The pack holds a single picture, so 5000 is out of range. Update must leave the rectangle at
  // its default and make no cache although useCache asks for one, and Draw must leave the target's
  // fill of 9 alone.
  s.frame = 5000;
  s.useCache = 1;
  s.Update();
  EXPECT_EQ(s.rect, CRect());
  EXPECT_EQ(s.GetCache(), nullptr);
  auto target = MakePicture(10, 10, 0, 9);
  s.Draw(target.get(), CRect(0, 0, 9, 9));
  EXPECT_EQ(target->GetPixels()[0], 9);
}

// A particle's sprite is drawn by the screen as a picture centred on its
// position while it neither turns nor scales.
TEST(SelvoSprite, DrawnByTheScreenAsACentredPicture) {
  SpriteScene scene;
  SceneScreen s(scene.pack.pack);
  CSpriteBase particle = scene.Sprite(200, 100);
  particle.kind = KIND_ALPHA_OPACITY;
  particle.anchor = ANCHOR_CENTRE;
  particle.alpha = 255;
  s.screen.AddObject(&particle);
  particle.Update();
  CRect out;
  ASSERT_TRUE(s.screen.DrawFrame(0, out));
  // Half of 64 by 32 is 32 and 16, so the picture starts at 200 - 32 = 168 and 100 - 16 = 84. The
  // right and bottom edges are inclusive: 168 + 63 = 231 and 84 + 31 = 115.
  EXPECT_EQ(out, CRect(168, 84, 231, 115));
  EXPECT_EQ(s.Pixel(168, 84) & 255, 0);
  EXPECT_EQ(s.Pixel(231, 84) & 255, (63 * 65025) >> 16);
}

TEST(SelvoSpriteTransform, IntegerSquareRoots) {
  const uint32_t cases[][2] = {{0, 0}, {1, 1}, {2, 1}, {4, 2}, {5120, 71}, {10000, 100}, {65536, 256}};
  // Roots are rounded down: 2 gives 1, and 5120 gives 71 because 72 * 72 is already 5184.
  for (const auto& c : cases) EXPECT_EQ(IntSqrt(c[0]), c[1]) << c[0];
  // Sines are scaled by 65536 and lose their fraction: for 1 degree 1143.76 becomes 1143. The
  // values at 210 and 330 degrees differ by one, so code must not count on exact symmetry.
  EXPECT_EQ(SinFixed(1), 1143);
  EXPECT_EQ(SinFixed(30), 32767);
  EXPECT_EQ(SinFixed(210), -32767);
  EXPECT_EQ(SinFixed(330), -32768);
  EXPECT_EQ(CosFixed(90), 0);
}

// Builds a transform in a fixed order, with the angle set before the coefficients and the bounds
// for a w by h picture last. The scale stays at its default.
SpriteTransform Transform(int angle, int w, int h) {
  SpriteTransform t;
  t.angle = angle;
  t.ComputeCoefficients();
  t.ComputeBounds(w, h);
  return t;
}

TEST(SelvoSpriteTransform, Bounds) {
  EXPECT_EQ(Transform(0, 64, 64).bounds, CRect(0, 0, 64, 64));
  // An odd size loses a pixel here, 65 giving 64.
  EXPECT_EQ(Transform(0, 65, 65).BoundsWidth(), 64);
  SpriteScene scene;
  CSpriteBase s = scene.Sprite(100, 100);
  s.Update();
  // The sprite's own rectangle spans 63 inclusive columns for a picture 64 wide, one fewer than
  // the 168 to 231 used when the screen draws it as a centred picture.
  EXPECT_EQ(s.rect.right - s.rect.left + 1, 63);
  const SpriteTransform turned = Transform(90, 64, 32);
  // A quarter turn exchanges width and height; the tolerance of 1 allows for rounding in the
  // fixed-point sums.
  EXPECT_NEAR(turned.BoundsWidth(), 32, 1);
  EXPECT_NEAR(turned.BoundsHeight(), 64, 1);
}

TEST(SelvoSpriteTransform, RenderersLeaveTheLastColumnsClear) {
  SpriteScene scene;
  const SpriteTransform t = Transform(0, 64, 32);
  // At 80 by 80 the cache is larger than the 64 by 32 picture, so the clear columns below come
  // from the source running out and not from the cache's edge.
  std::unique_ptr<CImage> cache(CreateImage(80, 80, 0, 2, nullptr, nullptr));
  RenderRotatedBilinear(t, scene.pack.Picture(scene.picture), *cache);
  // In this plane 0 is opaque and 255 clear. Bilinear sampling needs a column and its right
  // neighbour, so 62, using 62 and 63, is the last that can be filled.
  EXPECT_EQ(*PlaneAt(*cache, 62, 5), 0);
  EXPECT_EQ(PixelAt(*cache, 62, 5)[0], 62);
  EXPECT_EQ(*PlaneAt(*cache, 63, 5), 255);
  RenderRotatedBicubic(t, scene.pack.Picture(scene.picture), *cache);
  // Four samples start at the column itself, so 60 uses 60 to 63 and is the last that fits. Row 29
  // would need rows 29 to 32 of a picture that ends at 31. Columns the bilinear pass filled, such
  // as 62, must be cleared again.
  EXPECT_EQ(*PlaneAt(*cache, 60, 5), 0);
  EXPECT_EQ(PixelAt(*cache, 60, 5)[0], 61);  // the point lies after the second of four samples
  for (int x : {61, 62, 63}) EXPECT_EQ(*PlaneAt(*cache, x, 5), 255) << x;
  EXPECT_EQ(*PlaneAt(*cache, 5, 29), 255);
}

TEST(SelvoSpriteTransform, DirectDrawingEdgesAndSaturation) {
  ScenePack pack;
  const int n = pack.Add(16, 16, 2, 200, 0);
  const SpriteTransform t = Transform(0, 16, 16);
  // The two routines read the same area differently: blending ends at column 8, before right - 1,
  // while adding includes column 10 itself. The addition of 200 and 200 stops at 255.
  const CRect area(0, 0, 10, 10);
  auto blended = MakePicture(20, 20, 0, 0);
  DrawRotatedBlend(t, pack.Picture(n), *blended, 0, 0, 255, &area);
  EXPECT_NE(PixelAt(*blended, 8, 8)[0], 0);
  EXPECT_EQ(PixelAt(*blended, 9, 8)[0], 0);  // stops short of the area's last column
  EXPECT_EQ(PixelAt(*blended, 8, 9)[0], 0);
  auto added = MakePicture(20, 20, 0, 200);
  DrawRotatedAdd(t, pack.Picture(n), *added, 0, 0, 255, &area);
  EXPECT_EQ(PixelAt(*added, 10, 10)[0], 255);  // reaches area.right, and saturates
  EXPECT_EQ(PixelAt(*added, 11, 10)[0], 200);
  // Neither ever writes outside the target.
  auto small = MakePicture(4, 4, 0, 0);
  // The area reaches past this 4 by 4 target, so the target's own size has to stop the drawing.
  // Byte 4 * 4 * 3 = 48 is the first after its visible pixels.
  const uint8_t spare = small->pixels->data[small->pixels->size - 1];
  DrawRotatedAdd(t, pack.Picture(n), *small, 0, 0, 255, &area);
  EXPECT_EQ(small->pixels->data[4 * 4 * 3], 0);  // the spare row
  EXPECT_EQ(small->pixels->data[small->pixels->size - 1], spare);
}

TEST(SelvoSpriteTransform, AdditiveBlitSaturates) {
  auto target = MakePicture(2, 1, 0, 200);
  auto src = MakePicture(2, 1, 2, 200, 0);
  *PlaneAt(*src, 1, 0) = 255;
  // The first pixel adds 200 to 200 and is held at 255; the second has 255 in its plane, which is
  // clear, and keeps its 200.
  BlitAddAlphaOpacity(target.get(), src.get(), 0, 0, 255, nullptr);
  EXPECT_EQ(PixelAt(*target, 0, 0)[0], 255);
  EXPECT_EQ(PixelAt(*target, 1, 0)[0], 200);
}

TEST(SelvoVector, RotationAndTheRotatedRectangle) {
  CVector2 v(1, 0);
  v.Rotate(90);
  // With y growing downwards, a positive angle turns counterclockwise on the screen, from right to
  // up.
  EXPECT_EQ(v, CVector2(0, -1));
  const CVector2 centre(10, 10), size(4, 2);
  // The size of 4 by 2 reaches 2 and 1 from the centre, edges included, so 12.5 is outside. Turned
  // by 90 degrees the long side stands upright and takes in a point 2 below the centre.
  EXPECT_TRUE(PointInRotatedRect(centre, size, 0, CVector2(12, 11)));  // a corner
  EXPECT_TRUE(PointInRotatedRect(centre, size, 0, CVector2(8, 9)));
  EXPECT_FALSE(PointInRotatedRect(centre, size, 0, CVector2(12.5f, 10)));
  EXPECT_TRUE(PointInRotatedRect(centre, size, 90, CVector2(10, 12)));
  CVector2 w(3, 4);
  EXPECT_FLOAT_EQ(w.Length(), 5);
  w.SetLength(10);
  EXPECT_EQ(w, CVector2(6, 8));
  CVector2 zero;
  // A zero vector has no direction to stretch, and dividing by its length would give no usable
  // number, so it stays zero.
  zero.SetLength(3);
  EXPECT_EQ(zero, CVector2(0, 0));
  EXPECT_EQ(CVector2(1, 2) * 3, CVector2(3, 6));
  EXPECT_FLOAT_EQ(CVector2(3, 4).Project(CVector2(1, 0)), 3);
}

// A screen attached to an object list that the tests can read back. The list and dirty rectangles
// are declared before the screen, so they are destroyed after it.
struct GroupScene {
  GroupScene() : list(5), dirty(10) { screen.Attach(&app, nullptr, &list, &dirty); }
  std::vector<CScreenObject*> Listed() {
    std::vector<CScreenObject*> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(*list.GetAt(i));
    return out;
  }
  CDrawingApplication app;
  CObjectList list;
  CRectList dirty;
  CScreen screen;
  CScreenObject a, b, c, other;
};

TEST(SelvoSpriteGroup, AddingWhileAttachedPutsNewMembersUnderTheEarlierOnes) {
  GroupScene s;
  CSpriteGroup attached;
  attached.Attach(&s.screen);
  for (CScreenObject* o : {&s.a, &s.b, &s.c}) attached.Add(o);
  // Each Add on an attached group inserts at the start of the group's run, which reverses the
  // order; attaching a filled group lists its members as they were added.
  EXPECT_EQ(s.Listed(), (std::vector<CScreenObject*>{&s.c, &s.b, &s.a}));
  attached.Clear();
  EXPECT_TRUE(s.Listed().empty());
  CSpriteGroup later;
  for (CScreenObject* o : {&s.a, &s.b, &s.c}) later.Add(o);
  later.Attach(&s.screen);
  EXPECT_EQ(s.Listed(), (std::vector<CScreenObject*>{&s.a, &s.b, &s.c}));
}

TEST(SelvoSpriteGroup, InsertAtAFullList) {
  CObjectList list(2);
  CScreenObject a, b, c;
  list.Add(&a);
  EXPECT_EQ(list.InsertAt(0, &b), 1);
  EXPECT_EQ(*list.GetAt(0), &b);
  // InsertAt answers 0 when it refuses, and a full list then keeps its entries instead of dropping
  // the last.
  EXPECT_EQ(list.InsertAt(0, &c), 0);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(*list.GetAt(1), &a);
  CObjectList roomy(4);
  EXPECT_EQ(roomy.InsertAt(-1, &a), 0);  // never before the list
  EXPECT_EQ(roomy.InsertAt(1, &a), 0);   // nor past its end
}

// The sign of the difference orders objects by ascending tag.
struct ByTag : CSpriteCompare {
  int32_t Compare(CScreenObject* x, CScreenObject* y) override { return x->tag - y->tag; }
};

TEST(SelvoSpriteGroup, TheRunIsFoundWhereItNowIs) {
  GroupScene s;
  CSpriteGroup group;
  group.Attach(&s.screen);
  s.a.tag = 3;
  s.b.tag = 1;
  group.Add(&s.a);
  // An object from outside the group now comes first, so a start index remembered from the earlier
  // Add would be wrong. The next member must go in at 1, below a but above the outsider.
  s.list.InsertAt(0, &s.other);  // the run moves up by one
  group.Add(&s.b);
  EXPECT_EQ(s.Listed(), (std::vector<CScreenObject*>{&s.other, &s.b, &s.a}));
  s.c.tag = 2;
  group.Add(&s.c);
  ByTag byTag;
  group.Sort(&byTag);
  EXPECT_EQ(s.Listed(), (std::vector<CScreenObject*>{&s.other, &s.b, &s.c, &s.a}));
  EXPECT_EQ(group.GetStart(), 1);
  group.RemoveFromScreen();
  EXPECT_EQ(s.Listed(), (std::vector<CScreenObject*>{&s.other}));
  // With no member listed, the next one goes to the end.
  s.list.RemoveRange(0, 1);
  group.Add(&s.other);
  EXPECT_EQ(s.Listed(), (std::vector<CScreenObject*>{&s.other}));
}

TEST(SelvoSpriteGroup, SortingMarksExchangedObjects) {
  GroupScene s;
  CSpriteGroup group;
  for (CScreenObject* o : {&s.a, &s.b, &s.c}) group.Add(o);
  group.Attach(&s.screen);
  // Exchanged objects get -256 as a previous position. Which ones move depends on the sort's
  // steps, so the test asks only that some are marked.
  group.Sort(nullptr);  // every pair equal: entries are still exchanged
  int marked = 0;
  for (CScreenObject* o : {&s.a, &s.b, &s.c}) marked += o->prevX.Raw() == -256 || o->prevY.Raw() == -256;
  EXPECT_GT(marked, 0);
}

}  // namespace

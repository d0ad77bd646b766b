/*
 * Draws a face out of layered pieces, each kind of piece owning a run of the 27 views. A single
 * record of pieces, offsets and skin is the state behind it: the setters change the record and
 * then call Show, which sets up the views again from it. CreateFeatures has to run before anything
 * can appear, since views not yet made are skipped. Setting up a kind picks its pictures first,
 * then limits its offsets by their size, then places them. SetMouthShape comes last and chooses
 * the cels for speech, eyes and brows.
 */
#include "shell/facecreator.h"

#include <algorithm>

#include "kivlib/kivcycle.h"
#include "kivlib/kivevent.h"
#include "kivlib/platform/osutil.h"
#include "shell/facefeature.h"

namespace {

// The runs follow one another without gaps and fill views 0 to 26; the fourth entry, {5, 3}, owns
// views 5, 6 and 7. Changing a count shifts the runs after it, and with them PRIORITY_STEPS and
// GLASSES_VIEW.
struct KindViews {
  int first;
  int count;
};
constexpr KindViews KIND_VIEWS[FACE_FEATURE_KINDS] = {{0, 2},  {2, 1},  {3, 2},  {5, 3},  {8, 3},  {11, 2},
                                                       {13, 3}, {16, 3}, {19, 3}, {22, 3}, {25, 1}, {26, 1}};
// Added to the face's priority, so from the top down: glasses, the hair's
// front, facial hair, eyes, mouth, brows, nose, the head, clothing, the
// torso, the hair's back, the back of the head and of the torso.
constexpr int PRIORITY_STEPS[FaceCreatorFace::VIEW_COUNT] = {7,  1,  9,  11, 3,  41, 39, 37, 41, 39, 37, 45, 5, 17,
                                                             15, 13, 35, 33, 31, 29, 27, 25, 23, 21, 19, 43, 47};
constexpr int GLASSES_VIEW = 26;
// The torso and the head draw their picture twice: the second time at this
// cel; the hair's second view shows cel 1.
constexpr int BACK_CEL = 4;
constexpr int HAIR_BACK_CEL = 1;
constexpr int GLASSES_TICKS_PER_CEL = 10;
constexpr int STILL_TICKS_PER_CEL = 4;
constexpr int FIRST_EYE_SHAPE = 15;

bool IsKind(int kind) { return kind >= 0 && kind < FACE_FEATURE_KINDS; }

// Clamps before narrowing, so 130 is stored as 127 instead of wrapping round to -126.
int8_t ToOffset(int value) { return static_cast<int8_t>(std::clamp(value, -128, 127)); }

}  // namespace

FaceCreatorFace::FaceCreatorFace() = default;

FaceCreatorFace::~FaceCreatorFace() {
  for (FacialFeature*& view : m_apoViews) {
    delete view;
    view = nullptr;
  }
}

int FaceCreatorFace::FirstViewOf(int kind) { return IsKind(kind) ? KIND_VIEWS[kind].first : 0; }
int FaceCreatorFace::ViewCountOf(int kind) { return IsKind(kind) ? KIND_VIEWS[kind].count : 0; }
int FaceCreatorFace::PriorityStepOf(int view) { return view >= 0 && view < VIEW_COUNT ? PRIORITY_STEPS[view] : 0; }

// The result is added to the head piece to find the view with that jaw: shape 6 gives 3, so head
// 100 is drawn with view 103. Shapes outside 1 to 14 leave the jaw at 0.
int FaceCreatorFace::JawOf(int shape) {
  static constexpr int JAWS[15] = {0, 1, 0, 1, 1, 2, 3, 1, 2, 1, 1, 1, 1, 2, 2};
  return shape >= 1 && shape <= 14 ? JAWS[shape] : 0;
}

void FaceCreatorFace::Reset() {
  m_oRecord = FaceRecord{};
  m_oRecord.skin = 1;
  Show();
}

// Views that already exist are kept with their plane and character, so a repeated call only fills
// gaps. New views stay hidden until Show.
void FaceCreatorFace::CreateFeatures(kivPlane* plane, Character* character) {
  for (FacialFeature*& view : m_apoViews) {
    if (view) continue;
    view = new FacialFeature(character);
    if (plane) view->SetPlane(plane);
    view->Init();
    view->Hide();
  }
  // A priority set before the views existed was only remembered; here it reaches them.
  SetPriority(m_nPriority);
}

// Fills the record only; the views keep the old face until Show is called.
bool FaceCreatorFace::Load(const char* name) { return ReadFaceFile(name, m_oRecord); }

// Only stores the position; the views move at the next Show.
void FaceCreatorFace::MoveTo(int x, int y) {
  m_nX = x;
  m_nY = y;
}

void FaceCreatorFace::SetPriority(int priority) {
  m_nPriority = priority;
  for (int i = 0; i < VIEW_COUNT; ++i)
    if (m_apoViews[i]) m_apoViews[i]->SetPriority(priority + GetPriorityStep(i));
}

// The mouth shape goes last because it sets cels on the pictures chosen in the loop. As the
// setters end here, an edit also returns mouth, eyes and brows to rest.
void FaceCreatorFace::Show() {
  for (int kind = 0; kind < FACE_FEATURE_KINDS; ++kind) ShowFeature(kind);
  SetMouthShape(0, 0);
}

void FaceCreatorFace::Hide() {
  for (FacialFeature* view : m_apoViews)
    if (view) view->Hide();
}

// A face whose views have not been made counts as hidden.
bool FaceCreatorFace::IsHidden() const {
  return std::all_of(std::begin(m_apoViews), std::end(m_apoViews),
                     [](FacialFeature* view) { return !view || view->IsHidden(); });
}

bool FaceCreatorFace::ContainsEvent(kivEvent& event) const {
  return std::any_of(std::begin(m_apoViews), std::end(m_apoViews),
                     [&](FacialFeature* view) { return view && view->IsShown() && view->ContainsEvent(event); });
}

// Piece 0 takes the kind off the face.
void FaceCreatorFace::SetPiece(int kind, int32_t piece) {
  if (!IsKind(kind)) return;
  m_oRecord.pieces[kind] = piece;
  Show();
}

int32_t FaceCreatorFace::GetPiece(int kind) const { return IsKind(kind) ? m_oRecord.pieces[kind] : 0; }

void FaceCreatorFace::SetSkin(int skin) {
  m_oRecord.skin = static_cast<uint8_t>(skin);
  Show();
}

int FaceCreatorFace::GetOffsetX(int kind) const { return IsKind(kind) ? m_oRecord.offsetX[kind] : 0; }
int FaceCreatorFace::GetOffsetY(int kind) const { return IsKind(kind) ? m_oRecord.offsetY[kind] : 0; }

// The sum is first held to the int8_t range, then Show narrows it to what the pictures allow,
// except for torso and clothing, which have no such bounds.
void FaceCreatorFace::NudgeFeature(int kind, bool horizontal, int delta) {
  if (!IsKind(kind)) return;
  int8_t& offset = horizontal ? m_oRecord.offsetX[kind] : m_oRecord.offsetY[kind];
  offset = ToOffset(offset + delta);
  Show();
}

bool FaceCreatorFace::ResetOffset(int kind) {
  if (!IsKind(kind)) return true;
  m_oRecord.offsetX[kind] = 0;
  m_oRecord.offsetY[kind] = 0;
  Show();
  return true;
}

FacialFeature* FaceCreatorFace::GetFirstView(int kind) const { return IsKind(kind) ? m_apoViews[FirstViewOf(kind)] : nullptr; }

FacialFeature* FaceCreatorFace::GetView(int index) const {
  return index >= 0 && index < VIEW_COUNT ? m_apoViews[index] : nullptr;
}

namespace {

// The extremes of the kind's drawn views: cel offsets and sizes; any is
// false when none of them has a picture.
struct Extent {
  bool any = false;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, width = 0, height = 0;
};

// Measures the pictures the views hold at the moment, so the result is only right for a piece
// after its views have been set.
Extent MeasureKind(FacialFeature* const* views, int kind) {
  Extent out;
  for (int i = 0; i < FaceCreatorFace::ViewCountOf(kind); ++i) {
    FacialFeature* view = views[FaceCreatorFace::FirstViewOf(kind) + i];
    if (!view || !view->HasPicture()) continue;
    const int x = view->GetCelOffsetX(), y = view->GetCelOffsetY();
    // The first picture seeds the extremes; starting from 0, offsets 10 and 14 would give a
    // minimum of 0 instead of 10.
    if (!out.any) {
      out.minX = out.maxX = x;
      out.minY = out.maxY = y;
    }
    out.any = true;
    out.minX = std::min(out.minX, x);
    out.maxX = std::max(out.maxX, x);
    out.minY = std::min(out.minY, y);
    out.maxY = std::max(out.maxY, y);
    out.width = std::max(out.width, view->GetWidth());
    out.height = std::max(out.height, view->GetHeight());
  }
  return out;
}

}  // namespace

// The horizontal bounds take the largest x offset for the minimum and the
// smallest for the maximum, the vertical ones the other way round: a piece
// whose views have different offsets may leave the box sideways but not
// upwards or downwards. A kind without pictures has bounds 0.
int FaceCreatorFace::GetMinOffsetX(int kind) const { return -MeasureKind(m_apoViews, kind).maxX; }

// Views at x 10 and 14, both 40 wide, may shift from -14 to WIDTH - 50; at -14 the first one
// starts at -4, outside the box.
int FaceCreatorFace::GetMaxOffsetX(int kind) const {
  const Extent e = MeasureKind(m_apoViews, kind);
  return e.any ? std::max(0, WIDTH - e.minX - e.width) : 0;
}

int FaceCreatorFace::GetMinOffsetY(int kind) const { return -MeasureKind(m_apoViews, kind).minY; }

// Views at y 10 and 14, both 20 high, may shift from -10 to HEIGHT - 34, which keeps both inside.
int FaceCreatorFace::GetMaxOffsetY(int kind) const {
  const Extent e = MeasureKind(m_apoViews, kind);
  return e.any ? std::max(0, HEIGHT - e.maxY - e.height) : 0;
}

void FaceCreatorFace::ClampOffsets(int kind) {
  if (kind == TORSO || kind == CLOTHING || m_oRecord.pieces[kind] == 0) return;
  // Pieces whose pictures are not there keep their offsets.
  if (!MeasureKind(m_apoViews, kind).any) return;
  // The maximum is applied second, so it wins if the bounds cross.
  int y = m_oRecord.offsetY[kind];
  y = std::max(y, GetMinOffsetY(kind));
  y = std::min(y, GetMaxOffsetY(kind));
  int x = m_oRecord.offsetX[kind];
  x = std::max(x, GetMinOffsetX(kind));
  x = std::min(x, GetMaxOffsetX(kind));
  m_oRecord.offsetY[kind] = ToOffset(y);
  m_oRecord.offsetX[kind] = ToOffset(x);
}

void FaceCreatorFace::ShowFeature(int kind) {
  const int32_t piece = m_oRecord.pieces[kind];
  const int first = FirstViewOf(kind), count = ViewCountOf(kind);
  for (int i = 0; i < count; ++i) {
    FacialFeature* view = m_apoViews[first + i];
    if (!view) continue;
    // Clearing the view and cycle as well as hiding leaves nothing of the former piece to be
    // measured or animated.
    if (piece == 0) {
      view->Hide();
      view->SetView(0);
      view->SetCycle(nullptr);
      continue;
    }
    const bool drawnTwice = kind == TORSO || kind == HEAD;
    if (i == 1 && drawnTwice) {
      view->SetView(piece);
      view->SetCel(BACK_CEL);
    } else if (i == 1 && kind == HAIR) {
      view->SetView(piece);
      view->SetCel(HAIR_BACK_CEL);
    } else {
      // The views of a piece are numbered in sequence: piece 500 with three views uses 500, 501
      // and 502.
      view->SetView(piece + i);
      if (drawnTwice) view->SetCel(m_oRecord.skin);
    }
    if (first + i == GLASSES_VIEW) {
      // Glasses of several cels glint; a single cel stands still.
      if (view->GetLastCel() > 0) {
        // Show runs after each edit, so a cycle already running is kept; a new one each time would
        // restart the glint.
        if (!view->GetCycle()) {
          view->SetTicksPerCel(GLASSES_TICKS_PER_CEL);
          view->SetCycle(new kivCycleForward);
        }
      } else {
        view->SetTicksPerCel(STILL_TICKS_PER_CEL);
        view->SetCycle(nullptr);
      }
    }
  }
  // Must follow the loop above, which sets the pictures being measured, and precede the moves
  // below, which use the limited offsets.
  ClampOffsets(kind);
  if (piece <= 0) return;
  for (int i = 0; i < count; ++i) {
    FacialFeature* view = m_apoViews[first + i];
    if (!view) continue;
    view->MoveTo(m_nX + m_oRecord.offsetX[kind], m_nY + m_oRecord.offsetY[kind]);
    view->Show();
  }
}

void FaceCreatorFace::SetKindCel(int kind, int cel) {
  const int first = FirstViewOf(kind), count = ViewCountOf(kind);
  for (int i = 0; i < count; ++i) {
    FacialFeature* view = m_apoViews[first + i];
    if (view && view->GetImage() && view->GetLastCel() >= i) view->SetCel(cel);
  }
}

// One code drives mouth or eyes: 0 to 14 are mouth shapes, 15 to 20 eye shapes, and each puts the
// other at rest. Shape 17 gives eye cel 3 with mouth cel 0 and jaw 0.
void FaceCreatorFace::SetMouthShape(int shape, int browState) {
  const int32_t head = m_oRecord.pieces[HEAD];
  FacialFeature* face = m_apoViews[FirstViewOf(HEAD)];
  FacialFeature* back = m_apoViews[FirstViewOf(HEAD) + 1];
  // Only the front of the head follows the jaw; the back stays on the piece's own view.
  if (head > 0 && face && back) {
    face->SetView(head + JawOf(shape));
    face->SetCel(m_oRecord.skin);
    back->SetView(head);
    back->SetCel(BACK_CEL);
  }
  const int mouthCel = shape >= 0 && shape < FIRST_EYE_SHAPE ? shape : 0;
  SetKindCel(MOUTH, mouthCel);
  SetKindCel(FACIALHAIR, mouthCel);
  int eyeCel = 0;
  if (shape == 15) eyeCel = 1;
  else if (shape == 16) eyeCel = 2;
  else if (shape == 17 || shape == 18) eyeCel = 3;
  else if (shape == 19 || shape == 20) eyeCel = 4;
  SetKindCel(LEYE, eyeCel);
  SetKindCel(REYE, eyeCel);
  // Brow states run from 0 to 2 and are used directly as cels; others are reported and drawn as 0.
  int browCel = browState;
  if (browState < 0 || browState > 2) {
    Assert("false", __FILE__, __LINE__);
    browCel = 0;
  }
  SetKindCel(LBROW, browCel);
  SetKindCel(RBROW, browCel);
}

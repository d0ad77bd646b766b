/*
 * Builds an etched, titled frame from three parts that the box makes on its first Init and owns:
 * two outlines and a text. Init() is the one layout routine; SetFilled, MoveTo and SetSize store
 * their value and then run it again. Title, font and colours are kept in the box too, so they can
 * be set before the parts exist. When drawing, each outline asks the box for its title to know
 * where to break its top row.
 */
#include "kivlib/kivgroupbox.h"

#include <algorithm>
#include <initializer_list>

#include "kivlib/kivplane.h"
#include "kivlib/kivtext.h"

namespace {

// Red goes into the low byte: {1, 2, 3} gives 0x030201.
uint32_t Pack(const uint8_t colour[3]) {
  return static_cast<uint32_t>(colour[0]) | static_cast<uint32_t>(colour[1]) << 8 |
         static_cast<uint32_t>(colour[2]) << 16;
}

// Each value keeps only its low 8 bits, so 256 is stored as 0 and -1 as 255.
void Store(uint8_t colour[3], int red, int green, int blue) {
  colour[0] = static_cast<uint8_t>(red);
  colour[1] = static_cast<uint8_t>(green);
  colour[2] = static_cast<uint8_t>(blue);
}

// Where the title stands relative to the box before it is centred on the
// frame, and how much narrower than the box it stays at most.
constexpr int TITLE_DX = 10;
constexpr int TITLE_DY = -5;
constexpr int TITLE_MARGIN = 8;
constexpr int TITLE_NARROWER = 15;
// The frame's gap runs from 3 pixels left of the title to 2 right of it.
constexpr int GAP_LEFT = 3;
constexpr int GAP_RIGHT = 2;

}  // namespace

// ---------------------------------------------------------------------------
kivGroupBoxOutline::kivGroupBoxOutline(kivGroupBox* box) : m_poBox(box) {}
kivGroupBoxOutline::~kivGroupBoxOutline() = default;

// Below its top row the outline is a plain rectangle; the top row carries
// the gap for the title.
void kivGroupBoxOutline::Draw(const IntRect& update) {
  if (m_bHidden || !m_poPlane) return;
  IntRect below = update;
  // kivRect::Draw gets only the rows under the top one, so it cannot paint an unbroken edge across
  // the gap.
  below.top = std::max(update.top, m_oRect.top + 1);
  if (below.top < below.bottom) kivRect::Draw(below);
  IntRect r;
  if (!IntersectRects(r, m_oRect, update) || r.top != m_oRect.top) return;
  const int y = m_oRect.top;
  // The fill runs along the whole row, gap included, and the frame pieces then go over it.
  if (m_bFillOn) m_poPlane->DrawHorizontalLine(r.left, r.right - 1, y, Packed(m_aFillColor), m_nDrawMode);
  if (!m_bFrameOn) return;
  const uint32_t frame = Packed(m_aFrameColor);
  kivText* title = m_poBox->GetTitle();
  if (!m_poBox->HasTitle() || !title) {
    m_poPlane->DrawHorizontalLine(r.left, r.right - 1, y, frame, m_nDrawMode);
    return;
  }
  // With a title at x 20 and 48 wide, the left piece ends at 17 and the right one starts at 70, so
  // pixels 18 to 69 keep no frame. Both pieces are clipped to r, and one that falls outside it is
  // skipped.
  const int end = std::min(title->GetX() - GAP_LEFT, r.right - 1);
  if (end >= r.left) m_poPlane->DrawHorizontalLine(r.left, end, y, frame, m_nDrawMode);
  const int start = std::max(r.left, title->GetX() + title->GetWidth() + GAP_RIGHT);
  if (start <= r.right - 1) m_poPlane->DrawHorizontalLine(start, r.right - 1, y, frame, m_nDrawMode);
}

// ---------------------------------------------------------------------------
kivGroupBox::kivGroupBox() = default;

kivGroupBox::~kivGroupBox() {
  delete m_poTitle;
  delete m_poDarkOutline;
  delete m_poLightOutline;
}

void kivGroupBox::Init(const char* title, int font, int width, int height, int x, int y, int priority,
                       int lightRed, int lightGreen, int lightBlue, int darkRed, int darkGreen, int darkBlue,
                       bool filled, int id) {
  // SetFilled already runs Init(), so the parts exist from here on and SetTitle can work on the
  // title part directly.
  SetFilled(filled);
  SetTitleFont(font);
  SetTitle(title);
  SetSize(width, height);
  MoveTo(x, y);
  SetID(id);
  Init();
  SetPriority(priority);
  SetLightColor(lightRed, lightGreen, lightBlue);
  SetDarkColor(darkRed, darkGreen, darkBlue);
}

void kivGroupBox::Init() {
  kivFeature::Init();
  if (!m_poLightOutline) m_poLightOutline = MakeWidgetPart(new kivGroupBoxOutline(this));
  if (!m_poDarkOutline) m_poDarkOutline = MakeWidgetPart(new kivGroupBoxOutline(this));
  if (!m_poTitle) m_poTitle = MakeWidgetPart(new kivText);
  for (kivFeature* part : std::initializer_list<kivFeature*>{m_poLightOutline, m_poDarkOutline, m_poTitle})
    if (part->GetPlane() != m_poPlane) part->SetPlane(m_poPlane);

  const int x = m_oRect.left;
  const int y = m_oRect.top;
  // The dark outline is shifted by one pixel, so each outline is one smaller than the box: in a
  // box 100 wide, two outlines of 99 span 100 together. An empty box gives 0, not -1.
  const int width = std::max(0, GetWidth() - 1);
  const int height = std::max(0, GetHeight() - 1);
  m_poLightOutline->InitRect(width, height, x, y, m_nPriority + 1, -1);
  m_poDarkOutline->InitRect(width, height, x + 1, y + 1, m_nPriority, -1);

  if (!m_poTitle->IsInitialised()) m_poTitle->Init();
  // Only the x offset lasts; y is worked out again below, once the title's height is known.
  m_poTitle->MoveTo(x + TITLE_DX, y + TITLE_DY);
  if (m_nTitleFont != -1) m_poTitle->SetFont(m_nTitleFont, -1, KIV_DEFAULT_TEXT_COLOR);
  if (HasTitle()) {
    m_poTitle->SetText(m_szTitle.c_str());
    SizeTitle();
  }
  // With the box at y 50 and a title 17 high, 51 - 8 puts the title at 43. This has to follow
  // SizeTitle, which sets the height.
  m_poTitle->MoveTo(m_poTitle->GetX(), m_poDarkOutline->GetY() - m_poTitle->GetHeight() / 2);
  m_poTitle->SetJustification(JUSTIFY_CENTER | JUSTIFY_TOP);

  ApplyColours();
  SetPriority(m_nPriority);
  if (IsShown()) Show();
}

void kivGroupBox::SizeTitle() {
  // Font and text must be set first, as they are measured here. In a box 100 wide, a text of 40
  // gives min(48, 85) = 48 and one of 120 is held to 85; a box under 15 wide gives 0.
  m_poTitle->SetWidth(std::max(0, std::min(m_poTitle->GetTextWidth() + TITLE_MARGIN, GetWidth() - TITLE_NARROWER)));
  m_poTitle->SetHeight(m_poTitle->GetLineHeight() + 1);
}

void kivGroupBox::ApplyColours() {
  // Init makes all three parts before it comes here, so testing one is enough.
  if (!m_poDarkOutline) return;
  // The dark outline and the title get the same value, so the title's background matches the fill
  // around it.
  const uint32_t fill = m_bFilled ? Pack(m_aFillColor) : 0;
  m_poDarkOutline->SetFillColor(fill);
  m_poTitle->SetBackgroundColor(fill);
  m_poLightOutline->SetFrameColor(Pack(m_aLightColor));
  m_poDarkOutline->SetFrameColor(Pack(m_aDarkColor));
}

void kivGroupBox::SetTitle(const char* text) {
  m_szTitle = text ? text : "";
  if (!m_poTitle) return;
  m_poTitle->SetText(HasTitle() ? m_szTitle.c_str() : nullptr);
  SizeTitle();
  if (IsShown()) m_poTitle->SetShown(HasTitle());
}

void kivGroupBox::SetTitleFont(int font) {
  // -1 is remembered but leaves the title part's present font alone.
  m_nTitleFont = font;
  if (m_poTitle && font != -1) m_poTitle->SetFont(font, -1, KIV_DEFAULT_TEXT_COLOR);
}

void kivGroupBox::SetFillColor(int red, int green, int blue) {
  Store(m_aFillColor, red, green, blue);
  ApplyColours();
}

void kivGroupBox::SetLightColor(int red, int green, int blue) {
  Store(m_aLightColor, red, green, blue);
  if (m_poLightOutline) m_poLightOutline->SetFrameColor(Pack(m_aLightColor));
}

void kivGroupBox::SetDarkColor(int red, int green, int blue) {
  Store(m_aDarkColor, red, green, blue);
  if (m_poDarkOutline) m_poDarkOutline->SetFrameColor(Pack(m_aDarkColor));
}

// The reverse of Pack: 0xC08040 gives red 64, green 128 and blue 192.
void kivGroupBox::SetFillColor(uint32_t rgb) { SetFillColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
void kivGroupBox::SetLightColor(uint32_t rgb) { SetLightColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
void kivGroupBox::SetDarkColor(uint32_t rgb) { SetDarkColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

void kivGroupBox::SetFilled(bool filled) {
  m_bFilled = filled;
  Init();
}

void kivGroupBox::MoveTo(int x, int y) {
  kivFeature::MoveTo(x, y);
  Init();
}

void kivGroupBox::SetSize(int width, int height) {
  kivFeature::SetSize(width, height);
  Init();
}

void kivGroupBox::SetPriority(int priority) {
  kivFeature::SetPriority(priority);
  // The light outline ranks above the dark one and the title above both. The parts are still null
  // before the first Init.
  if (m_poLightOutline) m_poLightOutline->SetPriority(priority + 1);
  if (m_poDarkOutline) m_poDarkOutline->SetPriority(priority);
  if (m_poTitle) m_poTitle->SetPriority(priority + 2);
}

void kivGroupBox::Show() {
  kivFeature::Show();
  if (m_poLightOutline) m_poLightOutline->Show();
  if (m_poDarkOutline) m_poDarkOutline->Show();
  if (m_poTitle) m_poTitle->SetShown(HasTitle());
}

void kivGroupBox::Hide() {
  kivFeature::Hide();
  for (kivFeature* part : std::initializer_list<kivFeature*>{m_poLightOutline, m_poDarkOutline, m_poTitle})
    if (part) part->Hide();
}

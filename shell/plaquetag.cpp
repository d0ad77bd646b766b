/*
 * Shows a badge that takes its plane, place and priority from its plaque, and opens a text balloon
 * while the pointer is over it. Setup makes the balloon's rectangle and text together, or neither,
 * and MouseMove then shows or hides them. The balloon is placed anew at each showing, from the
 * character's position rather than the badge's.
 */
#include "shell/plaquetag.h"

#include <cstring>

#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "shell/character.h"

namespace {

constexpr int BALLOON_WIDTH = 125;
constexpr int BALLOON_PRIORITY = 1000;
constexpr int BALLOON_FONT = 4;
constexpr int BALLOON_TEXT_PRIORITY = 4;
constexpr int BALLOON_JUSTIFICATION = 48;

}  // namespace

PlaqueTag::PlaqueTag(Plaque* plaque) : m_poPlaque(plaque) {}

PlaqueTag::~PlaqueTag() {
  delete m_poBalloonText;
  delete m_poBalloonRect;
}

// The division drops the remainder: 22 characters give 20, 23 give 40 and 46 give 60.
int PlaqueTag::BalloonHeight(int length) { return (length / 23) * 20 + 20; }

void PlaqueTag::Setup(int32_t view, const char* text) {
  Character* character = m_poPlaque ? m_poPlaque->GetCharacter() : nullptr;
  kivPlane* plane = character ? character->GetPlane() : nullptr;
  SetPlane(plane);
  SetViewAndInit(view, m_poPlaque ? m_poPlaque->GetX() : 0, m_poPlaque ? m_poPlaque->GetY() : 0,
                 (m_poPlaque ? m_poPlaque->GetPriority() : 0) + 5, -1);
  SetCel(0);
  // Only a null text means no balloon; an empty one still makes it.
  if (text) {
    m_szText = text;
    m_poBalloonRect = MakeWidgetPart(new kivRect);
    m_poBalloonRect->SetPlane(plane);
    m_poBalloonRect->InitAt(0, 0, BALLOON_PRIORITY, -1);
    m_poBalloonRect->SetFillColor(252, 248, 199);
    m_poBalloonText = MakeWidgetPart(new kivText);
    m_poBalloonText->SetPlane(plane);
    m_poBalloonText->Init(text, BALLOON_FONT, 0, 0, 0, 0, BALLOON_TEXT_PRIORITY, BALLOON_JUSTIFICATION, -1);
  }
  Hide();
}

void PlaqueTag::MouseMove(kivEvent& event) {
  kivView::MouseMove(event);
  if (!m_poBalloonText) return;
  if (!IsHidden() && ContainsEvent(event))
    ShowBalloon();
  else
    HideBalloon();
}

void PlaqueTag::Hide() {
  kivView::Hide();
  HideBalloon();
}

void PlaqueTag::Show() { kivView::Show(); }

void PlaqueTag::ShowBalloon() {
  if (!m_poBalloonRect || !m_poBalloonText) return;
  Character* character = m_poPlaque ? m_poPlaque->GetCharacter() : nullptr;
  const int x = character ? character->GetX() : 0;
  const int y = character ? character->GetY() : 0;
  const int height = BalloonHeight(static_cast<int>(m_szText.size()));
  const bool left = character && character->IsOnLeftSide();
  const int rx = left ? x + 95 : x - 135;
  // The lower edge stays at y + 95 and longer texts grow upwards: a height of 40 starts at y + 55.
  const int ry = y + 25 + 70 - height;
  m_poBalloonRect->SetSize(BALLOON_WIDTH, height);
  m_poBalloonRect->MoveTo(rx, ry);
  m_poBalloonRect->SetPriority(BALLOON_PRIORITY);
  m_poBalloonRect->Show();
  m_poBalloonText->SetWidth(BALLOON_WIDTH - 6);
  m_poBalloonText->SetHeight(height - 7);
  m_poBalloonText->MoveTo(rx + 3, ry + 4);
  // Setup made the text at priority 4, so it is raised here to lie just over its rectangle.
  m_poBalloonText->SetPriority(BALLOON_PRIORITY + 1);
  m_poBalloonText->Show();
}

void PlaqueTag::HideBalloon() {
  if (m_poBalloonRect) m_poBalloonRect->Hide();
  if (m_poBalloonText) m_poBalloonText->Hide();
}

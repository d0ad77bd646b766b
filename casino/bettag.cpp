/*
 * Keeps a shadow rectangle in step with a text. The shadow is made on the first Show, when the
 * text's plane, size and place can be copied; from then on showing, hiding, moving and fading pass
 * on to it, and the tag deletes it.
 */
#include "casino/bettag.h"

#include "kivlib/kivrect.h"

namespace {

constexpr int kShadowOffset = 2;

}  // namespace

BetTag::~BetTag() { delete m_poShadow; }

void BetTag::Show() {
  kivText::Show();
  if (!m_poShadow) {
    m_poShadow = new kivRect;
    m_poShadow->SetPlane(GetPlane());
    m_poShadow->InitRect(GetWidth(), GetHeight(), GetX() + kShadowOffset, GetY() + kShadowOffset,
                         GetPriority() - 2, -1);
    m_poShadow->SetFillColor(1, 1, 1);
    m_poShadow->SetFrameColor(0, 0, 0);
  }
  // The text may have changed size since the shadow was made.
  m_poShadow->SetSize(GetWidth(), GetHeight());
  if (GetAlpha() == 255)
    m_poShadow->Show();
  else
    m_poShadow->Hide();
}

void BetTag::Hide() {
  // A tag hidden half faded is opaque, with its shadow, when next shown.
  SetAlpha(255);
  kivText::Hide();
  if (m_poShadow) m_poShadow->Hide();
}

void BetTag::MoveTo(int x, int y) {
  kivText::MoveTo(x, y);
  if (m_poShadow) m_poShadow->MoveTo(x + kShadowOffset, y + kShadowOffset);
}

void BetTag::SetTagAlpha(int alpha) {
  SetAlpha(alpha);
  if (!m_poShadow || IsHidden()) return;
  if (alpha == 255)
    m_poShadow->Show();
  else
    m_poShadow->Hide();
}


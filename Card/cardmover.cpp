/*
 * Lets the move scripts drive a real card picture by handing their calls to the wrapped
 * CardDisplay, with the flight alone taking a detour through FlyCardActor.
 */
#include "Card/cardmover.h"

#include "Card/carddisplay.h"
#include "kivlib/kivmotion.h"

void FlyCardActor(kivActor* actor, int x, int y, kivScript* cue) {
  actor->SetMotion(new kivMotionTo(cue, x, y, false));
}

CardDisplayMover::~CardDisplayMover() {
  // A borrowed picture stays the table's and must outlive this mover, since the other methods use
  // the pointer unchecked.
  if (m_bOwned) delete m_poCard;
}

void CardDisplayMover::SetFace(CardCode card, bool faceDown, int design) {
  // A face-down picture is given FACE_DOWN_CARD, so the display never learns the real card.
  m_poCard->SetCard(faceDown ? FACE_DOWN_CARD : card);
  m_poCard->SetFaceDown(faceDown);
  m_poCard->SetDesign(design);
}

void CardDisplayMover::MoveTo(int x, int y) { m_poCard->MoveTo(x, y); }
int CardDisplayMover::GetPriority() const { return m_poCard->GetPriority(); }
void CardDisplayMover::SetPriority(int priority) { m_poCard->SetPriority(priority); }
void CardDisplayMover::SetTicksPerStep(int ticks) { m_poCard->SetTicksPerStep(ticks); }
int CardDisplayMover::GetTicksPerStep() const { return m_poCard->GetTicksPerStep(); }
void CardDisplayMover::Show() { m_poCard->Show(); }
void CardDisplayMover::Hide() { m_poCard->Hide(); }
void CardDisplayMover::FlyTo(int x, int y, kivScript* cue) { FlyCardActor(m_poCard, x, y, cue); }

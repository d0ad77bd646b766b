// The pictures of cards on the table. A CardDisplay shows one card code (a
// face, a back or a joker, chosen from the code and the user's card designs)
// and offers the game a click, right-click and drag protocol through its
// hooks; a StockDisplay shows a pile as a slightly ragged stack of pictures
// with shadows and lets the game react to a click on it. The games derive
// their own displays from both.
#pragma once

#include "kivlib/platform/geometry.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Card/card.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivprop.h"

class Resource;
class kivPlane;
class kivView;

// Set while the left button is down on any card picture.
extern bool cardBeingDragged;

// The picture of a card: the user's back for a hidden card (-1 or face
// down); else from the current room's card-face set. A set with one picture
// per design keeps every card in cels of that picture (GetCardCelNumber); an
// older set has a picture per card.
int32_t GetCardViewNumber(CardCode card, bool faceDown, int design);
// The cel of the card in its picture: the design for a back; in a
// one-picture set clubs 0-12 (two to ace), then diamonds, hearts and spades,
// 52 the joker of diamonds and 53 the joker of clubs.
int32_t GetCardCelNumber(CardCode card, int design, bool faceDown);

// What a card table shows and plays while its hands are dealt and played,
// loaded with the room and held while the table lasts: each is otherwise
// read and decoded in the frame that first shows or plays it, a frame
// dropped in the middle of a deal. Released when it goes.
class CardTablePreload {
 public:
  CardTablePreload() = default;
  ~CardTablePreload() { Release(); }
  CardTablePreload(const CardTablePreload&) = delete;
  CardTablePreload& operator=(const CardTablePreload&) = delete;

  // The faces of the room's set in the designs 0 to designs - 1, the
  // user's card back and the room's plaques (the flagged one marks the turn).
  void HoldCards(int designs);
  // Sound effects ("OGG " resources).
  void HoldSounds(std::initializer_list<int32_t> sounds);
  void Release();
  int GetHeldCount() const { return static_cast<int>(m_apHeld.size()); }

 private:
  void Hold(uint32_t type, int32_t number);

  std::vector<Resource*> m_apHeld;
};

class CardDisplay : public kivActor {
 public:
  // On the given plane, or on the shell's main plane; a back, ready to show.
  explicit CardDisplay(int owner, kivPlane* plane = nullptr);
  ~CardDisplay() override;

  // Whether the picture takes clicks now.
  virtual bool CanPlay();
  // The game's reactions to a click (or a right click) and to a drop. A drop
  // that is not taken puts the card back with RestoreDragStart.
  virtual void OnClick();
  virtual void OnDrop();
  virtual int32_t GetCardView();
  virtual int32_t GetCardCel();
  // The drawing priority while dragged.
  virtual int GetDragPriority();

  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void RightMouseUp(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;
  bool AcceptsLeftMouseDown(kivEvent& event) override;
  bool AcceptsRightMouseDown(kivEvent& event) override;
  // Shows the card's picture; an EMPTY_CARD hides it.
  void Show() override;

  void SetCard(CardCode card) { m_nCard = card; }
  CardCode GetCard() const { return m_nCard; }
  int GetOwner() const { return m_nOwner; }
  void SetFaceDown(bool faceDown) { m_bFaceDown = faceDown; }
  bool IsFaceDown() const { return m_bFaceDown; }
  void SetDesign(int design) { m_nDesign = design; }
  int GetDesign() const { return m_nDesign; }
  // Where and how high the picture lay when the drag began.
  int GetDragStartX() const { return m_nDragStartX; }
  int GetDragStartY() const { return m_nDragStartY; }
  int GetDragStartPriority() const { return m_nDragStartPriority; }
  // Puts the picture back where the drag began.
  void RestoreDragStart();

 protected:
  CardCode m_nCard = FACE_DOWN_CARD;
  int m_nOwner;
  bool m_bFaceDown = false;
  int m_nDesign = 0;
  int m_nDragStartX = 0;
  int m_nDragStartY = 0;
  int m_nDragStartPriority = 0;
};

// The four-seat trick table of Hearts and Spades, by table position (0
// bottom, 1 left, 2 top, 3 right; another position logs and counts as the
// bottom): where a seat's figure stands, where its card on the trick lies,
// and where card n of a hand of handSize lies. Face-up cards are 20 pixels
// apart, face-down ones 8; the bottom, left and right hands are centred in
// the span of a full face-up hand of fullHand cards, the top hand starts at
// its first point whatever its size. The right and top hands run backwards
// by default; flip turns that round, and so does a face-down hand.
kivPoint GetTrickTableSeatPosition(int position);
kivPoint GetTrickTableCardPosition(int position);
kivPoint GetTrickTableHandCardPosition(int position, int n, int handSize, int fullHand, bool faceUp, bool flip);
// Where the person at the bottom of a four-seat trick table stands: right
// of their hand, clear of it and of the right seat's hand, so neither their
// figure (a made face's pieces too) nor the decor placed around it covers a
// card, and no card hides the face.
kivPoint GetTrickTablePersonSeatPosition();
// With the person standing there, such a table's Last Trick button stands
// at the other end of the table's foot, left of the person's hand and above
// the menu bar, and End Replay, shown with it during a replay, beside it:
// both clear of the person's figure and plaque and of the left seat's hand.
kivPoint GetTrickTableReviewButtonPosition();
kivPoint GetTrickTableEndReplayButtonPosition();

// A seat's card pictures at a table of thirteen-card hands: its hand and the
// card it has on the trick, of the game's own card display, made hidden in
// the seat's back design and deleted with it.
template <class Display>
class TrickSeatCards {
 public:
  static constexpr int HAND_SIZE = 13;

  TrickSeatCards() = default;
  TrickSeatCards(const TrickSeatCards&) = delete;
  TrickSeatCards& operator=(const TrickSeatCards&) = delete;
  ~TrickSeatCards() {
    for (Display*& card : hand) {
      delete card;
      card = nullptr;
    }
    delete trick;
    trick = nullptr;
  }

  void Make(int seat) {
    for (Display*& card : hand) card = MakeHidden(seat);
    trick = MakeHidden(seat);
  }
  Display* GetHandCard(int k) const { return k >= 0 && k < HAND_SIZE ? hand[k] : nullptr; }
  // The shown face-up hand card of the card, or null.
  Display* FindHandCard(CardCode card) const {
    for (Display* display : hand)
      if (display && display->IsShown() && !display->IsFaceDown() && display->GetCard() == card) return display;
    return nullptr;
  }
  void StopMotions() {
    for (Display* card : hand)
      if (card) card->SetMotion(nullptr);
    if (trick) trick->SetMotion(nullptr);
  }
  void Hide() {
    for (Display* card : hand) card->Hide();
    trick->Hide();
  }
  // Card k of the hand at its place, layer above the table's hand layer:
  // face up in the seat's design, or a back in the design of the seat
  // across.
  void ShowHandCard(int k, int seat, CardCode card, bool faceUp, kivPoint at, int layer) {
    Display* display = hand[k];
    display->SetCard(faceUp ? card : FACE_DOWN_CARD);
    display->SetFaceDown(!faceUp);
    display->SetDesign(faceUp ? seat : (seat + 2) % 4);
    display->MoveTo(at.x, at.y);
    display->SetPriority(10 + layer);
    display->Show();
  }
  // The seat's card on the trick, over the cards played before it since
  // the leader led.
  void ShowTrickCard(int seat, CardCode card, int leader, kivPoint at) {
    trick->SetCard(card);
    trick->SetFaceDown(false);
    trick->SetDesign(seat);
    trick->MoveTo(at.x, at.y);
    trick->SetPriority(24 + (seat - leader + 4) % 4);
    trick->Show();
  }

  // A card picture of the seat, empty and hidden.
  static Display* MakeHidden(int seat) {
    auto* card = new Display(seat);
    card->SetDesign(seat);
    card->SetCard(EMPTY_CARD);
    card->Hide();
    return card;
  }

  Display* hand[HAND_SIZE] = {};
  Display* trick = nullptr;
};

class StockDisplay : public kivActor {
 public:
  // The most pictures a stack shows.
  static constexpr int MAX_STACK = MAX_DECK_SIZE;

  StockDisplay(int unused, int design);
  ~StockDisplay() override;

  // Shows count pictures of the card (usually -1, backs), each a little off
  // the one below, with shadows; hides the rest and shows the stock.
  virtual void ShowStack(int count, CardCode card);
  virtual bool CanClick();
  virtual void OnClick();
  // The game's own picture class for the stack.
  virtual CardDisplay* CreateCardDisplay(kivPlane* plane);
  virtual int32_t GetShadowView();

  void LeftMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void Init() override;
  void MoveTo(int x, int y) override;
  void Hide() override;
  bool ContainsEvent(kivEvent& event) override;

  int GetVisibleCount();
  int GetTopCardX();
  int GetTopCardY();
  CardDisplay* GetTopCardDisplay();
  // The sums of the first n offset pairs.
  static int GetStackOffsetX(int n);
  static int GetStackOffsetY(int n);
  // Where a card laid on the stack goes.
  int GetNextCardX();
  int GetNextCardY();

  int GetDesign() const { return m_nDesign; }
  CardDisplay* GetCardDisplay(int index) const;
  kivView* GetShadow(int index) const;

 protected:
  int m_nDesign;
  std::array<CardDisplay*, MAX_STACK> m_apCards{};
  std::array<kivView*, MAX_STACK> m_apShadows{};
};

// Fades a card picture out, alphaStep of alpha a doit from 255; at the doit
// where the alpha would reach 0 or below it hides the picture and ends
// (cueing its script, if any).
class CardFadeCycle : public kivCycle {
 public:
  CardFadeCycle(kivScript* script, int alphaStep) : kivCycle(script), m_nAlphaStep(alphaStep) {}
  void Init(kivProp* prop, bool hide) override;
  void Doit() override;

 private:
  int m_nAlphaStep;
  int m_nSteps = 0;
};

// A card picture of a game played from hands held round the table (Go Fish,
// Old Maid): it lies turned to one of four sides, is pressed rather than
// dragged (a right press counts as a left one, and the pointer's moves and
// the left release do nothing), fades out as its card leaves the table and is
// stopped still between moves.
class HandCardDisplay : public CardDisplay {
 public:
  // fadeStep: the alpha the fade takes away a doit.
  HandCardDisplay(int owner, int fadeStep) : CardDisplay(owner), m_nFadeStep(fadeStep) { m_bDraggable = false; }

  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  void LeftMouseUp(kivEvent&) override {}
  void MouseMove(kivEvent&) override {}

  void SetOrientation(int orientation) { m_nOrientation = orientation & 3; }
  int GetOrientation() const { return m_nOrientation; }
  // The card fades out, hides and cues the script, if any.
  void StartFade(kivScript* script) { SetCycle(new CardFadeCycle(script, m_nFadeStep)); }
  // No motion or cycler, alpha 255.
  virtual void Still() {
    SetCycle(nullptr);
    SetMotion(nullptr);
    SetAlpha(255);
  }

 protected:
  int m_nOrientation = 0;

 private:
  int m_nFadeStep;
};

// A card picture as the move scripts of the card tables see it: the scripts
// fly, turn and hide cards through this and know nothing of windows. The
// room answers with its card pictures (CardDisplayMover); the simulator and
// the tests answer with HeadlessCardMover, which only logs the flights, so
// the scripts play whole games without a window.
#pragma once

#include <vector>

#include "Card/card.h"

class CardDisplay;
class kivActor;
class kivScript;

class CardMover {
 public:
  virtual ~CardMover() = default;
  // A card face up, or its back (faceDown) in the design.
  virtual void SetFace(CardCode card, bool faceDown, int design) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual int GetPriority() const = 0;
  virtual void SetPriority(int priority) = 0;
  virtual void SetTicksPerStep(int ticks) = 0;
  virtual int GetTicksPerStep() const = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Flies to the point at the ticks per step set; the cue script (when
  // given) is cued on arrival.
  virtual void FlyTo(int x, int y, kivScript* cue) = 0;
};

// Flies the actor to the point at its own ticks per step; the cue script
// (when given) is cued on arrival.
void FlyCardActor(kivActor* actor, int x, int y, kivScript* cue);

// A card picture of the table: the script's own (owned: deleted with the
// mover) or one of the table's, borrowed.
class CardDisplayMover : public CardMover {
 public:
  CardDisplayMover(CardDisplay* card, bool owned) : m_poCard(card), m_bOwned(owned) {}
  ~CardDisplayMover() override;
  CardDisplayMover(const CardDisplayMover&) = delete;
  CardDisplayMover& operator=(const CardDisplayMover&) = delete;

  void SetFace(CardCode card, bool faceDown, int design) override;
  void MoveTo(int x, int y) override;
  int GetPriority() const override;
  void SetPriority(int priority) override;
  void SetTicksPerStep(int ticks) override;
  int GetTicksPerStep() const override;
  void Show() override;
  void Hide() override;
  void FlyTo(int x, int y, kivScript* cue) override;
  CardDisplay* GetDisplay() const { return m_poCard; }

 private:
  CardDisplay* m_poCard;
  bool m_bOwned;
};

// A flight a headless mover logged: where to, at what ticks per step, the
// card it showed (FACE_DOWN_CARD for a back) and whether it cues a script.
struct CardFlight {
  int x, y, ticks;
  CardCode card;
  bool cues;
};

// A picture without a window: it keeps its face, priority and speed and
// logs its flights; a flight ends as soon as it begins (the headless table
// cues its script itself).
class HeadlessCardMover : public CardMover {
 public:
  HeadlessCardMover(std::vector<CardFlight>& flights, int priority) : m_rFlights(flights), m_nPriority(priority) {}
  void SetFace(CardCode card, bool faceDown, int) override { m_nCard = faceDown ? FACE_DOWN_CARD : card; }
  void MoveTo(int x, int y) override {
    m_nX = x;
    m_nY = y;
  }
  int GetPriority() const override { return m_nPriority; }
  void SetPriority(int priority) override { m_nPriority = priority; }
  void SetTicksPerStep(int ticks) override { m_nTicks = ticks; }
  int GetTicksPerStep() const override { return m_nTicks; }
  void Show() override { m_bShown = true; }
  void Hide() override { m_bShown = false; }
  void FlyTo(int x, int y, kivScript* cue) override {
    m_rFlights.push_back({x, y, m_nTicks, m_nCard, cue != nullptr});
    MoveTo(x, y);
  }
  CardCode GetCard() const { return m_nCard; }
  bool IsShown() const { return m_bShown; }
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }

 private:
  std::vector<CardFlight>& m_rFlights;
  CardCode m_nCard = FACE_DOWN_CARD;
  int m_nPriority;
  int m_nTicks = 0;
  int m_nX = 0, m_nY = 0;
  bool m_bShown = false;
};

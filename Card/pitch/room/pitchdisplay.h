// The Pitch table: each seat's character with its plaque (its bid, and the
// tricks taken under a smudge), a fan of up to six cards, its card in the
// trick and, once the hand is over, the cards it took; the score panel in
// the corner, the trump sign, the review and end-replay buttons and the
// invisible play area into which the person drops a card. The display keeps
// no game data: Refresh redraws everything from the rules record. It owns
// the bid and standings dialogs and the trick review.
#pragma once

#include <cstdint>
#include <string>

#include "Card/carddisplay.h"
#include "Card/pitch/pitchstate.h"
#include "kivlib/kivobject.h"
#include "kivlib/platform/geometry.h"

class kivButton;
class kivRect;
class kivText;
class kivView;
class PitchBidDialog;
class PitchGame;
class PitchRoom;
class PitchReviewTricksDialog;
class PitchStandingsDialog;

// Pictures of the table.
constexpr int32_t PITCH_TRUMP_SIGN_VIEW = 3100000;  // + trump suit - 1
constexpr int32_t PITCH_TRUMP_LABEL_VIEW = 3100004;
constexpr int32_t PITCH_SCORE_PANEL_VIEW = 3116010;
// The buttons of the table and the ids they report.
constexpr int PITCH_BUTTON_SMUDGE = -1;
constexpr int PITCH_BUTTON_PASS = 0;
constexpr int PITCH_BUTTON_REVIEW = 100;
constexpr int PITCH_BUTTON_END_REPLAY = 101;
// The play area the person drops a card into.
constexpr int PITCH_PLAY_X = 175, PITCH_PLAY_Y = 125, PITCH_PLAY_WIDTH = 450, PITCH_PLAY_HEIGHT = 320;

// A card of a seat's hand or trick: the person plays it by a right press or
// by dropping it into the play area.
class PitchCardDisplay : public CardDisplay {
 public:
  using CardDisplay::CardDisplay;
  bool CanPlay() override;
  void OnClick() override;
  void OnDrop() override;
};

// A card of a taken pile: only shown.
class PitchTakenCardDisplay : public CardDisplay {
 public:
  using CardDisplay::CardDisplay;
};

class PitchPlayerDisplay : public kivObject {
 public:
  ~PitchPlayerDisplay() override;
  void Init(int seat);
  void Update();
  void UpdatePlaque();
  // The plaque's line: the bid while it counts, the tricks under a smudge.
  static std::string PlaqueText(PitchState& state, int seat);

  PitchCardDisplay* GetHandCard(int slot) const {
    return slot >= 0 && slot < PITCH_HAND_SIZE ? m_apHand[slot] : nullptr;
  }
  PitchCardDisplay* GetTrickCard() const { return m_poTrick; }
  PitchTakenCardDisplay* GetTakenCard(int slot) const {
    return slot >= 0 && slot < PITCH_TAKEN_SIZE ? m_apTaken[slot] : nullptr;
  }
  void StopMotions();

 private:
  int m_nSeat = 0;
  PitchCardDisplay* m_apHand[PITCH_HAND_SIZE] = {};
  PitchCardDisplay* m_poTrick = nullptr;
  PitchTakenCardDisplay* m_apTaken[PITCH_TAKEN_SIZE] = {};
};

// The names and scores in the corner.
class PitchScoreDisplay : public kivObject {
 public:
  void Init();
  void Refresh();
  kivText* GetScoreText(int seat) const { return seat >= 0 && seat < PITCH_NUM_PLAYERS ? m_apScores[seat] : nullptr; }

 private:
  kivView* m_poBackground = nullptr;
  kivText* m_apNames[PITCH_NUM_PLAYERS] = {};
  kivText* m_apScores[PITCH_NUM_PLAYERS] = {};
};

class PitchDisplay : public kivObject {
 public:
  PitchDisplay(PitchRoom& room, PitchState& state, PitchGame& game);
  ~PitchDisplay() override;

  void Init();
  void Refresh();
  void RefreshPlaques();
  void ShowStandings();
  void AskBid();
  void CloseBidDialog();
  void ShowIllegalPlayMessage(int reason);
  // The table stands still: no animation, no pending step, nobody speaking,
  // no card moving.
  void StopAnimations();
  // The room's buttons, the bid dialog's buttons and the menu's commands.
  void OnChoice(int id);

  // --- The layout -----------------------------------------------------------------
  static kivPoint GetSeatPosition(int seat);
  static kivPoint GetTrickCardPosition(int seat);
  static kivPoint GetHandCardPosition(int seat, int n, int handSize, bool faceUp, bool flip);
  static int GetHandCardPriority(int seat, int n, int handSize, bool faceUp);
  static kivPoint GetTakenCardPosition(int seat, int n, int takenSize, bool flip);
  // Taken cards lie at 10 to 33.
  static int GetTakenCardPriority(int seat, int n);
  // The turn of a taken card's face (CardDisplay::SetDesign).
  static int GetTakenCardDesign(int seat);

  PitchPlayerDisplay* GetPlayer(int seat) const {
    return seat >= 0 && seat < PITCH_NUM_PLAYERS ? m_apPlayers[seat] : nullptr;
  }
  PitchScoreDisplay* GetScorePanel() const { return m_poScore; }
  PitchBidDialog* GetBidDialog() const { return m_poBid; }
  PitchStandingsDialog* GetStandings() const { return m_poStandings; }
  PitchReviewTricksDialog* GetReview() const { return m_poReview; }
  kivView* GetTrumpSign() const { return m_poTrumpSign; }
  kivView* GetTrumpLabel() const { return m_poTrumpLabel; }
  kivButton* GetReviewButton() const { return m_poReviewButton; }
  kivButton* GetEndReplayButton() const { return m_poEndReplayButton; }
  kivRect* GetPlayArea() const { return m_poPlayArea; }
  bool ShowsAllHands() const { return m_bShowAllHands; }
  PitchRoom& Room() { return m_rRoom; }
  PitchState& State() { return m_rState; }
  PitchGame& Game() { return m_rGame; }

 private:
  PitchRoom& m_rRoom;
  PitchState& m_rState;
  PitchGame& m_rGame;
  PitchPlayerDisplay* m_apPlayers[PITCH_NUM_PLAYERS] = {};
  PitchScoreDisplay* m_poScore = nullptr;
  PitchBidDialog* m_poBid = nullptr;
  PitchStandingsDialog* m_poStandings = nullptr;
  kivView* m_poTrumpSign = nullptr;
  kivView* m_poTrumpLabel = nullptr;
  PitchReviewTricksDialog* m_poReview = nullptr;
  kivButton* m_poReviewButton = nullptr;
  kivButton* m_poEndReplayButton = nullptr;
  kivRect* m_poPlayArea = nullptr;
  bool m_bShowAllHands = false;
};

// The table while a Pitch room exists.
extern PitchDisplay* pitchDisplay;

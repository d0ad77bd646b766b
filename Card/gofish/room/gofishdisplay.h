// The Go Fish table under water: each seat's character with its hand, book
// bottle, chat balloon and the invisible chooser over an opponent's figure,
// the 52 card pictures lent out at every redraw, the four puffs of a book,
// the standings, and the scenery (five fish to fish with, a crab, a
// starfish, the characters' bubbles). The pictures take the person's presses
// (through the base table's ClickCard, ClickPlayer and ClickBottle); the
// five moves run as animation scripts in the room script's place, each
// applying the base table's move to the state when it shows it.
#pragma once

#include <cstdint>

#include "Card/carddealscript.h"
#include "Card/carddisplay.h"
#include "Card/cardstandings.h"
#include "Card/cardtabledisplay.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/gofishtable.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivobject.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/geometry.h"

class GoFishRoom;
class GoFishDisplay;
class kivText;
class kivView;

// Pictures and sounds of the table.
constexpr int32_t GOFISH_ROOM_VIEW = 3402000;
constexpr int32_t GOFISH_OVERLAY_VIEW = 3402001;
constexpr int32_t GOFISH_BACK_VIEW = 3402003;
constexpr int32_t GOFISH_BOTTLE_VIEW = 3402004;  // + seat
constexpr int32_t GOFISH_BALLOON_VIEW = 3402010;
constexpr int32_t GOFISH_FIRST_FISH_VIEW = 3402011;
constexpr int32_t GOFISH_LAST_FISH_VIEW = 3402027;
constexpr int32_t GOFISH_COMPACT_BACK_VIEW = 3402028;
constexpr int32_t GOFISH_ASKED_VIEW = 3402030;
constexpr int32_t GOFISH_COMPACT_ASKED_VIEW = 3402031;
constexpr int32_t GOFISH_BUBBLE_VIEW = 3402032;  // + 0 or 1
constexpr int32_t GOFISH_STARFISH_VIEW = 3402034;
constexpr int32_t GOFISH_CRAB_VIEW = 3402035;
constexpr int32_t GOFISH_CRAB_DIG_VIEW = 3402036;
constexpr int32_t GOFISH_FACES_VIEW = 3402037;  // + orientation
constexpr int32_t GOFISH_POOF_VIEW = 3108004;
constexpr int GOFISH_SOUND_GESTURE = 3402001;
constexpr int GOFISH_SOUND_PRESS = 3402002;
constexpr int GOFISH_SOUND_SPLASH = 5032;
constexpr int GOFISH_SOUND_ARRIVES = 5033;
constexpr int GOFISH_SOUND_GESTURE_BACK = 993402000;
constexpr int GOFISH_STANDINGS_OK = CardSeatStandingsDialog::ID_OK;
constexpr int GOFISH_CARD_PICTURES = 52;
constexpr int GOFISH_HINT_CARD = 1000508;
constexpr int GOFISH_HINT_BOTTLE = 1000265;

// Where a seat's character and hand lie, and how its cards fan.
struct GoFishSeatLayout {
  int characterX, characterY;
  int handX, handY;
  bool horizontal;
  bool compact;
};

// The picture and cel of a card: a face by suit block (spades, clubs,
// diamonds, hearts) and rank (ace first), or a back by orientation.
int32_t GoFishCardView(CardCode card, int orientation, bool compact);
int32_t GoFishCardCel(CardCode card, int orientation);

// Its fade takes 26 doits.
class GoFishCardDisplay : public HandCardDisplay {
 public:
  GoFishCardDisplay() : HandCardDisplay(-1, 10) {}
  ~GoFishCardDisplay() override;

  int32_t GetCardView() override;
  int32_t GetCardCel() override;
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void RightMouseUp(kivEvent&) override {}
  void Hide() override;

  void SetOwner(int seat) { m_nOwner = seat; }
  void SetHandIndex(int index) { m_nHandIndex = index; }
  int GetHandIndex() const { return m_nHandIndex; }
  void SetAskedMark(bool on);
  bool HasAskedMark() const;
  kivView* GetAskedMark() const { return m_poMark; }

 private:
  bool IsCompact() const;
  int m_nHandIndex = -1;
  kivView* m_poMark = nullptr;
};

// Each player's book bottle; its cels carry the Go Fish gesture (cel 0 the
// hand up), the last cel the bottle at rest. A person's bottle is pressed to
// say Go Fish.
class GoFishBottle : public kivProp {
 public:
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  void Doit() override;
  void SetSeat(int seat) { m_nSeat = seat; }
  void SetClickable(bool on) { m_bClickable = on; }
  void SetBlinking(bool on);
  bool IsBlinking() const { return m_bBlinking; }
  // The bottle at rest: no cycler, no blink, the last cel but one, shown.
  void Rest();
  // Shown, at rest unless a gesture or a blink runs.
  void ShowAtRest();

 private:
  int m_nSeat = 0;
  bool m_bClickable = false;
  bool m_bBlinking = false;
  int m_nBlink = 0;
};

// The invisible press area over an opponent's figure: pressed, the
// opponent is the one asked.
class GoFishPlayerChooser : public kivFeature {
 public:
  explicit GoFishPlayerChooser(int seat) : m_nSeat(seat) {}
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  void LeftMouseUp(kivEvent&) override {}
  void RightMouseUp(kivEvent&) override {}
  int GetSeat() const { return m_nSeat; }

 private:
  int m_nSeat;
};

class GoFishPlayerChatBalloon : public kivView {
 public:
  ~GoFishPlayerChatBalloon() override;
  void Create(int seat);
  void Place(int x, int y, int cel);
  void Show() override;
  void Hide() override;
  // "Do you have any …?" to the asked player, for the chosen card's rank.
  void ShowAsk();
  void SetText(const char* text);
  kivText* GetText() const { return m_poText; }

 private:
  int m_nSeat = 0;
  kivText* m_poText = nullptr;
};

class GoFishPlayerDisplay : public kivObject {
 public:
  ~GoFishPlayerDisplay() override;
  void Init(int seat, GoFishDisplay& display);
  // Places the character and its plaque's name and books; unless namesOnly
  // also lays the hand out on pictures lent from the display.
  void Update(bool namesOnly);
  void HideAll();
  kivPoint GetCardPosition(int n) const;
  // Where arriving card n (from 1) lands.
  kivPoint GetArrivalPosition(int n) const;
  int GetCardOrientation(bool faceDown) const;
  // The picture showing the hand's card at the index; null when none.
  GoFishCardDisplay* FindCard(int handIndex) const;
  GoFishCardDisplay* GetLentCard(int i) const { return i >= 0 && i < GOFISH_MAX_HAND_SIZE ? m_apCards[i] : nullptr; }
  int GetSeat() const { return m_nSeat; }
  GoFishBottle* GetBottle() const { return m_poBottle; }
  GoFishPlayerChooser* GetChooser() const { return m_poChooser; }
  GoFishPlayerChatBalloon* GetBalloon() const { return m_poBalloon; }
  kivProp* GetBubble() const { return m_poBubble; }
  void PlaceBubble();

 private:
  void PlaceCharacter();
  int m_nSeat = 0;
  GoFishDisplay* m_poDisplay = nullptr;
  GoFishCardDisplay* m_apCards[GOFISH_MAX_HAND_SIZE] = {};
  GoFishBottle* m_poBottle = nullptr;
  GoFishPlayerChooser* m_poChooser = nullptr;
  GoFishPlayerChatBalloon* m_poBalloon = nullptr;
  kivProp* m_poBubble = nullptr;
};

class GoFishStandingsDialog : public CardSeatStandingsDialog {
 public:
  GoFishStandingsDialog() : CardSeatStandingsDialog(GOFISH_NUM_PLAYERS, 3, 0) {}
  void ShowResults();
  void ButtonClicked(int id) override;
  void SetNewGameOnClose(bool on) { m_bNewGameOnClose = on; }
  kivView* GetWinnerMarker() const { return GetCrown(); }

 private:
  bool m_bNewGameOnClose = false;
};

// --- The scenery ------------------------------------------------------------------

// One row of the fish types: the fish's picture, its cels and its pace.
struct GoFishFishType {
  int32_t view;
  int leftFirst, leftLast;
  int turnRightFirst, turnRightLast;
  int rightFirst, rightLast;
  int turnLeftFirst, turnLeftLast;
  int delay;
};
constexpr int GOFISH_FISH_TYPES = 17;
const GoFishFishType& GoFishFishTypeRow(int row);
// The speed class of a delay: 0 slow (9 and more), 1 medium (5 to 8), 2 fast.
int GoFishSpeedClass(int delay);
// The row a new fish takes, given how many of each class swim now; the log
// names the class.
int GoFishChooseFishRow(const int counts[3], const GoFishState& state);

class GoFishFish;

class GoFishFishScript : public kivScript {
 public:
  enum { IDLE = 0, CROSSING = 1, GLIDE = 2, TURN = 3, SWIM = 4 };
  explicit GoFishFishScript(GoFishFish& fish) : m_rFish(fish) {}
  void ChangeState(int state) override;
  int GetDirection() const { return m_nDirection; }
  bool IsFleeing() const { return m_bFleeing; }
  const GoFishFishType& Type() const { return m_oType; }

 private:
  GoFishFish& m_rFish;
  bool m_bFleeing = false;
  int m_nSteps = 0;
  int m_nDirection = 1;
  GoFishFishType m_oType = {};
};

class GoFishFish : public kivActor {
 public:
  GoFishFish();
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void RightMouseDown(kivEvent& event) override { LeftMouseDown(event); }
  GoFishFishScript* FishScript() const { return m_poFishScript; }
  bool active = true;
  bool swimming = false;
  bool leaving = false;

 private:
  GoFishFishScript* m_poFishScript = nullptr;
};

class GoFishCrab : public kivActor {
 public:
  void Doit() override;
  void Reset();
  bool IsDigging() const { return GetView() == GOFISH_CRAB_DIG_VIEW; }

 private:
  int m_nDirection = 1;
  int m_nSteps = 0;
  int m_nWait = 0;
  int m_nCelStep = 1;
  int m_nTarget = 0;
};

class GoFishStarfish : public kivProp {
 public:
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
};

class GoFishStarfishScript : public kivScript {
 public:
  void DoState() override;
};

class GoFishBubbleScript : public kivScript {
 public:
  explicit GoFishBubbleScript(GoFishPlayerDisplay& player) : m_rPlayer(player) {}
  void DoState() override;

 private:
  GoFishPlayerDisplay& m_rPlayer;
};

// --- The table ----------------------------------------------------------------------

class GoFishDisplay : public CardTableDisplay<GoFishTable, GoFishGame, GoFishRoom> {
 public:
  GoFishDisplay(GoFishGame& game, GoFishRoom& room);
  ~GoFishDisplay() override;

  void Init();
  // The base table's moves, drawn and animated.
  void Refresh() override { Update(); }
  void HideBalloons() override;
  void ResetTable() override;
  void ShowStandings() override;
  void StartFish() override;
  void BlinkBottle(int seat) override;
  void RunDeal() override;
  void RunRefill() override;
  void RunBook(int i0, int i1, int i2, int i3) override;
  void RunAsk() override;
  void RunGoFish() override;
  void RunFish(int fish) override;
  bool IsFishSwimming(int i) const override;
  bool IsFishHidden(int i) const override;
  int GetFishX(int i) const override;

  void Update();
  void UpdateNames();
  void StopFish();
  static GoFishSeatLayout GetSeatLayout(int seat, bool showAllHands);
  GoFishSeatLayout GetSeatLayout(int seat) const { return GetSeatLayout(seat, m_bShowAllHands); }
  int GetHintValue(kivFeature* feature);
  // The next card picture not lent yet; null when all are.
  GoFishCardDisplay* TakeCard();
  // A press on a fish while the person must fish.
  void PressFish(GoFishFish& fish);

  GoFishPlayerDisplay* GetPlayer(int seat) const {
    return seat >= 0 && seat < GOFISH_NUM_PLAYERS ? m_apPlayers[seat] : nullptr;
  }
  GoFishCardDisplay* GetCardPicture(int i) const {
    return i >= 0 && i < GOFISH_CARD_PICTURES ? m_apCards[i] : nullptr;
  }
  kivProp* GetPoof(int i) const { return i >= 0 && i < 4 ? m_apPoofs[i] : nullptr; }
  GoFishFish* GetFish(int i) const { return i >= 0 && i < GOFISH_FISH_COUNT ? m_apFish[i] : nullptr; }
  GoFishCrab* GetCrab() const { return m_poCrab; }
  GoFishStarfish* GetStarfish() const { return m_poStarfish; }
  GoFishStandingsDialog* GetStandings() const { return m_poStandings; }
  bool ShowsAllHands() const { return m_bShowAllHands; }

 private:
  int m_nNextCard = 0;
  GoFishPlayerDisplay* m_apPlayers[GOFISH_NUM_PLAYERS] = {};
  GoFishCardDisplay* m_apCards[GOFISH_CARD_PICTURES] = {};
  kivProp* m_apPoofs[4] = {};
  GoFishFish* m_apFish[GOFISH_FISH_COUNT] = {};
  GoFishStarfish* m_poStarfish = nullptr;
  GoFishCrab* m_poCrab = nullptr;
  kivView* m_poOverlay = nullptr;
  GoFishStandingsDialog* m_poStandings = nullptr;
  bool m_bShowAllHands = false;
};

// --- The five moves --------------------------------------------------------------------

// Five cards each, one at a time, from the dealer's left; the rest to the
// stock.
class GoFishDealScript : public CardDealScript {
 public:
  GoFishDealScript();

 protected:
  bool IsTableReady() override;
  int OpeningPause(bool animated) override;
  int Dealer() override;
  int NextSeat(int seat) override;
  // The flying card takes the receiver's hand place, which sets its look.
  void ReadyFlight(CardDisplay& moving, int seat, int round) override;
  bool HasSeatPicture(int seat) override;
  kivPoint DealerPlace(int dealer) override;
  kivPoint LandingPlace(int seat, int round) override;
  void Land(int seat, CardCode card, bool animated) override;
  bool IsDealt(int cards, int rounds) override;
  // The rest is the stock, drawn from its first card.
  void FinishDeal(LogicalDeck& rest) override;
};

// Up to five cards from the stock into the current player's empty hand.
class GoFishRefillEmptyHandScript : public kivScript {
 public:
  GoFishRefillEmptyHandScript();
  ~GoFishRefillEmptyHandScript() override;
  void DoState() override;

 private:
  int m_nPlayer = 0;
  int m_nDrawn = 0;
  GoFishCardDisplay* m_poMoving = nullptr;
};

// The four cards of a book meet in the middle and vanish in puffs.
class GoFishRemoveFourOfAKindScript : public kivScript {
 public:
  GoFishRemoveFourOfAKindScript(int i0, int i1, int i2, int i3);
  void ChangeState(int state) override;

 private:
  int m_anIndex[4];
  int m_nRank = 0;
  GoFishCardDisplay* m_apCards[4] = {};
};

// The question, the cards handed over, or the Go Fish answer with the asked
// player's gesture.
class GoFishAskForCardsScript : public kivScript {
 public:
  GoFishAskForCardsScript();
  void ChangeState(int state) override;
  int GetMoved() const { return m_nMoved; }

 private:
  void End();
  int m_nAsked = -1;
  int m_nRank = 0;
  GoFishCardDisplay* m_apCards[3] = {};
  int m_anIndex[3] = {-1, -1, -1};
  CardCode m_anTaken[3] = {EMPTY_CARD, EMPTY_CARD, EMPTY_CARD};
  int m_nCards = -1;
  int m_nMoved = 0;
  bool m_bGesturePending = false;
};

// A fish turns into the card drawn from the stock and swims it to the
// fisher's hand; with no fish the card comes up at the pond's middle.
class GoFishFishForCardsScript : public kivScript {
 public:
  explicit GoFishFishForCardsScript(GoFishFish* fish);
  void ChangeState(int state) override;

 private:
  GoFishFish* m_poFish;
  GoFishCardDisplay* m_poCard = nullptr;
  CardCode m_nCard = EMPTY_CARD;
  int m_nAlpha = 0;
};

extern GoFishDisplay* goFishDisplay;

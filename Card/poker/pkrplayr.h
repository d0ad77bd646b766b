// The seats of the poker table: each seat's player (chips, part in the hand,
// cards and the marks around its plaque), the betting personality of a
// computer player (bet sizes and the draw-poker strategy), what each player
// has seen of the others, and the seat's character with its comments.
//
// Everything the players need of the program (the shell's seats and
// characters, speech, the displays) comes through PokerTableHooks, so the
// players run without a window; the room gives the table hooks that answer
// from the shell.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Card/card.h"
#include "Card/poker/pkrhand.h"
#include "kivlib/kivobject.h"

class kivScript;
class PokerCharacter;

constexpr int MAX_POKER_PLAYERS = 8;
constexpr int HUMAN_POSITION = 0;

// The money format of every amount at the table: "$1,234,567", "$5,000",
// "$500". Returns buf, which holds at least 16 characters.
char* FormatPokerMoney(int32_t amount, char* buf);
std::string FormatPokerMoney(int32_t amount);

// A text beside a seat: font 31 at its own size in the default colour,
// centred both ways. Keeps what it shows, so the rules can read it back; the
// room's kind also draws it.
class PokerLabel {
 public:
  virtual ~PokerLabel() = default;
  virtual void Place(int x, int y, int width, int height, int priority);
  virtual void SetText(const std::string& text) { m_sText = text; }
  virtual void Show() { m_bShown = true; }
  virtual void Hide() { m_bShown = false; }

  const std::string& GetText() const { return m_sText; }
  bool IsShown() const { return m_bShown; }
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetPriority() const { return m_nPriority; }

 private:
  std::string m_sText;
  bool m_bShown = false;
  int m_nX = 0, m_nY = 0, m_nWidth = 0, m_nHeight = 0, m_nPriority = 0;
};

// A picture beside a seat (the action box, the winner mark).
class PokerPicture {
 public:
  virtual ~PokerPicture() = default;
  virtual void Place(int view, int x, int y, int priority);
  virtual void Show() { m_bShown = true; }
  virtual void Hide() { m_bShown = false; }
  // The size of the placed picture (a small chip's without a window).
  virtual int GetWidth() const { return 24; }
  virtual int GetHeight() const { return 16; }

  int GetView() const { return m_nView; }
  bool IsShown() const { return m_bShown; }
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }
  int GetPriority() const { return m_nPriority; }

 private:
  bool m_bShown = false;
  int m_nView = 0, m_nX = 0, m_nY = 0, m_nPriority = 0;
};

// What the players ask of the program. The defaults answer for a table
// without a window: every seat but the user's a computer, no characters, the
// displays keeping their state only.
class PokerTableHooks {
 public:
  virtual ~PokerTableHooks() = default;
  // The shell's number of seats.
  virtual int GetSeatCount() { return MAX_POKER_PLAYERS; }
  // The seat player's type: 0 empty, 1 computer, 2 or 3 human.
  virtual int GetSeatPlayerType(int seat) { return seat >= 0 && seat < MAX_POKER_PLAYERS ? seatTypes[seat] : 0; }
  virtual bool HasCharacter(int) { return false; }
  virtual void MoveCharacter(int, int, int) {}
  virtual void ShowCharacter(int) {}
  virtual void HideCharacter(int) {}
  // The first score line of the seat character's plaque.
  virtual void SetPlaqueScore(int, const std::string&) {}
  // Hands the line to the shell; the shell cues the script when it ends.
  virtual void Speak(const CardRemark&, kivScript*) {}
  // The script goes on at the next doit.
  virtual void CueScript(kivScript*) {}
  virtual void RedrawAll() {}
  virtual PokerLabel* MakeLabel() { return new PokerLabel; }
  virtual PokerPicture* MakePicture() { return new PokerPicture; }
  // The tutorial panel takes the game's four topics, when there is one.
  virtual void LoadTutorialTopics() {}

  // What the table asks besides. The defaults keep what they are told in the
  // members below, for tests and tools.
  virtual void PlaySound(int) {}
  virtual bool IsSoundOn() { return false; }
  // The settings file's text of a key, empty when it has none.
  virtual std::string GetSettingString(const char* key) {
    const auto it = settings.find(key);
    return it == settings.end() ? std::string() : it->second;
  }
  // Whether the settings file has the key; value takes its number.
  virtual bool GetSettingInt(const char* key, int& value);
  virtual void ShowMessage(const std::string& text, const std::string&) { messages.push_back(text); }
  // The number of players chosen for poker and the win option.
  virtual int GetPlayerCount() { return playerCount; }
  virtual int GetWinOption() { return winOption; }
  // The user's statistics after a game: net money is the final bankroll
  // less the starting one.
  virtual void RecordGameResult(bool won, int32_t netMoney) {
    ++gamesPlayed;
    gamesWon += won ? 1 : 0;
    totalNetMoney += netMoney;
  }
  // False while a tutorial runs or the standings show.
  virtual bool CanGiveRewards() { return true; }
  virtual void GiveReward(int, int trigger) { rewards.push_back(trigger); }
  virtual void ClearRewardsBlocked() {}
  virtual bool ShowAllHands() { return false; }
  // The room's dialogs: all hidden; the ante asked (the room script goes on
  // with the hand once it is answered).
  virtual void HideDialogs() {}
  virtual void AskAnte() { ++antesAsked; }
  // The deal of a hand starts as the room script's child script.
  virtual void StartDealScript() { ++dealsStarted; }
  // The hand script, which waits for a posted action.
  virtual bool IsHandScriptRunning() { return handScriptRunning; }
  virtual void CueHandScript() { ++handScriptCues; }
  // The hand under way stops: its script, the speech and the card flights.
  virtual void StopHand() {}
  // Where the seat's character stands, when it has one.
  virtual bool GetCharacterAnchor(int, int&, int&) { return false; }
  virtual void ShowTurnMarker(int) {}
  // The table's 52 cards with their pictures, owned by the hooks; left empty,
  // the table makes bare cards of its own.
  virtual void MakeDeck(std::vector<PokerCard*>&) {}
  // A card flies to its place and cues the script when it arrives.
  virtual void MoveCard(PokerCard* card, int x, int y, int priority, kivScript* cue) {
    if (PokerCardPicture* picture = card ? card->GetPicture() : nullptr) picture->Place(x, y, priority);
    CueScript(cue);
  }

  // The hand: the script that waits for remarks, cards and posted actions;
  // the seat whose character has the turn; a computer player's pause in
  // ticks (the user's game speed).
  virtual kivScript* GetHandScript() { return nullptr; }
  virtual void SetTurnSeat(int seat) { turnSeat = seat; }
  virtual int GetComputerPause() { return 0; }
  // The user's turns. The play dialog answers 1 check or call, 2 open or
  // raise, 3 fold; the bet dialog 30001 OK with its amount in dollars, or
  // 30002 Cancel; the discard dialog marks the cards to throw away (flag k:
  // the card at hand index 4 - k). The defaults answer from the members.
  virtual void AskMakePlay(int32_t, int32_t, bool, bool, int) { ++playsAsked; }
  virtual int GetMakePlayAnswer() { return makePlayAnswer; }
  virtual void AskBet(bool, int32_t, int32_t lMin, int32_t) {
    ++betsAsked;
    if (betAmount < lMin) betAmount = lMin;
  }
  virtual int GetBetAnswer() { return betAnswer; }
  virtual int32_t GetBetAmount() { return betAmount; }
  virtual void AskDiscard(int) { ++discardsAsked; }
  virtual void GetDiscardSelection(uint8_t flags[5]) {
    for (int k = 0; k < 5; ++k) flags[k] = discardSelection[k];
  }

  int seatTypes[MAX_POKER_PLAYERS] = {2, 1, 1, 1, 1, 1, 1, 1};
  int turnSeat = -1;
  int makePlayAnswer = 1;
  int betAnswer = 30001;
  int32_t betAmount = 0;
  uint8_t discardSelection[5] = {};
  int playsAsked = 0;
  int betsAsked = 0;
  int discardsAsked = 0;
  std::map<std::string, std::string> settings;
  std::vector<std::string> messages;
  std::vector<int> rewards;
  int playerCount = 6;
  int winOption = 0;
  int gamesPlayed = 0;
  int gamesWon = 0;
  int32_t totalNetMoney = 0;
  int antesAsked = 0;
  int dealsStarted = 0;
  int handScriptCues = 0;
  bool handScriptRunning = true;
};

// The table's hooks, or the plain ones while no table is set up.
PokerTableHooks& GetPokerHooks();

// The 59 numbers of one draw-poker strategy.
struct DrawDecisionParams {
  int16_t shCallEase = 0;
  int16_t shUncontestedPrior = 0;
  int16_t shLooseThreshold = 0;
  int16_t shPriorWeight = 0;
  int16_t shOldBetWeight = 0;
  int16_t shOldCallWeight = 0;
  int16_t shCurrentBetWeight = 0;
  int16_t shCurrentCallWeight = 0;
  int16_t shStoodPatWeight = 0;
  int16_t shDrewOneWeight = 0;
  int16_t shDrewTwoWeight = 0;
  int16_t shDrewThreeWeight = 0;
  int16_t shCallDownChance = 0;
  int16_t shBetThreshold3 = 0;
  int16_t shBetThreshold2 = 0;
  int16_t shBetThreshold1 = 0;
  int16_t shThresholdNoise = 0;
  int16_t shCallMarginUnit = 0;
  int16_t shBetChance3 = 0;
  int16_t shBetChance2 = 0;
  int16_t shBetChance1 = 0;
  int16_t shStepDownChance = 0;
  int16_t shReconsiderChance = 0;
  int16_t shCheckPressure = 0;
  int16_t shBetPressure = 0;
  int16_t shBluffRate = 0;
  int16_t shHandStrength[PokerHand::DRAWNUMBEROFINDICES] = {};
  int16_t shDrawTwoChance = 0;

  static constexpr int COUNT = 59;
  // Member n (0 .. 58) in the order above.
  int16_t Get(int n) const;
};

// What a player has seen of each seat, by the number of players dealt in.
class DrawOpponentStats {
 public:
  static constexpr uint16_t COUNTER_LIMIT = 12287;
  static constexpr uint8_t SHOWDOWN_HALVING = 80;

  struct Cell {
    uint16_t ushHandsDealt = 0;
    uint16_t ushUncontestedWins = 0;
    uint8_t ucShowdowns = 0;
  };

  void ClearDrawStats(int16_t shSeat);
  void CountHandDealt(int16_t shSeat, int16_t shPlayerCount);
  void CountUncontestedWin(int16_t shSeat, int16_t shPlayerCount);
  void CountShowdown(int16_t shSeat, int16_t shPlayerCount);
  // The seat's rate of pots won uncontested, pulled towards the prior
  // (prior percent / 100 / players) as if weight hands at that rate were seen.
  double GetUncontestedRate(int16_t shSeat, int16_t shPlayerCount, int16_t shPrior, int16_t shWeight) const;
  // The cell, or null for a seat or count out of range.
  const Cell* GetCell(int16_t shSeat, int16_t shPlayerCount) const;

 private:
  bool Check(int16_t shSeat, int16_t shPlayerCount) const;
  Cell& At(int16_t shSeat, int16_t shPlayerCount) {
    return m_aCells[shSeat][shPlayerCount - 2];
  }
  // The cell and its two neighbouring counts.
  template <class Step>
  void CountAround(int16_t shSeat, int16_t shPlayerCount, Step step);

  Cell m_aCells[MAX_POKER_PLAYERS][MAX_POKER_PLAYERS - 1];
};

class PokerPlayer : public kivObject {
 public:
  static constexpr int MAX_POKER_PLAYERS = ::MAX_POKER_PLAYERS;
  enum Type { EMPTYSEAT = 0, COMPUTER = 1, HUMAN = 2 };
  enum Status { NOTPLAYING = 0, ACTIVE = 1, ALLIN = 2, FOLDED = 3 };
  static constexpr int32_t STARTING_BANKROLL = 5000;
  // Pictures and texts of the seat.
  static constexpr int ACTION_BOX_LEFT_VIEW = 25206;
  static constexpr int ACTION_BOX_RIGHT_VIEW = 25207;
  static constexpr int WINNER_MARK_VIEW = 27692;
  // Seats at x up to this lie on the left half of the table.
  static constexpr int LEFT_HALF_LIMIT = 400;
  // ShowAction's codes besides the bets: a computer player deciding, and the
  // draw as STOOD_PAT + the cards drawn.
  enum ShownAction { SHOW_OPEN = 1, SHOW_RAISE = 2, SHOW_CALL = 3, SHOW_FOLD = 4, SHOW_CHECK = 5,
                     SHOW_ALLIN = 9, SHOW_THINKING = 99, SHOW_STOOD_PAT = 100 };

  PokerPlayer();
  ~PokerPlayer() override;
  PokerPlayer(const PokerPlayer&) = delete;
  PokerPlayer& operator=(const PokerPlayer&) = delete;

  // Creation and seating.
  void SetSeatNumber(int seat);
  int GetSeatNumber() const { return nSeatNumber; }
  void Setup();
  void PlaceAtSeat(int x, int y);

  // Chips.
  int32_t GetBankroll() const { return lBankroll; }
  void SetBankroll(int32_t chips) { lBankroll = chips; }
  int32_t AddToBankroll(int32_t chips) { return lBankroll += chips; }
  int32_t SubtractFromBankroll(int32_t chips) { return lBankroll -= chips; }
  bool HasChips() const;

  // Type, status and pot position.
  int GetPlayerType() const { return nPlayerType; }
  void SetPlayerType(int type);
  int GetPlayerStatus() const { return nPlayerStatus; }
  void SetPlayerStatus(int status) { nPlayerStatus = status; }
  int GetPotPosition() const { return nPotPosition; }
  void SetPotPosition(int position) { nPotPosition = position; }

  // Cards: the deck's, never deleted here; the first dealt is at the back.
  std::vector<PokerCard*>& GetCards() { return m_oCards; }
  void HideCards(int16_t count);
  void ReleaseCards() { m_oCards.clear(); }
  void SortHand();
  void ShowHandCards(bool showFaces);
  void SortAndShowHand();
  void PlaceCards(bool faceUp);
  PokerHand GetHand() const;

  // Displays.
  void ShowBankroll();
  void ClearBankroll();
  void ShowAction(int action, int32_t chips);
  void HideAction();
  void ShowHandCategory(PokerHandCategory category);
  void HideHandCategory();
  void ShowWinnerMark();
  void HideWinnerMark();
  void ShowAll();
  void HideAll(int16_t count);

  // Bet sizing.
  void DrawStrategy();
  void SetBetSizeChances(int16_t shStrategyID);
  void SetLimitBetOrRaiseAggressiveness(int16_t level) { shLimitBetOrRaiseAggressiveness = level; }
  int16_t GetLimitBetOrRaiseAggressiveness() const { return shLimitBetOrRaiseAggressiveness; }
  int32_t ChooseLimitBetOrRaiseChips(int32_t lMin, int32_t lMax);
  void SetDesiredLimitBetOrRaiseChips(int32_t chips) { lDesiredLimitBetOrRaiseChips = chips; }
  int32_t GetDesiredLimitBetOrRaiseChips() const;
  // The chances of level 1 .. 3 (minimum, lowish, median, highish, maximum).
  void GetBetSizeChances(int16_t level, int16_t chances[5]) const;

  // The draw-poker strategy.
  void SetDrawDecisionParams(int16_t shStrategyID);
  const DrawDecisionParams& GetDrawDecisionParams() const { return m_oDrawParams; }
  int16_t GetBetChanceParam(int16_t shMagnitude) const;
  int16_t GetBetThreshold(int16_t shMagnitude) const;
  int16_t GetHandStrength(int16_t shHandIndex) const;

  // What the player has seen of the seats.
  DrawOpponentStats* GetDrawOpponentStats() { return m_poStats; }
  double GetUncontestedRate(int16_t shSeat, int16_t shPlayerCount) const;

  PokerCharacter* GetCharacter() const { return m_poCharacter; }

  // The draw and the pending action of the hand flow.
  int nCardsDrawn = 0;
  int8_t ucPendingAction = 0;
  int32_t lPendingActionChips = 0;

  // Where things lie around the seat.
  int GetSeatX() const { return m_nSeatX; }
  int GetSeatY() const { return m_nSeatY; }
  int GetCardsX() const { return m_nCardsX; }
  int GetCardsY() const { return m_nCardsY; }
  int GetTextX() const { return m_nTextX; }
  int GetTextY() const { return m_nTextY; }
  const PokerPicture* GetActionBox() const { return m_poActionBox; }
  const PokerLabel* GetActionLine1() const { return m_poActionLine1; }
  const PokerLabel* GetActionLine2() const { return m_poActionLine2; }
  const PokerLabel* GetHandCategoryLine() const { return m_poHandCategoryLine; }
  const PokerPicture* GetWinnerMark() const { return m_poWinnerMark; }

 private:
  void LayOutCards(bool moveOnly, bool faceUp, int basePriority);

  std::vector<PokerCard*> m_oCards;
  PokerCharacter* m_poCharacter = nullptr;
  int m_nSeatX = 0, m_nSeatY = 0;
  int m_nCardsX = 0, m_nCardsY = 0;
  int m_nTextX = 0, m_nTextY = 0;
  int m_nWinnerX = 0, m_nWinnerY = 0;
  PokerLabel* m_poActionLine1 = nullptr;
  PokerLabel* m_poActionLine2 = nullptr;
  PokerPicture* m_poActionBox = nullptr;
  PokerLabel* m_poHandCategoryLine = nullptr;
  PokerPicture* m_poWinnerMark = nullptr;
  int32_t lBankroll = STARTING_BANKROLL;
  int nPlayerType = HUMAN;
  int nPlayerStatus = ACTIVE;
  int nPotPosition = -1;
  int nSeatNumber = 1;
  int32_t lDesiredLimitBetOrRaiseChips = 0;
  int16_t shLimitBetOrRaiseAggressiveness = 0;
  int16_t shMinimumBetChance[3] = {};
  int16_t shLowishBetChance[3] = {};
  int16_t shMedianBetChance[3] = {};
  int16_t shHighishBetChance[3] = {};
  int16_t shMaximumBetChance[3] = {};
  DrawDecisionParams m_oDrawParams;
  DrawOpponentStats* m_poStats = nullptr;
};

// Situations the table's characters speak of.
enum PokerSituation : int32_t {
  NO_SITUATION = -1,
  GENERIC_BAD_RESULT_FOR_ME = 1046,
  GENERIC_GOOD_RESULT_FOR_ME = 1063,
  GENERIC_I_AM_AHEAD = 1069,
  GENERIC_I_AM_BEHIND = 1070,
  GENERIC_I_WIN_HAND = 1088,
  GENERIC_I_WON_GAME = 1091,
  GENERIC_SO_CLOSE_FRUSTRATED = 1118,
  GENERIC_SO_CLOSE_RELIEVED = 1119,
  GENERIC_YOU_ARE_AHEAD = 1150,
  GENERIC_YOU_ARE_BEHIND = 1151,
  GENERIC_YOU_WIN_HAND = 1164,
  GENERIC_YOU_WON_GAME = 1167,
  MINI_POKER_I_CALL = 4086,
  MINI_POKER_I_CHECK = 4087,
  MINI_POKER_I_FOLD = 4088,
  MINI_POKER_I_OPEN = 4089,
  MINI_POKER_I_RAISE = 4090,
  MINI_POKER_I_WIN_NO_SHOWDOWN = 4091,
  MINI_POKER_YOU_WIN_NO_SHOWDOWN = 4092,
};

// The shell's side of a seat as the poker code reaches it: the character's
// showing and hiding, who sits there, and every comment of the table.
class PokerCharacter : public kivObject {
 public:
  explicit PokerCharacter(int32_t seatIn) : seat(seatIn) {}
  ~PokerCharacter() override = default;

  void SetSeat(int32_t seatIn) { seat = seatIn; }
  int32_t GetSeat() const { return seat; }
  void Show();
  void Hide();
  bool IsSeatEmpty() const;
  bool IsHuman() const;
  // Decides who speaks of what, then hands the line to the shell, which cues
  // the script when it has been said (or at once when nothing is).
  void Comment(kivScript* cue, int32_t situation, double importance);

  void CommentFold(kivScript* cue) { Comment(cue, MINI_POKER_I_FOLD, 0.25); }
  void CommentFoldLargePot(kivScript* cue) { Comment(cue, MINI_POKER_I_FOLD, 0.75); }
  void CommentCheck(kivScript* cue) { Comment(cue, MINI_POKER_I_CHECK, 0.25); }
  void CommentCall(kivScript* cue) { Comment(cue, MINI_POKER_I_CALL, 0.75); }
  void CommentOpen(kivScript* cue) { Comment(cue, MINI_POKER_I_OPEN, 1.0); }
  void CommentRaise(kivScript* cue) { Comment(cue, MINI_POKER_I_RAISE, 1.0); }
  void CommentWinHand(kivScript* cue) { Comment(cue, GENERIC_I_WIN_HAND, 1.0); }
  void CommentWinWithoutShowdown(kivScript* cue) { Comment(cue, MINI_POKER_I_WIN_NO_SHOWDOWN, 1.0); }
  void CommentUserWinsHand(kivScript* cue) { Comment(cue, GENERIC_YOU_WIN_HAND, 1.0); }
  void CommentUserWinsWithoutShowdown(kivScript* cue) { Comment(cue, MINI_POKER_YOU_WIN_NO_SHOWDOWN, 1.0); }
  void CommentBadResult(kivScript* cue) { Comment(cue, GENERIC_BAD_RESULT_FOR_ME, 1.0); }
  void CommentGameWon(kivScript* cue, bool close) {
    Comment(cue, close ? GENERIC_SO_CLOSE_RELIEVED : GENERIC_I_WON_GAME, 1.0);
  }
  void CommentUserWonGame(kivScript* cue, bool close) {
    Comment(cue, close ? GENERIC_SO_CLOSE_FRUSTRATED : GENERIC_YOU_WON_GAME, 1.0);
  }
  void CommentNothing(kivScript* cue) { Comment(cue, NO_SITUATION, 0.0); }

 private:
  int32_t seat;
};

// The end of a solitaire game: after every move the menus and buttons are
// brought in line and the end test runs; an ended game is counted once in
// the player's statistics, a win pays its reward, and the result panel and
// the new-game dialog come up. Also the stock's part in the end test and
// the redeal counter.
#include <cstdio>

#include "Card/solitaire/room/solarcade.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solvariants.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace sol {

namespace {

constexpr int kBowling = 5;
constexpr int kCanfield = 8;
constexpr int kCribbageSquare = 10;
constexpr int kEagleWing = 11;
constexpr int kEuchreSolitaire = 14;
constexpr int kGaps = 19;
constexpr int kKlondike = 21;
constexpr int kLaBelleLucie = 22;
constexpr int kAlhambra = 36;
constexpr int kRedAndBlack = 41;
constexpr int kSultan = 43;
// The option bit that decides whether UpdateRedealText shows the redeal counter at all.
constexpr int kRolloverOption = 6;
// Reward triggers are numbered from here by variant id, so Klondike, id 21, uses 196 + 21 = 217.
constexpr int kFirstTrigger = 196;

// For these variants the statistics slot that otherwise counts wins holds a running average score;
// RecordGame picks its formula by this test.
bool KeepsAverage(int id) { return id == 5 || id == 10 || id == 25 || id == 30; }

void EnableUndo(Solitaire_Game& game, bool enable) {
  if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(Solitaire_Game::COMMAND_UNDO, enable);
  if (game.undoButton) game.undoButton->SetEnabled(enable);
}

}  // namespace

// Takes the win and moves-left results first, then brings the stock button, Save and Undo in line,
// and last decides whether the game has ended. The end is only marked here; the room script is
// cued to its win or game-over state to carry on from there.
void Solitaire_Game::AfterMove() {
  const int id = GameId();
  const bool won = IsWon();
  const bool movesLeft = HasMovesLeft();

  SolHand* receiving = GetStockHand();
  // A game without a stock does not count as having an empty one, so the button handling below
  // leaves it alone.
  const bool stockEmpty = stock && stock->GetCardCount() <= 0;
  if (id == kAlhambra) {
    if (stockEmpty) {
      SolHand* pile9 = GetHand(9);
      // Two redeals are the limit here, matching the 2 - redeals countdown in UpdateRedealText.
      // Below the limit the button appears only if the stock's receiving hand or pile 9 has cards
      // to turn over.
      if (redeals >= 2)
        HideStockResetButton();
      else if ((receiving && receiving->Size() > 0) || (pile9 && pile9->Size() > 0))
        ShowStockResetButton();
      else
        HideStockResetButton();
    }
  } else if (stockEmpty && (!receiving || receiving->Size() == 0)) {
    HideStockResetButton();
  }

  if (id != kBowling)
    if (Room* room = GetCurrentRoom()) room->EnableSaveMenuItem(true);
  if (IsUndoUnavailable() || deck->moveCounter < 1)
    EnableUndo(*this, false);
  else if (VariantHasUndo(id))
    EnableUndo(*this, true);

  // Cards left in the stock keep a game without other moves alive, unless CanUseStock rules them
  // out.
  const bool stockHelps = stock && stock->GetCardCount() > 0 && CanUseStock();
  const bool ended = won || (id == kBowling && gameOver) || (!movesLeft && !stockHelps);
  if (ended && !gameOver) {
    if (id == kCanfield) {
      // An end noted at a higher redeal count is dropped and play goes on: noted at 3 and met
      // again at 2, it clears the marks and returns. Met again at 3, it falls through and ends the
      // game.
      if (canfieldEndSeen && redeals < canfieldEndRedeals) {
        stockRecycled = false;
        canfieldEndSeen = false;
        UpdateHighlights();
        return;
      }
      canfieldEndRedeals = redeals;
      canfieldEndSeen = true;
    }
    MarkTime(false);
    gameOver = true;
    const int before = redeals;
    HideStockResetButton();
    HideRedealButton();
    // If hiding the buttons raised the redeal count by one, the old count is put back, except in
    // the two variants named here.
    if (id != kEagleWing && id != kRedAndBlack && redeals == before + 1) redeals = before;
    if (kivScript* script = GetSolRoomScript()) {
      // The win state is chosen only while the win is not yet recorded, so a win already counted
      // goes to the plain game-over state.
      script->SetNextState(won && !winRecorded ? SOL_ROOM_WIN : SOL_ROOM_GAME_OVER);
      script->CueAfter(0);
    }
  }
  UpdateHighlights();
}

// Only Canfield can refuse its stock, and only after it has been recycled and no card that drawing
// would turn up has a target.
bool Solitaire_Game::CanUseStock() {
  return !(GameId() == kCanfield && stockRecycled && !StockHasPlayableCard());
}

// Walks the undealt cards from the deck's top downwards and tests those that would be turned up:
// with three per draw and seven cards, the third and the sixth, then the leftover seventh.
bool Solitaire_Game::StockHasPlayableCard() {
  if (!stock || !stock->CanDraw() || deck->GetTop() < 0) return false;
  const int n = stock->GetCardsPerDraw() > 0 ? stock->GetCardsPerDraw() : 1;
  const int count = stock->GetCardCount();
  if (count >= n) {
    int seen = 0;
    for (int i = deck->GetTop(); i >= 0; --i) {
      SolCard* card = deck->GetCard(i);
      if (card->inPlay) continue;
      if (++seen % n == 0 && HasTargetFor(card)) return true;
    }
  }
  if (count % n == 0) return false;
  // The leftover draw ends on the card with the lowest deck index still out of play, so the search
  // runs up from 0 and stops at the first such card.
  for (int i = 0; i <= deck->GetTop(); ++i) {
    SolCard* card = deck->GetCard(i);
    if (!card->inPlay) return HasTargetFor(card);
  }
  Assert("lastCard", "..\\Card\\solgame", 1976);
  return false;
}

// ---------------------------------------------------------------------------
int Solitaire_Game::GetElapsedMinutes() const { return startTicks == 0 ? 0 : GetElapsedTicks() / 3600; }

// Gives the seconds beyond the full minutes, at 60 ticks a second: 7500 ticks are 2 minutes, and
// the remaining 300 ticks give 5. A zero start means the clock has not started.
int Solitaire_Game::GetElapsedSeconds() const {
  if (startTicks == 0) return 0;
  const int elapsed = GetElapsedTicks();
  return (elapsed - (elapsed / 3600) * 3600) / 60;
}

void Solitaire_Game::ShowGameOver(bool ended, bool askNewGame) {
  const int id = GameId();
  // New Game pressed in a game still going: the choice of the next deal is
  // asked alone, without a "Game Over" band over a game that is not over
  // (Cancel goes back to it).
  const bool abandoning = ended && askNewGame && !gameOver && !IsArcadeGame();
  // Setting this first also keeps the next line from marking the time for this variant.
  if (id == kEuchreSolitaire && (ended || gameOver)) gameOver = true;
  if (!IsArcadeGame() && ended && !gameOver) MarkTime(false);
  if (IsArcadeGame()) {
    ShowArcadeStandings(ended);
    return;
  }
  // The standings command in a game still running: nothing to show, and the
  // game is not ended by looking.
  if (!ended && !gameOver) return;
  if (id == kBowling) score = GetLastFrameScore();
  const bool won = IsWon();
  // The reference selects the flag for the present outcome, so showing the result again does not
  // count the game twice.
  bool& recorded = won ? winRecorded : lossRecorded;
  if (!recorded) {
    RecordGame(id, won, score);
    recorded = true;
    ReportEndOfGame();
  }
  if (id == kCribbageSquare) ShowHandScores();
  const char* title = GetString(won ? "SID_SOLITAIRE_WINNER" : "SID_GENERIC_GAMEOVER");
  char scoreText[128];
  std::snprintf(scoreText, sizeof scoreText,
                GetString(id == kEuchreSolitaire ? "SID_SOLITAIRE_YOU_FORMAT" : "SID_SOLITAIRE_SCORE_FORMAT"),
                GetScore());
  char timeText[128];
  if (id == kEuchreSolitaire)
    std::snprintf(timeText, sizeof timeText, GetString("SID_SOLITAIRE_NORTH_FORMAT"), GetNorthPoints());
  else
    std::snprintf(timeText, sizeof timeText, GetString("SID_SOLITAIRE_TIME_FORMAT"), GetElapsedMinutes(),
                  GetElapsedSeconds());
  PlaySolitaireSound(won ? SOUND_GAME_WON : SOUND_GAME_LOST);
  if (abandoning)
    scoreDisplay->Hide();
  else
    scoreDisplay->ShowResult(title, scoreText, timeText);
  if (askNewGame && !newGameDialog) {
    newGameDialog = new SolNewGameDialog;
    newGameDialog->Init();
    newGameDialog->Center(0, 0);
    newGameDialog->Show();
  }
}

// Records the game if it has ended, then shows the standings; between rounds it shows them without
// recording.
void Solitaire_Game::ShowArcadeStandings(bool ended) {
  if (ended || gameOver) {
    const bool won = IsWon();
    bool& recorded = won ? winRecorded : lossRecorded;
    if (!recorded) {
      RecordGame(GameId(), won, score);
      recorded = true;
      ReportEndOfGame();
    }
  }
  // Must follow the recording test above, which reads gameOver; set earlier, it would make every
  // round's standings record a game.
  gameOver = true;
  ShowNumber(arcadeTotal);
  if (standingsDialog) return;
  standingsDialog = new SolArcadeStandingsDialog;
  standingsDialog->finalStanding = ended;
  standingsDialog->Init();
  standingsDialog->Center(0, 0);
  standingsDialog->Show();
}

// Reads the old figures before writing and keeps them for RollBack. An average is weighted by
// games played: 4 games at 50 and a new score of 100 give (100 + 4 * 50) / 5 = 60, with fractions
// cut off.
void Solitaire_Game::RecordGame(int id, bool won, int gameScore) {
  const int played = GetSolitairePlayed(id);
  SetSolitairePlayed(id, played + 1);
  const int wonOrAverage = GetSolitaireWon(id);
  if (IsArcadeId(id)) {
    if (Shell* shell = GetShell()) shell->RecordHighScores();
    if (arcadeTotal > GetSolitaireArcadeBest(id)) SetSolitaireArcadeBest(id, arcadeTotal);
  }
  if (KeepsAverage(id))
    SetSolitaireWon(id, (gameScore + played * wonOrAverage) / (played + 1));
  else
    SetSolitaireWon(id, won ? wonOrAverage + 1 : wonOrAverage);
  oldWonOrAverage = wonOrAverage;
  oldPlayed = played;
  if (Shell* shell = GetShell()) shell->SaveUser();
}

// Counts a game that is being left unfinished. It does nothing if the game is over, already
// recorded, or undo is unavailable.
void Solitaire_Game::RecordLeftGame() {
  if (gameOver || IsUndoUnavailable() || winRecorded || lossRecorded) return;
  if (!IsArcadeGame()) MarkTime(false);
  const bool won = IsWon();
  RecordGame(GameId(), won, GameId() == kBowling ? GetLastFrameScore() : score);
  (won ? winRecorded : lossRecorded) = true;
  ReportEndOfGame();
}

// Takes the last recorded result back out of the statistics. The saved figures return to -1,
// meaning nothing to restore, so a second call changes nothing.
void Solitaire_Game::RollBack() {
  bool done = false;
  if (oldPlayed >= 0) {
    SetSolitairePlayed(GameId(), oldPlayed);
    oldPlayed = -1;
    gameOver = false;
    done = true;
  }
  if (oldWonOrAverage >= 0) {
    SetSolitaireWon(GameId(), oldWonOrAverage);
    oldWonOrAverage = -1;
    gameOver = false;
    done = true;
  }
  if (!done) return;
  winRecorded = lossRecorded = false;
  if (Shell* shell = GetShell()) shell->SaveUser();
}

void Solitaire_Game::ReportEndOfGame() {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  RoomInterface* game = shell ? shell->GetCurrentRoomInterface() : nullptr;
  if (!shell || !shell->AreRewardsEnabled() || !room || room->IsTutorialActive() || room->IsShowingStandings() ||
      !game || !game->AllowsRewards())
    return;
  const int32_t trigger = kFirstTrigger + GameId();
  if (GameId() == kBowling) {
    // Each bowler's own score decides their reward.
    const int kept = score;
    for (int seat = 0; seat < shell->NumPlayersInGame(); ++seat) {
      score = GetLastFrameScore();
      if (IsWon()) shell->GiveReward(seat, trigger);
    }
    score = kept;
    return;
  }
  if (IsWon()) shell->GiveReward(0, trigger);
}

// ---------------------------------------------------------------------------
void Solitaire_Game::UpdateRedealText() {
  if (!redealText) return;
  const int id = GameId();
  if (!IsOptionSet(kRolloverOption)) {
    redealText->Hide();
    return;
  }
  // A negative count leaves the text as it stands, neither updated nor hidden.
  if (redeals < 0 || id == kRedAndBlack) return;
  if (id == kGaps || id == kLaBelleLucie) {
    redealText->MoveTo(262, 435);
  } else if (stock) {
    redealText->MoveTo(stock->anchorX - (id == kSultan ? 10 : 20), stock->anchorY + 90);
  }
  if (id == kGaps || id == kLaBelleLucie || stock) {
    redealText->SetJustification(48);
    redealText->SetBackgroundColor(255, 238, 196);
  }
  const char* format = "SID_SOLITAIRE_REDEALS_FORMAT";
  int n = redeals;
  switch (id) {
    case kKlondike: {
      // The highest option set among bits 0 to 3 decides the allowance: bit 1 allows no redeal,
      // bit 2 one and bit 3 two. With bit 3 set and one redeal used, 2 - 1 = 1 is shown.
      int highest = -1;
      for (int bit = 0; bit < 4; ++bit)
        if (IsOptionSet(bit)) highest = bit;
      if (highest <= 0) return;
      format = "SID_SOLITAIRE_KLONDIKE_REDEALS_FORMAT_INVERSE";
      n = highest == 1 ? 0 : highest == 2 ? 1 - redeals : 2 - redeals;
      break;
    }
    case 4:
    case kAlhambra:
    case kSultan:
      format = "SID_SOLITAIRE_KLONDIKE_REDEALS_FORMAT_INVERSE";
      n = 2 - redeals;
      break;
    case kCanfield:
      return;
    case kLaBelleLucie:
      format = "SID_SOLITAIRE_KLONDIKE_REDEALS_FORMAT_INVERSE";
      // Three redeals, or two with option 0 set, less those used.
      n = 3 - (IsOptionSet(0) ? 1 : 0) - redeals;
      break;
    case kGaps:
      // Without the redeals there is nothing to count down.
      if (!IsOptionSet(1)) {
        redealText->Hide();
        return;
      }
      format = "SID_SOLITAIRE_KLONDIKE_REDEALS_FORMAT_INVERSE";
      // Option 1 is set by this point, so the count starts from 2; after one redeal it shows 1.
      n = 3 - (IsOptionSet(1) ? 1 : 0) - redeals;
      break;
    // The remaining variants show the number of redeals used, counting up, in the format chosen
    // above.
    default:
      break;
  }
  char text[96];
  std::snprintf(text, sizeof text, GetString(format), n);
  redealText->SetText(text);
  redealText->Show();
}

}  // namespace sol

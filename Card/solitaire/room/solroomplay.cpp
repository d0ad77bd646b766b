// The solitaire room's life: the game it makes and owns, the script that
// deals and runs it, the rollover labels, the menu commands, the card
// designs and the saved-game hooks.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Card/cardrestore.h"
#include "Card/solitaire/room/solarcade.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solroominterface.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solrecord.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "Card/solitaire/solgameinfo.h"
#include "Card/solitaire/solsettings.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivmotion.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/osutil.h"
#include "host/host.h"
#include "shell/messagebox.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace sol {

// The room now in use, set by the constructor and cleared by the destructor. RoomSolScript reaches
// the room through it.
RoomSol* solRoom = nullptr;

namespace {

// Ids of the variants that need special treatment in this room; they are the same numbers as the
// menu, settings and MakeGame use.
constexpr int kBowling = 5;
constexpr int kClock = 9;
constexpr int kEuchreSolitaire = 14;
constexpr int kGaps = 19;
constexpr int kKlondike = 21;
constexpr int kLaBelleLucie = 22;
constexpr int kPyramid = 26;
constexpr int kTriplets = 33;
constexpr int kMenuOptionsInGame = 100037;
constexpr int kMenuButtonStep = 54;
constexpr int kRolloverOption = 6;
// Matches the place of the waste in the keys of PileNameKey.
constexpr int kWasteKind = 2;
constexpr int kLabelFont = 4;

// Resolves the -1 that callers pass for "the current variant"; any other id passes through
// unchecked.
int CurrentId(int id) { return id == -1 ? GetSolitaireGameId() : id; }

bool HasNoUndo(int id) { return RoomSol::IsArcadeGame(id) || id == kEuchreSolitaire || id == kClock; }

// The order of the keys is the numbering of the pile kinds: kind 1 is the foundation, kind 4 the
// reserve.
const char* PileNameKey(int kind) {
  static const char* const keys[] = {"SID_SOLITAIRE_TABLEAU", "SID_SOLITAIRE_FOUNDATION", "SID_SOLITAIRE_WASTE",
                                     "SID_SOLITAIRE_FLIP", "SID_SOLITAIRE_RESERVE"};
  return kind >= 0 && kind < 5 ? keys[kind] : "";
}

bool RolloverHelpOn() { return GetSolitaireOption(GetSolitaireGameId(), kRolloverOption); }

void SetCountText(kivText* label, int count) {
  char text[64];
  // The translated format takes the count as its one number, and a long text is cut to 63
  // characters. The label must not be null; both callers test it.
  std::snprintf(text, sizeof text, GetString("SID_SOLITAIRE_CARDS_FORMAT"), count);
  label->SetText(text);
}

}  // namespace

RoomSol::RoomSol() {
  solRoom = this;
  if (KIVshell) KIVshell->SetWindowTitle(GetSolitaireVariantName(GetSolitaireGameId()));
  if (KIVshell && KIVshell->pMainPlane) {
    kivPlane* plane = KIVshell->pMainPlane;
    // The label belongs to the main plane and outlives the room, so a later room finds the old one
    // by its id and adds none of its own.
    rolloverLabel = plane->GetText(ROLLOVER_LABEL_ID);
    // As wide as a pile's outline allows, so that the longest pile name
    // ("Foundation") shows whole.
    if (!rolloverLabel) rolloverLabel = plane->AddText(nullptr, ROLLOVER_LABEL_ID, "", kLabelFont, 80, 14, -1, -1, 1000, 5, -1);
    rolloverLabel->SetBackgroundColor(255, 238, 196);
    rolloverLabel->SetJustification(48);
    rolloverLabel->Hide();
  }
  // No game exists yet at this point; -1 makes the test read the variant from the settings.
  if (IsArcadeGame(-1)) SetPicture(ARCADE_PICTURE);
}

RoomSol::~RoomSol() {
  delete solGame;
  solGame = nullptr;
  // Another room may already have put itself here; its pointer must not be cleared.
  if (solRoom == this) solRoom = nullptr;
  // Hidden, not deleted, so that the next room can use it again.
  if (rolloverLabel) rolloverLabel->Hide();
}

// Replaces the game on the table with a new one of the given variant. An id out of range is
// refused before anything is deleted, so the old game stays.
void RoomSol::CreateGame(int id) {
  if (id < 0 || id >= SOL_NUM_VARIANTS) {
    Assert("false", "solroom", 108);
    return;
  }
  // The old game goes before the new one is made, and the pointer is null in between, so code
  // reached during MakeGame cannot touch the deleted game.
  delete solGame;
  solGame = nullptr;
  // The game reads the current variant while it is made.
  SetSolitaireGameId(id);
  solGame = MakeGame(id);
  if (KIVshell) KIVshell->SetWindowTitle(GetSolitaireVariantName(id));
}

// The three tests split the ids without overlap: 0 to 34 single deck, 35 to 44 two decks, 45 to 49
// arcade. The menu rows in Definitions() rest on the same limits and must change with them.
bool RoomSol::IsSingleDeckGame(int id) {
  id = CurrentId(id);
  return id >= 0 && id <= 34;
}
bool RoomSol::IsTwoDeckGame(int id) {
  id = CurrentId(id);
  return id >= 35 && id <= 44;
}
bool RoomSol::IsArcadeGame(int id) {
  id = CurrentId(id);
  return id >= 45 && id <= 49;
}
bool RoomSol::IsCountPile(int pile) { return IsCountPileOf(GetSolitaireGameId(), pile); }

void RoomSol::Init() {
  CardRoom::Init();
  if (kivMenuItem* undo = FindMenuItem(COMMAND_UNDO, 0)) undo->SetShortcutText("Ctrl+Z");
  const int id = GetSolitaireGameId();
  // The game is made before the script is set, since the script's states do nothing without one.
  CreateGame(id);
  if (HasNoUndo(id)) EnableMenuItem(COMMAND_UNDO, false);
  if (IsArcadeGame(id)) EnableMenuItem(COMMAND_STANDINGS, false);
  // Sets the state of each variant's entry anew, so the line that disables the current one has to
  // follow it.
  EnableVariantMenuItems();
  // The favourite being played is not offered again.
  EnableMenuItem(GetVariantMenuCommand(id), false);
  SetScript(new RoomSolScript);
}

void RoomSol::HandleEvent(kivEvent& event) {
  // Only a mouse move over the main plane, with a game on the table and no modal plane open,
  // drives the labels. Other events go straight to the base class.
  if (event.m_nType != EVT_MOUSE_MOVE || !solGame || !KIVshell || KIVshell->GetModalPlane() ||
      event.m_poPlane != KIVshell->pMainPlane) {
    CardRoom::HandleEvent(event);
    return;
  }
  Solitaire_Game* game = solGame;
  int hit = -1;
  bool named = false;
  SolCard* under = nullptr;
  // Finds the pile under the pointer. When several piles match, the last one in hand order wins,
  // and it also settles whether the label shows a name or a count.
  for (int i = 0; i < game->GetHandCount(); ++i) {
    SolHand* hand = game->GetHand(i);
    if (!hand) continue;
    bool pileHit = (hand->outlineView && hand->outlineView->ContainsEvent(event)) ||
                   (hand->extraViews[0] && hand->extraViews[0]->ContainsEvent(event));
    // Runs from the last card down and stops at the first visible one that is hit, so each pile
    // offers one card at most.
    for (int c = hand->Size() - 1; c >= 0; --c) {
      SolCard* card = hand->GetCard(c);
      if (card && !card->IsHidden() && card->ContainsEvent(event)) {
        pileHit = true;
        // Among the piles' cards the one with the highest priority is kept; ShowDropTargets gets
        // it below.
        if (!under || card->GetPriority() > under->GetPriority()) under = card;
        break;
      }
    }
    if (pileHit) {
      hit = i;
      named = !IsCountPile(i);
    }
  }
  // A pile that shows its name takes precedence over the stock; a count pile does not.
  const bool stockHit = !named && game->stock && !game->stock->IsHidden() && game->stock->ContainsEvent(event);
  SolHand* hitHand = hit >= 0 ? game->GetHand(hit) : nullptr;
  const bool countHit = hitHand && !named && hitHand->outlineView && hitHand->outlineView->ContainsEvent(event);
  // One label serves the three cases, so exactly one branch runs: pile name, then stock count,
  // then pile count, and otherwise the label is hidden.
  if (named && hitHand) {
    ShowPileLabel(hitHand->outlineX, hitHand->outlineY, hitHand->GetKind());
  } else if (stockHit) {
    ShowStockCount(game->stock->anchorX, game->stock->anchorY, game->stock->GetCardCount());
    game->UpdateRedealText();
  } else if (countHit) {
    ShowPileCount(hitHand->outlineX, hitHand->outlineY, hitHand->Size());
  } else {
    HideLabel();
    if (game->redealText) game->redealText->Hide();
  }
  const int id = GetSolitaireGameId();
  // In Gaps and La Belle Lucie the area of the redeal button, 283 to 362 across and 406 to 426
  // down, brings up the redeal text too. This stands after the branches above because the last of
  // them hides that text.
  if (!named && (id == kGaps || id == kLaBelleLucie) && game->IsRedealButtonShown() && event.m_nX >= 283 &&
      event.m_nX <= 362 && event.m_nY >= 406 && event.m_nY <= 426) {
    game->UpdateRedealText();
  }
  // Called with null as well, when the pointer is over no card. Skipped in Pyramid and Triplets,
  // while dealing and once the game is over.
  if (id != kPyramid && id != kTriplets && !game->gameOver && !game->dealing) game->ShowDropTargets(under);
  CardRoom::HandleEvent(event);
}

// Each variant's place for the folded panel: the one nearest the window's
// top left, at most 60 pixels in (its topic box, 600 wide, opens 140 to the
// right of it), that covers none of the dealt cards and no pile's place, and
// where it can none of the room the columns grow into; where nothing is
// that clear, at least no card's rank and suit (the top 17 pixels of a
// card's left corner); and with room to unfold above the menu bar. Penguin,
// Slide and Strategy have no such place that keeps clear of where cards are
// dropped and pushed: their panel keeps the window's corner.
kivPoint RoomSol::GetTutorialDialogOffset() {
  // Indexed by variant id, so the entries must keep the order of the ids: Klondike, 21, gets {0,
  // 46}. An id out of range gets the corner.
  static constexpr kivPoint kPlaces[SOL_NUM_VARIANTS] = {
      {0, 0}, {0, 168}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 162}, {0, 128}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
      {0, 226}, {0, 338}, {0, 0}, {0, 192}, {0, 28}, {0, 336}, {0, 0}, {0, 58}, {0, 254}, {0, 46}, {0, 158},
      {0, 214}, {0, 0}, {0, 26}, {0, 0}, {0, 218}, {0, 312}, {0, 52}, {0, 0}, {0, 156}, {0, 0}, {0, 0},
      {0, 204}, {0, 138}, {0, 0}, {0, 138}, {0, 0}, {0, 284}, {0, 358}, {0, 238}, {0, 208}, {0, 0}, {0, 372},
      {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
  const int id = GetSolitaireGameId();
  return id >= 0 && id < SOL_NUM_VARIANTS ? kPlaces[id] : kivPoint{0, 0};
}

void RoomSol::Doit() {
  Room::Doit();
  // Bowling is the one variant whose blinking needs a turn on each pass.
  if (solGame && GetSolitaireGameId() == kBowling) solGame->UpdateBlink();
}

void RoomSol::ModalDoit() {
  Room::ModalDoit();
  // Gives the arcade timer its turn while the modal loop runs. The timer exists only in some
  // games, so it is tested first.
  if (solGame && IsArcadeGame(-1) && solGame->arcadeTimer) solGame->arcadeTimer->Doit();
}

bool RoomSol::MenuBarCreated() {
  InsertMenuBarButton(MENU_SOLITAIRE, kMenuButtonStep, kMenuOptionsInGame);
  return CardRoom::MenuBarCreated();
}

void RoomSol::MenuCommand(int commandId, int menuId) {
  Solitaire_Game* game = solGame;
  switch (commandId) {
    case COMMAND_NEW_GAME:
      if (!game) return;
      // An arcade round is given up only after a yes; any other answer leaves it running.
      if (IsArcadeGame(-1)) {
        if (ShowMessageBox(GetString("SID_GENERIC_CONFIRMRESTART"), GetString("SID_SOLITAIRE_RESIGN"),
                           host::MBS_YESNO) != host::IDR_YES)
          return;
        // The child script and the cards' motions are dropped before the round ends, so that a
        // deal or a flight under way does not go on afterwards.
        if (kivScript* script = GetScript()) script->SetChild(nullptr);
        for (int i = 0; i < game->deck->Size(); ++i) game->deck->GetCard(i)->SetMotion(nullptr);
        game->scoreDisplay->Hide();
        game->EndArcadeRound(true);
      } else {
        // Goes through the button, so the menu and the button take the same path.
        if (game->newGameButton) game->newGameButton->Click();
      }
      return;
    case COMMAND_UNDO:
      // A second undo is ignored while one is still being carried out.
      if (game && !game->undoing && game->undoButton) game->undoButton->Click();
      return;
    case COMMAND_STANDINGS:
      if (game) game->ShowGameOver(false, false);
      return;
    default:
      Room::MenuCommand(commandId, menuId);
  }
}

// Games > Solitaire stays open at the table: it leaves for the chooser (after
// the question whether to give up a game under way), where the player picks
// another solitaire.
void RoomSol::UpdateGameMenu() { Room::UpdateGameMenu(); }

// Starts over without asking, unlike the menu command. The argument is not used.
void RoomSol::NewGame(bool) {
  if (!solGame) return;
  if (IsArcadeGame(-1))
    solGame->EndArcadeRound(true);
  else
    solGame->RestartDeal();
}

int RoomSol::GetSaveStateSize() { return solGame ? solGame->GetSnapshotSize() : 0; }

int RoomSol::RecordSizeOf(int id) { return SolRecordSize(id); }

bool RoomSol::IsSoundRecord(int id, const uint8_t* data, int size) {
  // The sign is tested before the cast, which would turn -1 into a huge length.
  return size >= 0 && IsSoundSolRecord(id, data, static_cast<size_t>(size));
}

// The greatest record size over the variants, and the current snapshot's if that is longer, so a
// buffer of this size can take a save of whichever variant a file names.
int RoomSol::GetLongestSaveStateSize() {
  int longest = GetSaveStateSize();
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) longest = std::max(longest, RecordSizeOf(id));
  return longest;
}

int RoomSol::GetGameNumber() { return SOL_GAME_NUMBER; }

// The file names its variant in the settings block; the state must be that
// variant's record.
bool RoomSol::IsSavedGameSound(const SavedGame& game) {
  SolitaireSettingsBlock settings;
  RecordStream in(game.settings.data(), game.settings.size());
  settings.Sync(in);
  // The id is checked before it is used to look up the record size.
  if (in.Failed() || settings.currentGame < 0 || settings.currentGame >= SOL_NUM_VARIANTS) return false;
  const int id = settings.currentGame;
  const int size = static_cast<int>(game.state.size());
  // The size must match exactly: a state that is too short or too long is refused before its
  // contents are examined.
  return size == RecordSizeOf(id) && IsSoundRecord(id, game.state.data(), size);
}

// The saver checks a file before it restores it; a record that still fails
// is refused whole and changes nothing on the table.
bool RoomSol::TakesRestoredRecord(const uint8_t* buffer, int size) {
  const int id = GetSolitaireGameId();
  auto sound = [this, id](const uint8_t* bytes, size_t count) {
    return static_cast<int>(count) == RecordSizeOf(id) && IsSoundRecord(id, bytes, static_cast<int>(count));
  };
  // A negative size counts as 0 instead of wrapping round in the cast.
  return RestoredStatePasses(buffer, static_cast<size_t>(std::max(size, 0)), sound, "SID_SOLITAIRE_SOLITAIRE");
}

void RoomSol::RestoreSizedState(const uint8_t* buffer, int size) {
  // Checks the size the caller really has. RestoreState gets no size and assumes a full record, so
  // it may only run after this test has passed.
  if (TakesRestoredRecord(buffer, size)) RestoreState(buffer);
}

void RoomSol::SaveState(uint8_t* buffer) {
  // The buffer must hold at least GetSaveStateSize() bytes; without a game nothing is written.
  if (solGame) solGame->SaveSnapshot(buffer);
}

void RoomSol::RestoreState(const uint8_t* buffer) {
  // The buffer holds the record of the variant the restored settings name.
  const int id = GetSolitaireGameId();
  // Stands before any change, so a refused record leaves the present game and the menus alone.
  if (!TakesRestoredRecord(buffer, RecordSizeOf(id))) return;
  // The marks are reached through the old game, so they are hidden before CreateGame deletes it.
  if (solGame)
    for (kivView* mark : solGame->cardMarks)
      if (mark) mark->Hide();
  CreateGame(id);
  // Same order as in Init: the entries are set anew, which brings back the one disabled for the
  // earlier variant, and then the current one is disabled.
  EnableVariantMenuItems();
  EnableMenuItem(GetVariantMenuCommand(id), false);
  if (HasNoUndo(id)) EnableMenuItem(COMMAND_UNDO, false);
  // Comes last, because the snapshot is loaded into the game just made. The cast is there because
  // RestoreSnapshot takes a pointer to non-const bytes.
  if (solGame) solGame->RestoreSnapshot(const_cast<uint8_t*>(buffer));
}

bool RoomSol::UsesOwnBackground() { return IsArcadeGame(-1); }

void RoomSol::Refresh() {
  Shell* shell = GetShell();
  ApplyCardBack(shell ? shell->GetCardBack() : 0);
  RedrawCardFaces();
}

void RoomSol::ApplyCardBack(int32_t backView) {
  Solitaire_Game* game = solGame;
  if (!game) return;
  for (int i = 0; i < game->deck->Size(); ++i) {
    SolCard* card = game->deck->GetCard(i);
    card->SetBackView(backView);
    // Each card learns the new back, but only those lying visible and face down are redrawn now.
    if (!card->IsHidden() && !card->IsFaceUp()) card->ShowBack();
  }
  // With the deck's top index below 0 the stock keeps the picture it has.
  if (game->stock && game->deck->GetTop() >= 0) {
    game->stock->SetView(backView);
    game->stock->Refresh();
  }
}

void RoomSol::RedrawCardFaces() {
  Solitaire_Game* game = solGame;
  if (!game) return;
  const bool gaps = GetSolitaireGameId() == kGaps;
  for (int i = 0; i < game->deck->Size(); ++i) {
    SolCard* card = game->deck->GetCard(i);
    if (card->IsHidden() || !card->IsFaceUp()) continue;
    // In Gaps the cards of rank 1 and 14 are passed over, so a redraw does not put their faces on
    // the table.
    if (gaps && (card->GetRank() == 1 || card->GetRank() == 14)) continue;
    card->ShowFace();
  }
}

bool RoomSol::IsUndoEnabled() {
  // The menu entry decides when there is one; the undo button is asked only without it.
  if (kivMenuItem* item = FindMenuItem(COMMAND_UNDO, 0)) return item->IsEnabled();
  return solGame && solGame->undoButton && solGame->undoButton->IsEnabled();
}

void RoomSol::EnableVariantMenuItems() {
  // Enables the built variants and disables the rest, the one being played included among the
  // enabled; callers disable that one afterwards.
  for (int id = 0; id < SOL_NUM_VARIANTS; ++id) EnableMenuItem(GetVariantMenuCommand(id), IsBuiltVariant(id));
}

void RoomSol::ShowPileLabel(int x, int y, int kind) {
  if (!rolloverLabel || !RolloverHelpOn()) return;
  const int id = GetSolitaireGameId();
  // The waste in Klondike gets no name label.
  if (kind == kWasteKind && id == kKlondike) return;
  rolloverLabel->SetText(GetString(PileNameKey(kind)));
  rolloverLabel->MoveTo(x - 2, PileLabelY(id, kind, y));
  rolloverLabel->Show();
}

void RoomSol::ShowStockCount(int x, int y, int count) {
  if (!rolloverLabel || !RolloverHelpOn()) return;
  // x and y are this method's own copies, so adjusting them for the variant leaves the stock's
  // anchor as it is.
  StockCountPosition(GetSolitaireGameId(), x, y);
  SetCountText(rolloverLabel, count);
  rolloverLabel->MoveTo(x, y);
  rolloverLabel->Show();
}

void RoomSol::ShowPileCount(int x, int y, int count) {
  if (!rolloverLabel || !RolloverHelpOn()) return;
  SetCountText(rolloverLabel, count);
  // Just above the pile's outline: one at 100, 200 puts the label at 98, 181.
  rolloverLabel->MoveTo(x - 2, y - 19);
  rolloverLabel->Show();
}

void RoomSol::HideLabel() {
  if (rolloverLabel) rolloverLabel->Hide();
}

// ---------------------------------------------------------------------------
void RoomSolScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  Solitaire_Game* game = solGame;
  if (!game) return;
  switch (state) {
    case 0:
      // An arcade game goes straight on to state 2; the others pass through state 1, which calls
      // NewGame a second time with false.
      CueIn(RoomSol::IsArcadeGame(-1) ? 2 : 1, 10);
      game->NewGame(true);
      // Opened once in the life of a room; the flag is set first, so coming back to state 0 does
      // not open it again.
      if (solRoom && !solRoom->gettingStartedShown) {
        solRoom->gettingStartedShown = true;
        if (Room* room = GetCurrentRoom()) room->OpenGettingStartedDialog(false, true);
      }
      break;
    case 1:
      game->NewGame(false);
      CueIn(2, 10);
      break;
    case 2:
      // The deal starts as a state of its own: 3 is named as the next state before the cue is set.
      SetNextState(3);
      CueAfter(0);
      break;
    case 3:
      SetChild(new SolDealScript);
      break;
    case 4: game->AfterMove(); break;
    case 5: game->OnMotionDone(); break;
    case 6:
      // State 8, the game-over display, is named before the animation starts, as the animation is
      // given this script to report back to.
      SetNextState(8);
      if (Room* room = GetCurrentRoom()) room->PlayWinAnimation(this, 0, -1);
      break;
    case 8: game->ShowGameOver(false, false); break;
    // State 7 has no case and ends here like any unknown number.
    default: Assert("false", "solroom", 1577); break;
  }
}

}  // namespace sol

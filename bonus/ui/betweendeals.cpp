/*
 * Runs the two dialogs shown between deals. One sells extra jokers and removers for the player's
 * money and leads to a retry or the main menu; the other picks a bonus game or a card back. Both
 * write to the current player in the context's profile directly, so a choice holds before the
 * dialog closes. A dialog is left by naming the next screens and requesting the close; choosing a
 * bonus game does this in two steps, with a prompt in between.
 */
#include "bonus/ui/betweendeals.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bonus/engine/htmllog.h"
#include "bonus/engine/imagepack.h"
#include "bonus/game/levelstate.h"
#include "bonus/game/screen/ggame.h"
#include "bonus/ui/button.h"
#include "bonus/ui/fontset.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/htmlview.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/screenhelpers.h"

using screens::Named;
using screens::NumberAfter;

namespace {

constexpr int kKeyEnter = 13;
constexpr int16_t kNewDeal = 5, kDealAgain = 6, kComplexity = 17, kMainMenu = 25, kApplyCardBack = 64;

// Gives null when the context has no application; each caller tests the result before using it.
GGame* GameOf(const CGameContext* context) {
  GameApplication* app = screens::AppOf(context);
  return app ? app->GetGame() : nullptr;
}

// A null control is skipped, so FindControl's result can be passed straight in. The buffer holds
// the longest 64-bit number, 20 characters with its sign, and the closing NUL.
void SetNumber(CControl* control, int32_t value) {
  if (!control) return;
  char text[24];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  control->SetCaption(text);
  // The base's SetCaption only stores the text; the mark gets the new number drawn.
  control->MarkChanged();
}

}  // namespace

// ---- No moves left --------------------------------------------------------

int32_t CNoMovesLeftDialog::Load(CGameContext* context) {
  if (!LoadCfg(context, 0, 0, "no_moves_left.cfg", 1)) return 0;
  GGame* game = GameOf(context);
  int32_t backIndex = 0;
  if (game) {
    m_jokerCost = static_cast<int16_t>(game->GetSettings().jokerCost);
    m_removerCost = static_cast<int16_t>(game->GetSettings().removerCost);
    backIndex = game->GetSettings().tune.GetI("BackInd", 0);
  }
  CImagePack* pack = context->GetImagePack();
  const int32_t face = pack ? pack->FindImage("OLDMANFACE_1", 0, 0x8000) : -1;
  // Each card back takes up two places after the face found, and the second is shown: with the
  // face at 40 and back 3 the index is 40 + 6 + 1 = 47. A missing face stays -1 instead of
  // entering the sum.
  if (CControl* label = FindControl("lblOldManFace")) screens::ShowPicture(label, pack, face < 0 ? -1 : face + 2 * backIndex + 1);
  screens::Enable(FindControl("btnContinue"), false);
  CControl* rules = FindControl("viewRules");
  screens::Enable(rules, false);
  // Runs after the costs are read, because it writes the joker's cost into the dialog.
  RefreshButtons();
  char page[48];
  std::snprintf(page, sizeof page, "text_fail_level_%ld.hlp", static_cast<long>(context->random.Range(1, kEncouragements)));
  // The cast gives null for a missing control and for one of another type; the dialog then still
  // loads, without a page.
  if (auto* view = dynamic_cast<CHtmlView*>(rules)) view->LoadPage(page);
  return 1;
}

int CNoMovesLeftDialog::Update() {
  if (IsOpening() && GetContext()) GetContext()->SelectTune(0, 0);
  return CDialog::Update();
}

int CNoMovesLeftDialog::OnKeyDown(int key) {
  // The base gets the key first. IsRunning is asked afterwards, so if the base's handling ended
  // the running state, Enter does not also start Try again.
  const int result = CDialog::OnKeyDown(key);
  if (key == kKeyEnter && IsRunning()) {
    if (CControl* again = FindControl("btnTryAgain")) OnCommand(again);
  }
  return result;
}

// Called on loading and again after each command, because a purchase changes the money and the
// counts that decide the buttons.
void CNoMovesLeftDialog::RefreshButtons() {
  GGame* game = GameOf(GetContext());
  CLevelState* level = game ? game->GetLevelState() : nullptr;
  if (!level) return;
  const PlayerState& player = GetContext()->GetProfile()->Current();
  // A kind is on sale while fewer are left than the deal's most: with 3 allowed and 2 left the
  // button works, with 3 left it does not. The money is not tested here but in OnCommand, on the
  // click.
  const int32_t* values = level->GetStatistics().values;
  // Entries 5 to 8: the most jokers and removers of the deal, and those left.
  screens::Enable(FindControl("btnJoker"), values[7] < values[5] && !player.quickPlay);
  screens::Enable(FindControl("btnRemover"), values[8] < values[6] && !player.quickPlay);
  SetNumber(FindControl("txtCost"), m_jokerCost);
  SetNumber(FindControl("txtLevelCompletedScore"), player.money);
}

int32_t CNoMovesLeftDialog::OnCommand(CControl* control) {
  GGame* game = GameOf(GetContext());
  if (!game || !control) return 0;
  PlayerState& player = GetContext()->GetProfile()->Current();
  if (Named(control, "btnJoker") || Named(control, "btnRemover")) {
    const bool joker = Named(control, "btnJoker");
    // The money is tested before BuyExtra is called and taken only when that call succeeds, so a
    // refused purchase costs nothing. At a price of 50, a player with 50 ends at 0 and one with 49
    // is turned away.
    const int32_t cost = joker ? m_jokerCost : m_removerCost;
    // Bought only with the money for it; the deal refuses more than its most.
    if (player.money - cost >= 0 && game->BuyExtra(joker ? 1 : 2)) player.money -= cost;
  } else if (Named(control, "btnTryAgain")) {
    if (CLevelState* level = game->GetLevelState()) {
      player.carriedJokers = level->GetStatistics().values[7];
      player.carriedRemovers = level->GetStatistics().values[8];
    }
    SetResult(0);
    SetNextScreens(kDealAgain, 0);
    RequestClose();
  } else if (Named(control, "btnMainMenu")) {
    SetResult(0);
    SetNextScreens(kMainMenu, 0);
    // Quick play ends here too; its flag would otherwise stay set in the profile.
    if (player.quickPlay) player.quickPlay = 0;
    RequestClose();
  }
  RefreshButtons();
  return 1;
}

// ---- Bonus games and card backs -------------------------------------------

int32_t CBonusGamesDialog::Load(CGameContext* context) {
  if (!LoadCfg(context, 0, 0, "bonus_games.cfg", 1)) return 0;
  const PlayerState& player = context->GetProfile()->Current();
  // Cleared so that Redraw does not take the closing of some other dialog for the answer to the
  // complexity prompt.
  m_complexityPending = 0;
  // Kept for Cancel, since a click on a card back overwrites the profile's value at once.
  m_backAtOpening = static_cast<int16_t>(player.cardBack);
  ShowCardBackIcon(player.cardBack);
  for (int32_t n = 0; n < kBonusGames; ++n) {
    char name[32];
    // Button n belongs to entry n of the unlock table, and OnCommand reads the same number back
    // from the name.
    std::snprintf(name, sizeof name, "btnBonusGame%ld", static_cast<long>(n));
    if (player.bonusGameUnlocked[n]) {
      screens::Show(this, name, true);
    } else {
      screens::Enable(FindControl(name), false);
    }
  }
  return 1;
}

// Lays the buttons out row by row from the position and gaps in the dialog file. A missing tile
// picture is logged and ends the method before any button is made.
int32_t CBonusGamesDialog::OnLoaded() {
  CGameContext* context = GetContext();
  CImagePack* pack = context ? context->GetImagePack() : nullptr;
  const int32_t tile = pack ? pack->FindImage("CHECKBOX_2", 0, 0x8000) : -1;
  if (tile < 0) {
    if (context && context->GetLog()) context->GetLog()->Error("The card backs have no picture (dialog %s)", GetFileName().c_str());
    return 0;
  }
  CCfg& cfg = GetCfg();
  const int32_t left = cfg.GetI("Dialog.cards_pos_x", 0), top = cfg.GetI("Dialog.cards_pos_y", 0);
  const int32_t distX = cfg.GetI("Dialog.button_dist_x", 0), distY = cfg.GetI("Dialog.button_dist_y", 0);
  // With 0 or 1 here each button gets a row of its own, as the column is counted up before it is
  // compared.
  const int32_t inRow = cfg.GetI("Dialog.num_in_row", 0);
  // The profile keeps sixteen card backs: a file asking for more gets sixteen.
  const int32_t backs = std::clamp(cfg.GetI("Dialog.n_bonus_backs", 0), 0, kCardBacks);
  const CImage* picture = pack->GetImage(tile);
  const int32_t width = picture ? picture->width : 0, height = picture ? picture->height : 0;
  const PlayerState& player = context->GetProfile()->Current();
  int32_t x = left, y = top, column = 0, row = 0;
  for (int32_t j = 0; j < backs; ++j) {
    // Normal, highlighted and pressed tiles; a locked back has no picture of
    // its own for the disabled state, so its tile and back show faded (the
    // fourth tile of the pack is the checked one of the shop's wares).
    CButton::Look look;
    for (int32_t k = 0; k < 3; ++k) look.images[k] = static_cast<int16_t>(tile + k);
    // Every tile shows its back, so the player sees what there is to unlock.
    CButton::Placement placement;
    char name[32];
    const bool unlocked = player.cardBackUnlocked[j] != 0;
    // Pictures are numbered from 1 and buttons from 0: back 0 has BACK_ICON_1 and btnCardBack_0.
    std::snprintf(name, sizeof name, "BACK_ICON_%ld", static_cast<long>(j + 1));
    placement.icon = static_cast<int16_t>(pack->FindImage(name, 0, 0x8000));
    auto* button = new CButton();
    button->Init("", pack, context->GetFonts() ? context->GetFonts()->GetFont(2) : nullptr, static_cast<int16_t>(x),
                 static_cast<int16_t>(y), look, placement, false, false);
    std::snprintf(name, sizeof name, "btnCardBack_%ld", static_cast<long>(j));
    button->SetName(name);
    button->SetType(TYPE_BUTTON);
    // Works out the next button's place. With left 20, a gap of 10 and tiles 50 wide, a row runs
    // 20, 80, 140. At six to a row the twelfth button ends the second row, and the thirteenth
    // starts at 80 instead of 20.
    x += distX + width;
    if (++column >= inRow) {
      column = 0;
      ++row;
      x = left;
      y = top + row * (distY + height);
    }
    // The last row stands one place in, under the middle of the rows above.
    if (j == 11) x += distX + width;
    // Has to follow Init, which ends by setting the normal state.
    if (!unlocked) button->SetDisabled();
    AddControl(button);
  }
  return 1;
}

void CBonusGamesDialog::ShowCardBackIcon(int32_t back) {
  CControl* label = FindControl("lblCardBtnIcon");
  if (!label) return;
  CImagePack* pack = GetContext() ? GetContext()->GetImagePack() : nullptr;
  char name[32];
  std::snprintf(name, sizeof name, "BACK_ICON_%ld", static_cast<long>(back + 1));
  const int32_t index = pack ? pack->FindImage(name, 0, 0x8000) : -1;
  if (index <= 0) {
    label->Hide();
    label->MarkChanged();
    return;
  }
  screens::ShowPicture(label, pack, index);
  // In the base class a disabled control is still visible, so this also ends an earlier Hide.
  label->SetDisabled();
}

int32_t CBonusGamesDialog::OnCommand(CControl* control) {
  if (!control || !GetContext()) return 0;
  PlayerState& player = GetContext()->GetProfile()->Current();
  // Both numbers are read up front and the range tests below tell the kinds of button apart; a
  // name that fits neither goes on to OK and Cancel.
  const int32_t game = NumberAfter(control, "btnBonusGame");
  const int32_t back = NumberAfter(control, "btnCardBack_");
  GameApplication* app = screens::AppOf(GetContext());
  if (game >= 0 && game < kBonusGames) {
    m_complexityPending = 1;
    if (app) app->ShowScreen(kComplexity);
    SetResult(0);
    // Games are stored from 1: button 2 gives 3, and Redraw turns that into 8 for the prompt's
    // second choice.
    player.bonusGame = game + 1;
    player.mode = 2;
    return 1;
  }
  if (back >= 0 && back < kCardBacks) {
    player.cardBack = back;
    ShowCardBackIcon(back);
    return 1;
  }
  if (Named(control, "btnOK")) {
    SetResult(0);
    SetNextScreens(kApplyCardBack, 0);
    RequestClose();
    return 1;
  }
  if (Named(control, "btnCancel")) {
    player.cardBack = m_backAtOpening;
    SetResult(0);
    SetNextScreens(0, 0);
    RequestClose();
    return 1;
  }
  return 0;
}

// Second half of choosing a game, run once the prompt is gone. Either answer closes this dialog
// and goes on to the deal; the answer only decides whether 5 is added. With no choice pending,
// only the base's redraw happens.
void CBonusGamesDialog::Redraw(CDialog* closed) {
  if (m_complexityPending == 1) {
    // The prompt's second choice is the other complexity of the same game.
    if (closed && closed->GetResult() == 1) {
      GetContext()->GetProfile()->Current().bonusGame += 5;
      m_complexityPending = 0;
    }
    RequestClose();
    SetNextScreens(kNewDeal, 0);
  }
  CDialog::Redraw(closed);
}

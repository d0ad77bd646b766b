/*
 * Runs the dialogs a person meets in a hand of Skat: the bid, the yes-or-no questions, the
 * contract and the score sheet. A choice is written to the state first, and then control passes to
 * the game, to a script or to the room's next turn, which act on what the state holds. The bid and
 * score dialogs fill themselves from the state in Open, while the contract dialog takes its
 * presets in Init. State and Game give null when there is no room, so the handlers test them
 * before doing anything.
 */
#include "Card/skat/room/skatdialogs.h"

#include <algorithm>
#include <vector>
#include <string>

#include "Card/cardroomscript.h"
#include "Card/cardtext.h"
#include "Card/skat/room/skatdisplay.h"
#include "Card/skat/room/skatroom.h"
#include "Card/skat/skatgame.h"
#include "Card/skat/skatstate.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivgroupbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/util.h"

namespace {

constexpr int TITLE_FONT = 73;
constexpr int TEXT_FONT = 31;
constexpr int GROUP_FONT = 72;
constexpr int LABEL_FONT = 72, PRESSED_FONT = 75, DISABLED_FONT = 74;
// A choice's label greyed in the size of its own lettering, so that it
// keeps the room sized for it.
constexpr int CHOICE_DISABLED_FONT = 66;
// Titles and texts keep this far from the panels' frames.
constexpr int MARGIN = 8;
// A title starts three pixels inside the panel's frame (its wood and gold
// line, 7 pixels).
constexpr int TITLE_X = 10;
// The yes-or-no questions' own panel, with room around the question and
// its two buttons.
constexpr int QUESTION_VIEW = 3118030;
constexpr int QUESTION_WIDTH = 200;
constexpr char ENTER = 13, ESCAPE = 27;
constexpr int BID_GROUP = 0, CONTRACT_GROUP = 13, ANNOUNCE_GROUP = 14;
constexpr int RADIO_VIEW = 3300202;
constexpr int SPIN_VIEW = 3300231, SPIN_DOWN_VIEW = 3300204, SPIN_UP_VIEW = 3300203;

// Contracts, labels and button ids go by the same order: entry i belongs to button i + 1, so id 5
// is entry 4, grand. Reordering one list means reordering the other, and SKAT_ID_GRAND must go on
// naming grand's button.
constexpr int kContracts[] = {SKATCT_DIAMONDS, SKATCT_SPADES, SKATCT_HEARTS, SKATCT_CLUBS, SKATCT_GRAND, SKATCT_NULL};
const char* const kContractLabels[] = {"SID_SKAT_DIAMONDS_CAP", "SID_SKAT_SPADES_CAP", "SID_SKAT_HEARTS_CAP",
                                       "SID_SKAT_CLUBS_CAP",    "SID_SKAT_GRAND_CAP",     "SID_SKAT_NULL_CAP"};

SkatState* State() { return skatRoom ? skatRoom->GetState() : nullptr; }
SkatGame* Game() { return skatRoom ? skatRoom->GetGame() : nullptr; }

void ShowIf(kivFeature* feature, bool show) {
  if (!feature) return;
  if (show) feature->Show();
  else feature->Hide();
}

void RedrawTable() {
  if (skatDisplay) skatDisplay->Refresh(false);
}

// The dark line and the light line below it, above the buttons.
void AddRules(kivDialogBox& dialog, int width, int y) {
  dialog.AddRect(nullptr, 0, width, 1, 3, y, 2, 35, 60, 71, 35, 60, 71);
  dialog.AddRect(nullptr, 0, width, 1, 4, y + 1, 1, 230, 230, 220, 230, 230, 220);
}

// The six contract buttons in two columns.
void AddContractButtons(kivDialogBox& dialog, int group, int leftX, int rightX, int top) {
  // Even entries go left and odd ones right, with a new row after each pair. With top 60, clubs (i
  // = 3) stands in the right column at y 60 + 25 * 1 = 85.
  for (int i = 0; i < 6; ++i)
    dialog.AddRadioButton(nullptr, nullptr, i + 1, group, RADIO_VIEW, i % 2 == 0 ? leftX : rightX,
                          top + 25 * (i / 2), 3, GetString(kContractLabels[i]), TEXT_FONT, TEXT_FONT,
                          CHOICE_DISABLED_FONT, -1, 22, 2);
}

}  // namespace

// SKATCT_NONE for any other id is how the dialogs tell a contract button from their remaining
// buttons.
int SkatContractOfButton(int id) { return id >= 1 && id <= 6 ? kContracts[id - 1] : SKATCT_NONE; }

// ---------------------------------------------------------------------------
// The bid.

void SkatBidSpinBox::Step(int direction) {
  SkatState* s = State();
  if (!s) return;
  // Steps follow the order of legal bids, not whole numbers. A step that leaves the range changes
  // nothing: with the minimum at 20, going down from 20 would come to 18 and is refused.
  const int value = direction == SPIN_DOWN ? s->GetPreviousBid(GetValue()) : s->GetNextBid(GetValue());
  if (value < GetMinimum() || value > GetMaximum() || !SkatState::IsLegalBid(value)) return;
  SetValue(value);
}

void SkatBidSpinBox::Update(SkatState& s) {
  // The lowest bid offered is the next one above the standing bid, so a standing 18 offers 20. A
  // value below SKAT_LOWEST_BID counts as no bid, and the search then starts from 0.
  const int next = s.GetNextBid(s.GetBid() >= SKAT_LOWEST_BID ? s.GetBid() : 0);
  SetMinimum(next);
  m_nMaximum = SkatState::GetHighestBid();
  SetValue(next);
}

void SkatBidSpinBox::Show() {
  SkatState* s = State();
  const int stage = s ? s->GetGameStage() : -1;
  // Showing the box hides it unless the person is the one naming bids in the auction. Open can
  // therefore call Show without asking whose part it is.
  if (s && (stage == SKAT_GS_AUCTION_FM || stage == SKAT_GS_AUCTION_MR) && s->IsSayingBids())
    kivSpinBox::Show();
  else
    kivSpinBox::Hide();
}

SkatBidDialog::~SkatBidDialog() = default;

void SkatBidDialog::Init() {
  kivDialogBox::Init();
  SetPicture(3100263, 0);
  AddText(nullptr, 0, GetString("SID_SKAT_BID"), TITLE_FONT, 320, 25, TITLE_X, 3, 1, JUSTIFY_LEFT | JUSTIFY_VCENTER,
          -1);
  AddGroupBox(nullptr, -1, GetString("SID_SKAT_SORTORDER"), GROUP_FONT, 172, 95, MARGIN + 2, 45, 1, 230, 230, 220, 35,
              60, 71, false);
  // Here the six contract buttons choose how the hand is sorted and bid nothing. The contract
  // dialog later takes this sort order as its preset.
  AddContractButtons(*this, BID_GROUP, 18, 108, 60);
  m_poYourBid = AddText(nullptr, SKAT_ID_YOURBID, GetString("SID_SKAT_YOURBID_COLON"), TEXT_FONT, 70, 16, 190, 63, 3,
                        JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poSpin = new SkatBidSpinBox;
  // This range is a starting one: Update sets the minimum and maximum again whenever the dialog
  // opens for a person who names bids.
  AddSpinBox(m_poSpin, -1, SPIN_VIEW, 258, 55, 3, SPIN_DOWN_VIEW, 44, 20, SPIN_UP_VIEW, 44, 4, "", TEXT_FONT,
             DISABLED_FONT, 33, 16, 7, 10, SKAT_LOWEST_BID, SKAT_HIGHEST_BID, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER);
  m_poInfo = AddText(nullptr, SKAT_ID_BID_INFO, "", TEXT_FONT, 136, 44, 190, 100, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poBid = AddButton(nullptr, SKAT_ID_BID, 3300229, 80, 155, 3, GetString("SID_SKAT_BID"), LABEL_FONT, PRESSED_FONT,
                      DISABLED_FONT, -1, ENTER);
  AddButton(nullptr, SKAT_ID_PASS, 3300222, 170, 155, 3, GetString("SID_GENERIC_PASS"), LABEL_FONT, PRESSED_FONT,
            DISABLED_FONT, -1, ESCAPE);
  AddRules(*this, 330, 148);
  Center(0, -20);
}

void SkatBidDialog::Open() {
  SkatState* s = State();
  if (!s) return;
  kivPlane::Show();
  const int stage = s->GetGameStage();
  // Three cases share the dialog: the first bid, where no amount is chosen, naming a bid, and
  // answering one. The spin box and its caption belong to the second alone; the button reads
  // Accept in the third.
  const bool saying = stage != SKAT_GS_NO_BIDS_YET && s->IsSayingBids();
  m_poBid->SetLabelText(GetString(stage == SKAT_GS_NO_BIDS_YET || saying ? "SID_SKAT_BID" : "SID_SKAT_ACCEPTBID"));
  m_poBid->Show();
  // The range is renewed before the box is shown, so that it does not appear with the value of an
  // earlier bid.
  if (saying) m_poSpin->Update(*s);
  m_poSpin->Show();
  ShowIf(m_poYourBid, saying);
  std::string info;
  if (s->GetBid() >= SKAT_LOWEST_BID) {
    const std::string bid = std::to_string(s->GetBid());
    info = FillTextFields(GetString("SID_SKAT_OPPONENTBID_FORMAT"), {bid.c_str()});
  } else {
    info = GetString(stage == SKAT_GS_NO_BIDS_YET ? "SID_SKAT_BID18" : "SID_SKAT_NOBIDYET");
  }
  m_poInfo->SetText(info.c_str());
  // The radio buttons outlive a hand, so a check left from an earlier one is cleared when the
  // state has no sort order.
  if (s->GetSortOrder() == SKATCT_NONE)
    if (kivRadioButtonGroup* group = GetRadioButtonGroup(BID_GROUP)) group->UncheckAll();
}

void SkatBidDialog::Close() {
  kivPlane::Hide();
  if (m_poSpin) m_poSpin->Hide();
}

void SkatBidDialog::CheckBoxChanged(int id) {
  SkatState* s = State();
  const int contract = SkatContractOfButton(id);
  if (!s || contract == SKATCT_NONE) return;
  kivRadioButton* button = GetRadioButton(id, BID_GROUP);
  // A button that has lost its check is passed over, so only the newly checked one sets the sort
  // order.
  if (button && !button->IsChecked()) return;
  s->SetSortOrder(contract);
  RedrawTable();
}

void SkatBidDialog::ButtonClicked(int id) {
  SkatState* s = State();
  SkatGame* game = Game();
  if (!s || !game) return;
  if (SkatContractOfButton(id) != SKATCT_NONE) {
    CheckBoxChanged(id);
    return;
  }
  const int cur = s->GetCurrentPlayer();
  if (id == SKAT_ID_BID) {
    // The branches match the captions set in Open: the first bid raises without an amount, a named
    // bid takes the spin box's value, and an acceptance is noted for the current player.
    if (s->GetGameStage() == SKAT_GS_NO_BIDS_YET) s->RaiseBid();
    else if (s->IsSayingBids()) s->SetBid(m_poSpin->GetValue());
    else s->SetPlayerSaidBid(cur, true);
  } else if (id == SKAT_ID_PASS) {
    s->SetPassed(true, cur);
  } else {
    ASSERT(false);
    return;
  }
  // The bid or pass must be in the state by now, since the game goes on from it. An unknown id has
  // returned above and moves nothing.
  game->ProcessBid();
}

// ---------------------------------------------------------------------------
// The yes-or-no questions.

void SkatYesNoDialog::Init() {
  kivDialogBox::Init();
  SetPicture(QUESTION_VIEW, 0);
  // The title runs from x 10 for 200 - 8 - 10 = 182 pixels and the question from x 12 for 200 - 16
  // - 4 = 180. Both end at x 192, the margin short of the panel's edge. The two texts come as
  // string keys from m_pTitle and m_pQuestion.
  AddText(nullptr, 0, GetString(m_pTitle), TITLE_FONT, QUESTION_WIDTH - MARGIN - TITLE_X, 25, TITLE_X, 3, 1,
          JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  AddText(nullptr, SKAT_ID_BID_INFO, GetString(m_pQuestion), TEXT_FONT, QUESTION_WIDTH - 2 * MARGIN - 4, 52,
          MARGIN + 4, 34, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  // Yes and No side by side, each its margin from the frame.
  AddButton(nullptr, SKAT_ID_YES, 3300228, 12, 96, 3, GetString("SID_GENERIC_YES"), LABEL_FONT, PRESSED_FONT,
            DISABLED_FONT, -1, ENTER);
  AddButton(nullptr, SKAT_ID_NO, 3300222, 104, 96, 3, GetString("SID_GENERIC_NO"), LABEL_FONT, PRESSED_FONT,
            DISABLED_FONT, -1, ESCAPE);
  AddRules(*this, QUESTION_WIDTH - 8, 90);
  Center(0, 0);
}

void SkatPickupSkatDialog::ButtonClicked(int id) {
  SkatState* s = State();
  SkatGame* game = Game();
  if (!s || !game || !skatRoom) return;
  // The id is checked before Hide, so an unknown one leaves the question open and the state
  // untouched.
  if (id != SKAT_ID_YES && id != SKAT_ID_NO) {
    ASSERT(false);
    return;
  }
  const int cur = s->GetCurrentPlayer();
  // The same question serves two occasions. While the skat is passed round in Ramsch, the answer
  // tells whether this player takes it up; otherwise it decides between picking up the skat and a
  // hand game.
  const bool passing = s->GetRamschStage() == RAMSCH_GS_EXCHANGE_SKAT;
  Hide();
  if (id == SKAT_ID_YES) {
    if (passing) {
      s->SetKeptSkat(cur, true);
      // The two cards are noted as received while they still lie in the skat, before the stage
      // changes to the exchange.
      s->SetReceivedSkat(s->GetSkat()[0], s->GetSkat()[1]);
    } else {
      s->SetHandGame(false);
    }
    s->SetGameStage(SKAT_GS_EXCHANGE_SKAT);
    skatRoom->CueTurn(0);
    return;
  }
  if (passing) {
    s->SetKeptSkat(cur, false);
    // A refused skat is recorded first, because the game's end of the pass follows it; then the
    // room takes the next turn.
    game->FinishSkatPass();
    skatRoom->CueTurn(0);
    return;
  }
  // Leaving the skat makes it a hand game and goes straight to the contract, with no exchange
  // between.
  s->SetHandGame(true);
  s->SetGameStage(SKAT_GS_CHOOSE_CONTRACT);
  // The turn is cued here only when the player says nothing. With speech, the call to Speak
  // carries the hand on.
  if (s->CanPlayerSpeak(cur)) game->Speak(SKAT_LE_HAND, true, 0, cur);
  else skatRoom->CueTurn(0);
}

void SkatRamschBidGrandDialog::ButtonClicked(int id) {
  SkatState* s = State();
  SkatGame* game = Game();
  if (!s || !game) return;
  // Yes is entered as a bid of SKAT_LOWEST_BID and No as a pass, so the answer sits in the same
  // fields as an ordinary auction's.
  if (id == SKAT_ID_YES) s->SetBid(SKAT_LOWEST_BID);
  else if (id == SKAT_ID_NO) s->SetPassed(true, s->GetCurrentPlayer());
  else {
    ASSERT(false);
    return;
  }
  Hide();
  game->ProcessRamschGrandBid();
}

// ---------------------------------------------------------------------------
// The contract.

void SkatContractDialog::Init() {
  kivDialogBox::Init();
  SetPicture(3100268, 0);
  AddText(nullptr, 0, GetString("SID_SKAT_CHOOSECONTRACT"), TITLE_FONT, 338, 25, TITLE_X, 3, 1,
          JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  AddGroupBox(nullptr, -1, GetString("SID_SKAT_CONTRACT"), GROUP_FONT, 172, 125, MARGIN + 2, 40, 1, 230, 230, 220, 35,
              60, 71, false);
  AddContractButtons(*this, CONTRACT_GROUP, 18, 104, 68);
  AddGroupBox(nullptr, -1, GetString("SID_SKAT_ANNOUNCEMENTS"), GROUP_FONT, 160, 125, 190, 40, 1, 230, 230, 220, 35,
              60, 71, false);
  static const char* const kAnnouncements[] = {"SID_SKAT_NONE_CAP", "SID_SKAT_SCHNEIDER", "SID_SKAT_SCHWARZ",
                                               "SID_SKAT_OPEN"};
  // The four ids run on from SKAT_ID_ANNOUNCE_NONE in the order of the labels: none, Schneider,
  // Schwarz, open. The last stands at y 62 + 25 * 3 = 137.
  for (int i = 0; i < 4; ++i)
    AddRadioButton(nullptr, nullptr, SKAT_ID_ANNOUNCE_NONE + i, ANNOUNCE_GROUP, RADIO_VIEW, 200, 62 + 25 * i, 3,
                   GetString(kAnnouncements[i]), TEXT_FONT, TEXT_FONT, CHOICE_DISABLED_FONT, -1, 22, 2);
  m_poOk = AddButton(nullptr, SKAT_ID_CONTRACT_OK, 3300229, 95, 177, 3, GetString("SID_GENERIC_OK"), LABEL_FONT,
                     PRESSED_FONT, DISABLED_FONT, -1, ENTER);
  // Resign has no key of its own, unlike Pass and No, which answer to Escape.
  m_poResign = AddButton(nullptr, SKAT_ID_RESIGN, 3300222, 185, 177, 3, GetString("SID_SKAT_RESIGN"), LABEL_FONT,
                         PRESSED_FONT, DISABLED_FONT, -1, 0);
  AddRules(*this, 352, 170);
  Center(0, -20);

  SkatState* s = State();
  if (!s) return;
  kivRadioButtonGroup* contracts = GetRadioButtonGroup(CONTRACT_GROUP);
  kivRadioButtonGroup* announcements = GetRadioButtonGroup(ANNOUNCE_GROUP);
  // While this flag is set, CheckBoxChanged returns at once, so checks made by the code below are
  // not taken for the person's choices.
  m_bQuiet = true;
  // A grand accepted in Ramsch leaves no choice: grand is checked, the other contracts are
  // disabled and resigning is barred. The sort order is set directly because ChooseContract does
  // nothing at this stage.
  if (s->GetRamschStage() == RAMSCH_GS_GRAND_ACCEPTED) {
    if (contracts) contracts->DisableAll();
    if (contracts) contracts->EnableId(SKAT_ID_GRAND);
    if (kivRadioButton* grand = GetRadioButton(SKAT_ID_GRAND, CONTRACT_GROUP)) grand->Check();
    if (kivRadioButton* none = GetRadioButton(SKAT_ID_ANNOUNCE_NONE, ANNOUNCE_GROUP)) none->Check();
    m_poResign->Disable();
    s->SetSortOrder(SKATCT_GRAND);
  } else if (s->GetSortOrder() != SKATCT_NONE) {
    // The sort order picked during the bidding becomes the preset contract. It goes through
    // ChooseContract, so the announcements and the OK button come out as they would after a click.
    for (int id = 1; id <= 6; ++id)
      if (SkatContractOfButton(id) == s->GetSortOrder()) {
        if (kivRadioButton* button = GetRadioButton(id, CONTRACT_GROUP)) button->Check();
        ChooseContract(id);
        if (kivRadioButton* none = GetRadioButton(SKAT_ID_ANNOUNCE_NONE, ANNOUNCE_GROUP)) none->Check();
      }
  } else {
    // With nothing chosen yet, OK and the announcements stay disabled until ChooseContract opens
    // them.
    if (announcements) announcements->DisableAll();
    m_poOk->Disable();
  }
  m_bQuiet = false;
  if (!s->CanResignNow()) m_poResign->Disable();
}

void SkatContractDialog::ChooseContract(int id) {
  SkatState* s = State();
  if (!s || s->GetRamschStage() == RAMSCH_GS_GRAND_ACCEPTED) return;
  const int contract = SkatContractOfButton(id);
  s->SetSortOrder(contract);
  // A new contract drops the announcement made under the old one, since its meaning depends on the
  // contract: Open is SKATA_NULL_OPEN for null and SKATA_OPEN for the rest.
  s->SetAnnouncements(SKATA_NONE);
  kivRadioButtonGroup* announcements = GetRadioButtonGroup(ANNOUNCE_GROUP);
  // The old value is kept and put back because Init calls this with the flag already set. Clearing
  // it here would let Init's next check through as a click.
  const bool quiet = m_bQuiet;
  m_bQuiet = true;
  if (announcements) announcements->UncheckAll();
  m_poOk->Enable();
  if (announcements) {
    // Null is tested before the hand game, so null open can be announced even after the skat was
    // picked up. Schneider and Schwarz go by points and tricks won, which a null contract does not
    // play for.
    if (contract == SKATCT_NULL) {
      announcements->EnableAll();
      announcements->DisableId(SKAT_ID_SCHNEIDER);
      announcements->DisableId(SKAT_ID_SCHWARZ);
      if (kivRadioButton* none = GetRadioButton(SKAT_ID_ANNOUNCE_NONE, ANNOUNCE_GROUP)) none->Check();
    } else if (s->IsHandGame() || s->Hooks().GetSettings().alwaysAnnouncements) {
      announcements->EnableAll();
      if (kivRadioButton* none = GetRadioButton(SKAT_ID_ANNOUNCE_NONE, ANNOUNCE_GROUP)) none->Check();
    } else {
      // Once the skat has been picked up and the setting does not allow announcements, none can be
      // chosen; the state already holds SKATA_NONE.
      announcements->DisableAll();
    }
  }
  m_bQuiet = quiet;
  RedrawTable();
}

void SkatContractDialog::CheckBoxChanged(int id) {
  if (m_bQuiet) return;
  // Ids 1 to 6 are looked up among the contracts and 7 to 10 among the announcements. A button
  // losing its check is ignored; the one gaining it goes on to ButtonClicked, so both routes end
  // in the same code.
  if (id >= 1 && id <= 10) {
    kivRadioButton* button = GetRadioButton(id, id <= 6 ? CONTRACT_GROUP : ANNOUNCE_GROUP);
    if (button && !button->IsChecked()) return;
    ButtonClicked(id);
  }
}

void SkatContractDialog::ButtonClicked(int id) {
  SkatState* s = State();
  SkatGame* game = Game();
  if (!s || !game || !skatRoom) return;
  if (id >= 1 && id <= 6) {
    ChooseContract(id);
    return;
  }
  switch (id) {
    case SKAT_ID_ANNOUNCE_NONE: s->SetAnnouncements(SKATA_NONE); return;
    case SKAT_ID_SCHNEIDER: s->SetAnnouncements(SKATA_SCHNEIDER); return;
    case SKAT_ID_SCHWARZ: s->SetAnnouncements(SKATA_SCHWARZ); return;
    case SKAT_ID_OPEN:
      s->SetAnnouncements(s->GetSortOrder() == SKATCT_NULL ? SKATA_NULL_OPEN : SKATA_OPEN);
      return;
    case SKAT_ID_CONTRACT_OK: {
      if (!ASSERT_HELD(s->GetSortOrder() != SKATCT_NONE)) return;
      // Until OK the choice lives only in the sort order, which also lets the table show the hand
      // sorted for it. This line makes it the contract.
      s->SetContract(s->GetSortOrder());
      Hide();
      if (s->CanPlayerSpeak(s->GetCurrentPlayer())) {
        // When the player can speak, the script takes over the declaration. Otherwise the contract
        // is made here and the next turn cued, so one of the two paths must run.
        skatRoom->RunScript({SkatScriptKind::DeclareContract});
      } else {
        game->MakeContract();
        skatRoom->CueTurn(0);
      }
      return;
    }
    case SKAT_ID_RESIGN:
      // If the game turns the concession down, the dialog stays open and the contract is still to
      // be chosen.
      if (game->Concede(false)) {
        s->ChooseResignContract();
        Hide();
      }
      return;
    default: ASSERT(false); return;
  }
}

// ---------------------------------------------------------------------------
// The score box.

namespace {

constexpr int SHEET_VIEW = 3100246;
constexpr int WINNER_VIEW = 2300604, WINNER_SIZE = 28;
constexpr int REPLAY_BADGE_VIEW = 3100112;
constexpr int SOUND_DURCHMARSCH = 993118002;
// The grid: four rows of 20 pixels from y 265; the names' column and three
// score columns, each ruled on both sides.
constexpr int GRID_TOP = 263, GRID_ROW = 20;
// One rule more than there are columns, to close the last one. The names get 133 - 5 = 128 pixels
// and each score column 100.
constexpr int GRID_RULES_X[SkatScoreDialog::GRID_COLUMNS + 1] = {5, 133, 233, 333, 433};
// The names' column has no heading, so Open fills the titles from column 1 and never passes this
// null on.
const char* const kGridTitles[SkatScoreDialog::GRID_COLUMNS] = {
    nullptr, "SID_SKAT_PREVIOUSSCORE_TITLE", "SID_SKAT_HANDSCORE_TITLE", "SID_SKAT_TOTALSCORE_TITLE"};

// A line of the grid and its light shadow one pixel right and below.
void AddGridRule(kivDialogBox& dialog, int x, int y, int width, int height) {
  dialog.AddRect(nullptr, -1, width, height, x, y, 2, 35, 60, 71, 35, 60, 71);
  dialog.AddRect(nullptr, -1, width, height, x + 1, y + 1, 1, 230, 230, 220, 230, 230, 220);
}

// The rows a result line is given: a fixed number, or one per so many
// characters of its text.
struct LineRows {
  // A fixed count of 0 means that the length of the text decides, at perRow characters to a row.
  int fixed = 0;
  int perRow = 55;
};

// The rows of each of the hand's result lines, by what the line tells: a
// Ramsch's heading and its seats' lines by their length, its loser and its
// reckoning two rows and one; else the contract's line by its length, a
// concession one row, the points taken two rows and what Schneider they
// came to one, the game's value by its length, the bid one row and the
// hand's score by its length.
std::vector<LineRows> ResultRows(const SkatState& s, size_t count) {
  // The rules are matched to the result lines by position, so their order here must follow the
  // order in which ScoreHand writes the lines.
  std::vector<LineRows> rows;
  if (s.GetContract() == SKATCT_RAMSCH) {
    rows.assign(1 + SKAT_NUM_PLAYERS, LineRows{0, 45});
    rows.push_back({2});
    rows.push_back({1});
    return rows;
  }
  const bool ramschGrand = s.GetContract() == SKATCT_GRAND && s.GetRamschStage() == RAMSCH_GS_PLAYING;
  const bool resigned = s.HasDeclarerResigned();
  rows.push_back({0, ramschGrand ? 40 : 55});
  if (s.HaveDefendersConceded() || resigned) rows.push_back({1});
  if (!resigned) {
    // The optional line after the points taken is there when the lines
    // outnumber the others.
    const size_t others = rows.size() + 3 + (ramschGrand ? 0 : 1);
    rows.push_back({2});
    // In a plain hand one rule stands before these, so the others come to 1 + 3 + 1 = 5. Five
    // lines mean no Schneider line, and a sixth means there is one.
    if (count > others) rows.push_back({1});
    rows.push_back({0, 55});
    if (!ramschGrand) rows.push_back({1});
  }
  // A resigned hand has skipped the points, value and bid, and comes to three rules: the contract,
  // the resignation and the score.
  rows.push_back({0, 55});
  return rows;
}

// How many rows of the sheet a result line takes: its rule's, or as many as
// its words really wrap onto when that is more, so that no line is cut.
int RowsOf(kivText* line, const std::string& text, const LineRows& rule) {
  // At 55 to a row, 60 characters give 60 / 55 + 1 = 2 rows. The wrapped height is rounded up, so
  // one pixel beyond two rows counts as three. It is read from the line itself, which must have
  // its text by then.
  const int given = rule.fixed > 0 ? rule.fixed : static_cast<int>(text.size()) / rule.perRow + 1;
  const int wrapped = (line->GetWrappedHeight() + SkatScoreDialog::LINE_HEIGHT - 1) / SkatScoreDialog::LINE_HEIGHT;
  return std::max(given, wrapped);
}

}  // namespace

void SkatScoreDialog::Init() {
  kivDialogBox::Init();
  SetPicture(SHEET_VIEW, 0);
  m_poTitle = AddText(nullptr, -1, "", TITLE_FONT, 427, 25, 3, 3, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  // These places are provisional, as Open moves the lines and sets their heights once it knows the
  // texts.
  for (int i = 0; i < LINES; ++i)
    m_apLines[i] = AddText(nullptr, i + 1, "", TEXT_FONT, 400, 50, 20, 25 + 25 * i, 3, JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  for (int row = 0; row < GRID_ROWS; ++row)
    for (int column = 0; column < GRID_COLUMNS; ++column) {
      const bool names = column == 0;
      // Each cell sits just inside its rules: column 2 starts at x 134 + 100 = 234, beside the
      // rule at 233, and row 1 at y 263 + 2 + 20 = 285. Row 0 holds the titles, so a seat's row is
      // its number plus one.
      m_apCells[row][column] =
          AddText(nullptr, -1, "", TEXT_FONT, names ? 121 : 100, GRID_ROW - 4, names ? 10 : 134 + 100 * (column - 1),
                  GRID_TOP + 2 + GRID_ROW * row, 3, (names ? JUSTIFY_LEFT : JUSTIFY_CENTER) | JUSTIFY_VCENTER, -1);
    }
  for (int i = 0; i <= GRID_ROWS; ++i) AddGridRule(*this, GRID_RULES_X[0], GRID_TOP + GRID_ROW * i, 429, 1);
  for (int x : GRID_RULES_X) AddGridRule(*this, x, GRID_TOP, 1, GRID_ROW * GRID_ROWS);
  AddRules(*this, 430, 348);
  m_poOk = AddButton(nullptr, SKAT_ID_SCORE_OK, 3300230, 317, 352, 3, GetString("SID_GENERIC_OK"), LABEL_FONT,
                     PRESSED_FONT, DISABLED_FONT, -1, ENTER);
  m_poReview = AddButton(nullptr, SKAT_ID_SCORE_REVIEW, 3300239, 5, 352, 3, GetString("SID_CARD_REVIEWTRICKS"),
                         LABEL_FONT, PRESSED_FONT, DISABLED_FONT, -1, 0);
  // The mark is placed later, over the winner's total, so its position here does not matter while
  // it is hidden.
  m_poWinner = AddView(nullptr, -1, WINNER_VIEW, 0, 0, 10, 0, 255, false);
  // The replay's sign stands in the title strip, clear of the result lines.
  m_poBadge = AddView(nullptr, -1, REPLAY_BADGE_VIEW, 8, 3, 10, 0, 255, false);
  m_poWinner->Hide();
  m_poBadge->Hide();
  Center(0, 0);
}

kivText* SkatScoreDialog::GetCell(int row, int column) const {
  return row >= 0 && row < GRID_ROWS && column >= 0 && column < GRID_COLUMNS ? m_apCells[row][column] : nullptr;
}

void SkatScoreDialog::Open() {
  SkatState* s = State();
  if (!s) return;
  const bool replaying = skatRoom && skatRoom->IsShowingStandings();
  std::vector<std::string> lines;
  // The zeros stand if the hand is not over: the grid then shows a hand score of 0 and the same
  // number before and after.
  int values[SKAT_NUM_PLAYERS] = {};
  if (s->IsHandOver()) {
    // The person is named by the player's name, as on the plaque.
    const char* name = s->Hooks().GetPlayerName(0);
    s->ScoreHand(false, values, &lines, name ? name : "");
  }
  const bool ramsch = s->GetContract() == SKATCT_RAMSCH;
  if (ramsch && s->IsHandOver() && s->IsDurchmarsch()) cardtable::PlaySound(SOUND_DURCHMARSCH);

  // The title: the winner or the tie at the game's end, the replay's
  // results in a replay, else the hand's score.
  m_poWinner->Hide();
  m_poBadge->Hide();
  // A replay never counts as the game's end here, so it shows neither a winner's title nor the
  // winner's mark. A winner below 0 at the game's end is a tie.
  const bool over = s->IsGameOver() && !replaying;
  const int winner = over ? s->GetGameWinner() : -1;
  std::string title;
  if (over && winner < 0) {
    title = GetString("SID_SKAT_TIE");
  } else if (over) {
    const char* name = s->Hooks().GetPlayerName(winner);
    title = FillTextFields(GetString("SID_SKAT_WINS_FORMAT"), {name ? name : ""});
  } else if (replaying) {
    title = GetString("SID_CARD_REPLAYHANDRESULTS");
    m_poBadge->Show();
  } else {
    title = GetString("SID_SKAT_HAND_SCORE");
  }
  m_poTitle->SetText(title.c_str());

  // The result lines one below the other, each given its rows; a line with
  // nothing to tell takes none.
  const std::vector<LineRows> rules = ResultRows(*s, lines.size());
  int y = FIRST_LINE_Y;
  // The loop covers all the slots, not just the lines at hand, so texts left from an earlier hand
  // are emptied and hidden.
  for (int i = 0; i < LINES; ++i) {
    kivText* line = m_apLines[i];
    const size_t at = static_cast<size_t>(i);
    const std::string text = at < lines.size() ? lines[at] : "";
    line->SetText(text.c_str());
    line->MoveTo(25, y);
    if (text.empty()) {
      line->Hide();
      continue;
    }
    // The text is already set, as RowsOf measures the wrapped line. A line beyond the rules falls
    // back to 55 characters a row.
    const int rows = RowsOf(line, text, at < rules.size() ? rules[at] : LineRows{});
    line->SetHeight(LINE_HEIGHT * rows);
    // Each line pushes the next down by its own rows: after lines of two rows and one, the third
    // starts three line heights below FIRST_LINE_Y.
    y += LINE_HEIGHT * rows;
    line->Show();
  }
  ASSERT(lines.size() <= static_cast<size_t>(LINES));

  // The grid: each seat's score before the hand, the hand's and the total.
  for (int column = 1; column < GRID_COLUMNS; ++column) m_apCells[0][column]->SetText(GetString(kGridTitles[column]));
  for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat) {
    const char* name = s->Hooks().GetPlayerName(seat);
    const int total = s->GetScore(seat);
    // The state's score is read as already holding this hand, so the score before it is found by
    // subtraction: a total of 120 with 48 for the hand gives 72.
    const int numbers[3] = {total - values[seat], values[seat], total};
    m_apCells[seat + 1][0]->SetText(name ? name : "");
    for (int column = 1; column < GRID_COLUMNS; ++column)
      m_apCells[seat + 1][column]->SetText(std::to_string(numbers[column - 1]).c_str());
  }
  if (over && winner >= 0 && winner < SKAT_NUM_PLAYERS) {
    kivText* cell = m_apCells[winner + 1][GRID_COLUMNS - 1];
    // The mark is centred on the total and is taller than its cell: (16 - 28) / 2 = -6 puts it 6
    // pixels above the cell, and it ends 6 below.
    m_poWinner->MoveTo(cell->GetX() + (cell->GetWidth() - WINNER_SIZE) / 2,
                       cell->GetY() + (cell->GetHeight() - WINNER_SIZE) / 2);
    m_poWinner->Show();
  }

  // Every hand over can be reviewed, a conceded or resigned one too; a
  // replay's OK ends the replay.
  const bool review = !replaying && s->IsHandOver();
  m_poOk->SetLabelText(GetString(replaying ? "SID_CARD_ENDREPLAY" : "SID_GENERIC_OK"));
  ShowIf(m_poReview, review);
  // The sheet is shown last, when its title, lines, grid and buttons are all filled in.
  kivPlane::Show();
}

void SkatScoreDialog::ButtonClicked(int id) {
  if (id == SKAT_ID_SCORE_REVIEW) {
    // The review opens without hiding the sheet, so OK is still there to close the results
    // afterwards.
    if (skatDisplay) skatDisplay->OpenTrickReview(false, false);
    return;
  }
  if (id != SKAT_ID_SCORE_OK) {
    ASSERT(false);
    return;
  }
  // The sheet is hidden before the room is told, since the room carries on from the closed
  // results.
  Hide();
  if (skatRoom) skatRoom->CloseScoreDialog();
}

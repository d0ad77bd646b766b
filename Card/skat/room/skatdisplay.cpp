/*
 * Draws the Skat table from the rules state and turns the person's clicks and drops on cards into
 * moves. Refresh is the main path: the seats, the skat and the tray take card views from one
 * shared pool in turn, the views left over are hidden, and the score panel, key panel and buttons
 * follow. A view keeps no game state and may show another card after the next Refresh; its owner
 * (a seat, -1 for the tray, 3 for the skat) tells a click what the card is. The parts reach one
 * another through the global skatDisplay, which the constructor sets before Init builds them.
 */
#include "Card/skat/room/skatdisplay.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Card/cardroomscript.h"
#include "Card/cardtabledisplay.h"
#include "Card/cardtext.h"
#include "Card/skat/room/skatdialogs.h"
#include "Card/skat/room/skatreview.h"
#include "Card/skat/room/skatroom.h"
#include "Card/skat/skatgame.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/shell.h"
#include "shell/util.h"

// Set by the SkatDisplay constructor and cleared by its destructor. It is null while no table
// exists, so the methods that can run at such a time test it first.
SkatDisplay* skatDisplay = nullptr;

namespace {

// The layers of the table. A fan takes two priorities per card from 9 up (twelve face-up cards
// reach 31), the skat lies at 80 and 81, the trick's three cards at 91 to 93, and the characters
// at 200. Moving one of these means checking that the ranges still don't overlap.
constexpr int HAND_PRIORITY = 10;
constexpr int TRICK_PRIORITY = 91;
constexpr int SKAT_PRIORITY = 80;
constexpr int CHARACTER_PRIORITY = 200;
// Above the plaque the texts stand on, its picture, its own texts and its
// medal; the contract's icon above its tags too.
constexpr int PLAQUE_TEXT_PRIORITY = 510;
constexpr int PLAQUE_TEXT_ABOVE = 4;
constexpr int PLAQUE_ICON_ABOVE = 10;
constexpr int POOL_PRIORITY = 15;
constexpr int STEP_FACE_UP = 20;
constexpr int STEP_SIDE = 15;
constexpr int RAISED = 20;
constexpr int TEXT_FONT = 35;
constexpr int TITLE_FONT = 72;
constexpr int SOUND_TRAY = 4002;
constexpr int MENU_REVIEW_LAST_TRICK = 100054;

// Null when there is no shell. The Init methods then return early and leave their features unmade,
// which is why ShowIf accepts a null feature.
kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

using cardtable::SeatCharacter;

void ShowIf(kivFeature* feature, bool show) {
  if (!feature) return;
  if (show) feature->Show();
  else feature->Hide();
}

// The number's string is a named local because FillTextFields gets only a pointer to its
// characters, which has to stay valid during the call.
std::string Filled(const char* sid, int number) {
  const std::string n = std::to_string(number);
  return FillTextFields(GetString(sid), {n.c_str()});
}

std::string Filled2(const char* sid, int a, int b) {
  const std::string x = std::to_string(a), y = std::to_string(b);
  return FillTextFields(GetString(sid), {x.c_str(), y.c_str()});
}

// True only when the whole card lies within the area, edges included; a card that merely overlaps
// the border counts as outside. OnDrop uses this for both the tray and the play area.
bool Inside(CardDisplay& card, int x, int y, int width, int height) {
  return card.GetX() >= x && card.GetY() >= y && card.GetX() + card.GetWidth() <= x + width &&
         card.GetY() + card.GetHeight() <= y + height;
}

// The person's seat that lays the skat away now: the declarer, or in the
// Schieberamsch the seat passing it on.
bool IsHumanExchanging(const SkatState& s) {
  return s.GetGameStage() == SKAT_GS_EXCHANGE_SKAT && s.IsCurrentPlayerHuman();
}

}  // namespace

// ---------------------------------------------------------------------------
// The cards.

bool SkatCardDisplay::CanPlay() {
  // Decides whether the person may move this card now. Two stages allow it: laying away the skat
  // and playing. A busy room, a pending event or a Ramsch effect still to be shown blocks both, so
  // no input slips in between a change of the rules state and the picture that follows it.
  if (!skatDisplay || !skatRoom || skatRoom->IsBusy()) return false;
  SkatState& s = skatDisplay->State();
  const int stage = s.GetGameStage();
  if (stage != SKAT_GS_EXCHANGE_SKAT && stage != SKAT_GS_PLAYING) return false;
  if (s.GetLastEventSituation() != SKAT_LE_NONE || skatRoom->IsRamschEffectPending()) return false;
  if (!s.IsCurrentPlayerHuman()) return false;
  // A tray card has owner -1 and so no seat to ask about; it passes here because the person must
  // be able to take it back out.
  if (m_nOwner != -1 && !s.Hooks().IsPlayerHuman(m_nOwner)) return false;
  if (stage == SKAT_GS_EXCHANGE_SKAT) return true;
  // During play the card must belong to the seat whose turn it is, and that seat must not have a
  // card in the trick yet. Without the second test a quick second click could try to play twice in
  // one trick.
  if (m_nOwner != s.GetCurrentPlayer() || s.GetCardPlayed(m_nOwner, 0) != EMPTY_CARD) return false;
  return !s.IsTrickOver();
}

// A card the rules refuse is refused at the press when the marks are on,
// with the reason at once.
bool SkatCardDisplay::Refuses() {
  // With the marks switched off this returns false even for an illegal card; the refusal then
  // comes later, when OnClick finds that PlayCard turned the card down.
  SkatState& s = skatDisplay->State();
  if (s.GetGameStage() != SKAT_GS_PLAYING || !s.Hooks().GetSettings().showLegalAndWinning) return false;
  if (s.IsLegalPlay(m_nOwner, m_nCard, 0)) return false;
  skatDisplay->ShowIllegalPlayMessage(m_nCard);
  return true;
}

bool SkatCardDisplay::AcceptsLeftMouseDown(kivEvent& event) {
  if (!CardDisplay::AcceptsLeftMouseDown(event)) return false;
  if (Refuses()) {
    // The press is marked as claimed although the card doesn't take it, since Refuses has already
    // answered it with a message box.
    event.m_bClaimed = true;
    return false;
  }
  return true;
}

bool SkatCardDisplay::AcceptsRightMouseDown(kivEvent& event) {
  if (!CardDisplay::AcceptsRightMouseDown(event)) return false;
  if (Refuses()) {
    event.m_bClaimed = true;
    return false;
  }
  return true;
}

// During the exchange a click moves the card between hand and tray: owner -1 means it lies in the
// tray and goes back, any other owner means it comes from the hand. During play the click offers
// the card to the rules, and the script that shows the move runs only if they accept it. CanPlay
// is asked again here because the state may have changed since the press, and because OnDrop calls
// this method too.
void SkatCardDisplay::OnClick() {
  if (!skatDisplay || !CanPlay()) return;
  SkatState& s = skatDisplay->State();
  SkatRoom& room = skatDisplay->Room();
  if (s.GetGameStage() == SKAT_GS_EXCHANGE_SKAT) {
    SkatTray* tray = skatDisplay->GetTray();
    if (!tray) return;
    if (m_nOwner == -1) tray->RemoveCard(this);
    else if (s.IsCardCodeInHand(m_nOwner, m_nCard, false)) tray->AddCard(this);
    else ASSERT(false);
    room.CueTurn(0);
    return;
  }
  // Copied before the move because this view comes from the pool: a Refresh can give it another
  // owner and card, while the script and the message need the card that was clicked.
  const int owner = m_nOwner;
  const CardCode card = m_nCard;
  if (s.PlayCard(owner, card)) room.RunScript({SkatScriptKind::PlayCard, card, EMPTY_CARD, owner, false});
  else skatDisplay->ShowIllegalPlayMessage(card);
  room.CueTurn(0);
}

// Ends a drag. In the exchange a hand card dropped on the tray is added and a tray card dropped
// outside it is taken out; any other drop sends the card back to where the drag began. In play, a
// drop inside the play area is treated just like a click.
void SkatCardDisplay::OnDrop() {
  if (!skatDisplay || !CanPlay()) {
    RestoreDragStart();
    return;
  }
  SkatState& s = skatDisplay->State();
  SkatTray* tray = skatDisplay->GetTray();
  if (s.GetGameStage() == SKAT_GS_EXCHANGE_SKAT) {
    const bool onTray = tray && Inside(*this, SKAT_TRAY_X, SKAT_TRAY_Y, 264, 200);
    if (m_nOwner != -1 && onTray) {
      // AddCard refuses a third card, and a jack in a Ramsch round. The dragged view must then go
      // back by hand, since nothing in the tray has changed.
      if (!tray->AddCard(this)) RestoreDragStart();
    } else if (m_nOwner == -1 && !onTray && tray) {
      tray->RemoveCard(this);
    } else {
      RestoreDragStart();
    }
    skatDisplay->Room().CueTurn(0);
    return;
  }
  if (Inside(*this, SKAT_PLAY_X, SKAT_PLAY_Y, SKAT_PLAY_WIDTH, SKAT_PLAY_HEIGHT)) {
    OnClick();
    // OnClick returns no result, so success is read from the rules: if the view is still shown and
    // the seat's card in the trick is not this one, the play was refused and the card returns to
    // the hand.
    if (IsShown() && s.GetCardPlayed(m_nOwner, 0) != m_nCard) RestoreDragStart();
    return;
  }
  RestoreDragStart();
  skatDisplay->Room().CueTurn(0);
}

// ---------------------------------------------------------------------------
// A seat.

// The views and texts belong to the room's plane, which goes with the room.
SkatPlayerDisplay::~SkatPlayerDisplay() = default;

// Creates the seat's marks, bid text, "Hand" text and contract icon, hidden. Only seat 0 gets
// marks, as Update draws them for that seat alone; for the others the pointers stay unset and
// ShowIf skips them. The icon's first picture is a placeholder: UpdateBidText sets the contract's
// own before the icon is shown.
void SkatPlayerDisplay::Init(int seat) {
  m_nSeat = seat;
  kivPlane* main = MainPlane();
  if (!main) return;
  if (seat == 0)
    for (kivView*& mark : m_apMarks) {
      mark = main->AddView(nullptr, -1, SKAT_MARK_VIEW, 0, 0, 1, 0, 255, false);
      mark->Hide();
    }
  m_poBidText = main->AddText(nullptr, -1, "", TEXT_FONT, 120, 14, 0, 0, PLAQUE_TEXT_PRIORITY,
                              JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  m_poHandText = main->AddText(nullptr, -1, "", TEXT_FONT, 60, 14, 0, 0, PLAQUE_TEXT_PRIORITY,
                               JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  m_poIcon = main->AddView(nullptr, -1, 3118003, 0, 0, PLAQUE_TEXT_PRIORITY, 0, 255, false);
  m_poBidText->Hide();
  m_poHandText->Hide();
  m_poIcon->Hide();
}

void SkatPlayerDisplay::Hide() {
  if (Character* character = SeatCharacter(m_nSeat)) character->Hide(false);
  for (kivView* mark : m_apMarks) ShowIf(mark, false);
  ShowIf(m_poBidText, false);
  ShowIf(m_poHandText, false);
  ShowIf(m_poIcon, false);
}

// Redraws the seat: character and name, then tags, bid line, hand and trick card. With namesOnly
// it stops after the character and name and takes no card views. Otherwise it must run within
// UpdatePlayers, which has just reset the pool that TakeView deals from. The reveal flag turns the
// hand face up whoever owns it.
void SkatPlayerDisplay::Update(bool namesOnly, bool reveal) {
  if (!skatDisplay) return;
  SkatState& s = skatDisplay->State();
  const int position = SkatState::GetDisplayPosition(m_nSeat);
  if (Character* character = SeatCharacter(m_nSeat)) {
    const kivPoint at = SkatDisplay::GetSeatPosition(position);
    character->SetPriority(CHARACTER_PRIORITY);
    character->MoveTo(at.x, at.y);
    if (Plaque* plaque = character->GetPlaque()) {
      const char* name = s.Hooks().GetPlayerName(m_nSeat);
      if (kivText* line = plaque->GetNameText()) line->SetText(name ? name : "");
    }
    if (!namesOnly) UpdatePlaque();
    character->Show(false, 0);
  }
  if (namesOnly) return;
  for (kivView* mark : m_apMarks) ShowIf(mark, false);
  ShowIf(m_poBidText, false);
  ShowIf(m_poHandText, false);
  ShowIf(m_poIcon, false);
  UpdateBidText(false);
  // The pointers from the last drawing are dropped, not hidden: those views are back in the pool
  // and may already show another seat's card.
  for (SkatCardDisplay*& card : m_apHand) card = nullptr;
  m_poTrick = nullptr;

  const int stage = s.GetGameStage();
  // The hand as the table shows it: sorted for the sort order chosen, the
  // cards lying in the tray left out.
  CardCode cards[SKAT_HAND_SLOTS];
  // A copy is sorted, so the order of the hand in the rules state doesn't change. The loops below
  // read just the first held slots, which relies on the hand having no gaps between its cards.
  for (int i = 0; i < SKAT_HAND_SLOTS; ++i) cards[i] = s.GetHandCard(m_nSeat, i);
  int held = 0;
  for (CardCode card : cards)
    if (card != EMPTY_CARD) ++held;
  if (stage >= SKAT_GS_AUCTION_FM) SkatState::SortCardsForContract(cards, held, s.GetSortOrder());
  SkatTray* tray = skatDisplay->GetTray();
  const bool human = s.Hooks().IsPlayerHuman(m_nSeat);
  // The number of cards that will really be seen is needed before the first is placed, because
  // GetHandCardPosition centres the fan by it. With twelve cards held and two in the tray, shown
  // is 10.
  int shown = 0;
  for (CardCode card : cards)
    if (card != EMPTY_CARD && !(human && tray && tray->Holds(card))) ++shown;
  // A hand lies open if it is the person's, if the table shows all hands, once the last trick is
  // over, on reveal, or from the start of play when the declarer has announced an open game.
  const bool faceUp = human || skatDisplay->ShowsAllHands() || s.GetTrickNumber() > SKAT_HAND_SIZE || reveal ||
                      (s.IsOpenAnnounced() && stage >= SKAT_GS_PLAYING && m_nSeat == s.GetDeclarer());
  // The sort leaves the highest card last: a descending hand is walked
  // from the last slot.
  const bool forward = s.Hooks().GetSettings().sortAscending != 0;
  // The cards to raise are the ones received if there are any, and otherwise the original skat.
  const CardCode* taken = s.GetReceivedSkat()[0] != EMPTY_CARD ? s.GetReceivedSkat() : s.GetOriginalSkat();
  const bool raise = human && IsHumanExchanging(s);
  // Marks help the person only when there is something to follow. The seat leading the trick may
  // play anything, so it gets none.
  const bool marks = m_nSeat == 0 && s.Hooks().GetSettings().showLegalAndWinning && stage == SKAT_GS_PLAYING &&
                     s.GetCurrentPlayer() == m_nSeat && s.IsCurrentPlayerHuman() && !s.IsHandOver() &&
                     !s.IsTrickOver() && s.GetLeader(0) != m_nSeat;
  int i = 0;
  for (int step = 0; step < held; ++step) {
    const CardCode card = cards[forward ? step : held - 1 - step];
    // A tray card is skipped without advancing i, so the fan closes up. Here step counts the cards
    // held and i the cards drawn; position, priority and marks go by i.
    if (human && tray && tray->Holds(card)) continue;
    SkatCardDisplay* view = skatDisplay->TakeView();
    view->SetCard(faceUp ? card : FACE_DOWN_CARD);
    view->SetFaceDown(!faceUp);
    // The back uses the design opposite the face's: positions 0, 1 and 3 give 2, 3 and 1.
    view->SetDesign(faceUp ? position : (position + 2) % 4);
    view->SetOwner(m_nSeat);
    view->SetIndex(step);
    view->SetAlpha(255);
    kivPoint at = SkatDisplay::GetHandCardPosition(position, i, shown, faceUp, !faceUp);
    if (raise && (card == taken[0] || card == taken[1])) at.y -= RAISED;
    view->MoveTo(at.x, at.y);
    view->SetPriority(HAND_PRIORITY + SkatDisplay::GetHandCardPriority(i, shown, faceUp));
    view->Show();
    if (i < SKAT_HAND_SLOTS) m_apHand[i] = view;
    if (marks && i < SKAT_HAND_SIZE && m_apMarks[i]) {
      kivView* mark = m_apMarks[i];
      if (!s.IsLegalPlay(m_nSeat, card, 0)) {
        mark->SetView(SKAT_ILLEGAL_VIEW);
        mark->SetCel(position % 2);
        mark->MoveTo(at.x, at.y);
        // Neighbouring cards of a fan are two priorities apart, so one above its card puts the
        // mark over this card and under the next. The first card lies at 9, its mark at 10 and the
        // second card at 11.
        mark->SetPriority(view->GetPriority() + 1);
        mark->Show();
      } else if (s.IsWinningCard(m_nSeat, card)) {
        mark->SetView(SKAT_MARK_VIEW);
        mark->SetCel(0);
        mark->MoveTo(at.x - 5, at.y - 25);
        // Priority 1 is below the whole fan, so the card covers most of the mark and the part that
        // stands 25 higher shows above it.
        mark->SetPriority(1);
        mark->Show();
      }
    }
    ++i;
  }

  if (stage == SKAT_GS_PLAYING && s.GetTrickNumber() >= 1 && s.GetTrickNumber() <= SKAT_HAND_SIZE) {
    const CardCode played = s.GetCardPlayed(m_nSeat, 0);
    if (played != EMPTY_CARD) {
      SkatCardDisplay* view = skatDisplay->TakeView();
      const kivPoint at = SkatDisplay::GetTrickCardPosition(position);
      view->SetCard(played);
      view->SetFaceDown(false);
      view->SetDesign(position);
      view->SetOwner(m_nSeat);
      view->SetIndex(i);
      view->SetAlpha(255);
      view->MoveTo(at.x, at.y);
      const int leader = s.GetLeader(0);
      // The trick's cards overlap in the order they were played. With leader 2, seat 2 gets 91,
      // seat 0 gets (0 - 2 + 3) % 3 = 1 and so 92, and seat 1 gets 93.
      view->SetPriority(TRICK_PRIORITY + (m_nSeat - leader + 3) % 3);
      view->Show();
      m_poTrick = view;
    }
  }
}

// Chooses the words of the plaque's second line by stage. From the auction to the choice of
// contract it shows a bid or a pass; in play and scoring, and while a Ramsch skat is passed on, it
// shows the seat's part in the contract; at other times the line is hidden. With force the first
// form is used whatever the stage, and a pass is also shown in some cases where HasPassed is
// false, such as during the deal.
void SkatPlayerDisplay::UpdateBidText(bool force) {
  if (!skatDisplay || !m_poBidText || !m_poHandText) return;
  SkatState& s = skatDisplay->State();
  const int stage = s.GetGameStage();
  const int ramsch = s.GetRamschStage();
  std::string bid, hand;
  bool icon = false;
  if (force || (stage >= SKAT_GS_AUCTION_FM && stage <= SKAT_GS_CHOOSE_CONTRACT && ramsch != RAMSCH_GS_EXCHANGE_SKAT)) {
    const bool ramschPlay = ramsch == RAMSCH_GS_EXCHANGE_SKAT || ramsch == RAMSCH_GS_PLAYING;
    const bool passedShown =
        s.HasPassed(m_nSeat) ||
        (force && (stage == SKAT_GS_DEAL_CARDS || (ramsch == RAMSCH_GS_GRAND_BID && s.GetNumPassed() == 0) || ramschPlay));
    if (passedShown)
      bid = GetString(stage >= SKAT_GS_PICKUP_SKAT && !ramschPlay ? "SID_SKAT_DEFENDERS" : "SID_GENERIC_PASS");
    else if ((s.GetBid() >= SKAT_LOWEST_BID && stage <= SKAT_GS_NO_BIDS_YET && m_nSeat == s.GetBidOpponent()) ||
             (stage >= SKAT_GS_PICKUP_SKAT && m_nSeat == s.GetDeclarer()))
      bid = Filled("SID_SKAT_BID_FORMAT", s.GetBid());
    // The seat to speak keeps the bid it said or held last while it thinks
    // (the person while the bid dialog waits), until it speaks again.
    const bool auction = stage >= SKAT_GS_AUCTION_FM && stage <= SKAT_GS_NO_BIDS_YET;
    // The remembered bid is dropped outside the auction, before a first bid and after a pass.
    // Otherwise a bid from one hand could turn up beside the same seat in the next hand's auction.
    if (!auction || s.GetBid() < SKAT_LOWEST_BID || s.HasPassed(m_nSeat))
      m_sSaid.clear();
    else if (!bid.empty())
      m_sSaid = bid;
    else if (m_nSeat == s.GetCurrentPlayer())
      bid = m_sSaid;
  } else if (stage == SKAT_GS_PLAYING || stage == SKAT_GS_SCORING || ramsch == RAMSCH_GS_EXCHANGE_SKAT) {
    const int contract = s.GetContract();
    if (contract == SKATCT_RAMSCH) {
      if (ramsch == RAMSCH_GS_GRAND_BID && s.HasPassed(m_nSeat))
        bid = GetString("SID_GENERIC_PASS");
      else if ((ramsch == RAMSCH_GS_EXCHANGE_SKAT ||
                (ramsch > RAMSCH_GS_EXCHANGE_SKAT && s.GetRamschVersion() == SKATR_SCHIEBERAMSCH)) &&
               !s.HasKeptSkat(m_nSeat) && s.HasPickedUpSkat(m_nSeat) == false && ramsch != RAMSCH_GS_GRAND_BID &&
               s.GetRamschNumSkatPasses() > 0)
        bid = GetString("SID_SKAT_PASS_SCHIEBERAMSCH_SKAT");
    } else if (m_nSeat == s.GetDeclarer()) {
      bid = std::to_string(s.GetBid()) + " ";
      // This relies on the contract numbers: the suits, Grand and Null must lie between
      // SKATCT_NONE and SKATCT_RAMSCH. The same number is the offset into the pictures, so a new
      // order of the contracts would also change the icons.
      icon = contract > SKATCT_NONE && contract < SKATCT_RAMSCH;
      if (icon && m_poIcon)
        m_poIcon->SetView(contract == SKATCT_NULL || contract == SKATCT_GRAND ? SKAT_CONTRACT_ICON + contract
                                                                             : SKAT_SUIT_VIEW + contract);
      if (s.IsHandGame()) hand = GetString("SID_SKAT_SPACEHAND");
    } else {
      bid = GetString("SID_SKAT_DEFENDER");
    }
  } else {
    ShowIf(m_poBidText, false);
    ShowIf(m_poHandText, false);
    ShowIf(m_poIcon, false);
    return;
  }
  m_poBidText->SetText(bid.c_str());
  m_poHandText->SetText(hand.c_str());
  LayoutTexts(icon);
}

// The bid, the contract's icon and "Hand" centred together on the plaque's
// second line, in the plaque's own lettering and above the plaque's
// picture and texts (the icon above the tags too).
void SkatPlayerDisplay::LayoutTexts(bool showIcon) {
  Character* character = SeatCharacter(m_nSeat);
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  kivText* line = plaque ? plaque->GetScoreText() : nullptr;
  // The bid line stands where the plaque's own score text would be, so that text is emptied and
  // kept only as the measure of place, size and font. Without a plaque a 120 by 14 box, 150 below
  // the seat's top, takes its part.
  if (line) line->SetText("");
  const kivPoint seat = SkatDisplay::GetSeatPosition(SkatState::GetDisplayPosition(m_nSeat));
  const int lineX = line ? line->GetX() : seat.x;
  const int lineY = line ? line->GetY() : seat.y + 150;
  const int lineWidth = line ? line->GetWidth() : 120;
  const int lineHeight = line ? line->GetHeight() : 14;
  if (line) {
    for (kivText* text : {m_poBidText, m_poHandText}) {
      // The font has to be set before the widths are read below, since the centring depends on the
      // width of the text in its final lettering.
      if (text->GetFont() != line->GetFont()) text->SetFont(line->GetFont(), -1, KIV_DEFAULT_TEXT_COLOR);
      text->SetHeight(lineHeight);
      text->SetPriority(plaque->GetPriority() + PLAQUE_TEXT_ABOVE);
    }
    if (m_poIcon) m_poIcon->SetPriority(plaque->GetPriority() + PLAQUE_ICON_ABOVE);
  }
  const int w1 = m_poBidText->GetTextWidth();
  const bool hand = m_poHandText->GetTextWidth() > 0 && skatDisplay->State().GetGameStage() > SKAT_GS_CHOOSE_CONTRACT;
  const int w2 = hand ? m_poHandText->GetTextWidth() : 0;
  const int wi = showIcon && m_poIcon ? m_poIcon->GetWidth() : 0;
  const int x = lineX + (lineWidth - w2 - wi - w1) / 2;
  // At least one wide even for an empty text, and two wider than measured so that the last letter
  // has room in its box.
  m_poBidText->SetWidth(std::max(w1, 1) + 2);
  m_poBidText->MoveTo(x, lineY);
  m_poBidText->Show();
  if (m_poIcon) {
    m_poIcon->MoveTo(x + w1, lineY + 3);
    ShowIf(m_poIcon, showIcon);
  }
  m_poHandText->SetWidth(std::max(w2, 1) + 2);
  m_poHandText->MoveTo(x + w1 + wi, lineY);
  ShowIf(m_poHandText, hand);
}

// Rebuilds the seat's tags from the state. The old ones are removed first, so calling this
// repeatedly doesn't pile them up. The turn marker belongs to the whole table, yet is set here for
// each seat; that does no harm, as every seat arrives at the same choice.
void SkatPlayerDisplay::UpdatePlaque() {
  Character* character = SeatCharacter(m_nSeat);
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  if (!plaque || !skatDisplay) return;
  SkatState& s = skatDisplay->State();
  plaque->RemoveAllTags();
  const int stage = s.GetGameStage();
  const bool auction = stage >= SKAT_GS_AUCTION_FM && stage <= SKAT_GS_NO_BIDS_YET;
  // The auction tags every seat with its part, the dealer's included; from
  // then on the turn marker tells who dealt.
  if (auction)
    skatDisplay->Room().HideTurnMarker();
  else if (SeatCharacter(s.GetDealer()))
    skatDisplay->Room().ShowTurnMarker(s.GetDealer());
  if (auction) {
    if (m_nSeat == s.GetDealer()) plaque->AddTag(SKAT_TAG_DEALER);
    else if (m_nSeat == s.GetForehand()) plaque->AddTag(SKAT_TAG_FOREHAND);
    else plaque->AddTag(SKAT_TAG_THIRD);
  }
  const bool ramsch = s.GetContract() == SKATCT_RAMSCH;
  if ((stage >= SKAT_GS_PLAYING || s.GetRamschStage() != RAMSCH_GS_NONE) && m_nSeat == s.GetDeclarer() && !ramsch) {
    // One announcement tag at most: open is tested before Schwarz and Schwarz before Schneider, so
    // the strongest one announced is shown. For an open game the description depends on whether
    // the contract is Null.
    if (s.IsOpenAnnounced())
      plaque->AddTag(SKAT_TAG_OPEN, 0,
                     GetString(s.GetContract() == SKATCT_NULL ? "SID_SKAT_NULLOPENDESCRIPTION" : "SID_SKAT_OPENDESCRIPTION"));
    else if (s.IsSchwarzAnnounced())
      plaque->AddTag(SKAT_TAG_SCHWARZ, 0, GetString("SID_SKAT_SCHWARZDESCRIPTION"));
    else if (s.IsSchneiderAnnounced())
      plaque->AddTag(SKAT_TAG_SCHNEIDER, 0, GetString("SID_SKAT_SCHNEIDERDESCRIPTION"));
    if (s.Hooks().GetSettings().kontraAllowed) {
      // The multiplier doubles with each step, while the tags lie one after another: 2, 4 and 8
      // become the offsets 0, 1 and 2. At 1 no tag is added.
      const int level = s.GetKontraMultiplier();
      if (level == 2) plaque->AddTag(SKAT_TAG_KONTRA);
      else if (level == 4) plaque->AddTag(SKAT_TAG_KONTRA + 1);
      else if (level == 8) plaque->AddTag(SKAT_TAG_KONTRA + 2);
    }
  }
  plaque->Update(0);
}

// ---------------------------------------------------------------------------
// The tray.

SkatTray::~SkatTray() = default;

void SkatTray::Init() {
  kivPlane* main = MainPlane();
  if (!main) return;
  m_poView = main->AddView(nullptr, -1, SKAT_TRAY_VIEW, SKAT_TRAY_X, SKAT_TRAY_Y, 1, 0, 255, false);
  m_poOk = main->AddButton(nullptr, SKAT_BUTTON_TRAY_OK, 3300228, SKAT_TRAY_X + 100, SKAT_TRAY_Y + 165, 2,
                           GetString("SID_GENERIC_OK"), TITLE_FONT, 75, 74, -1, 13);
  m_poTitle = main->AddText(nullptr, -1, GetString("SID_SKAT_SKAT"), TITLE_FONT, 256, 20, SKAT_TRAY_X + 6,
                            SKAT_TRAY_Y + 6, 2, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  Hide();
}

kivPoint SkatTray::GetSlotPosition(int index) {
  return {SKAT_TRAY_X + (index == 0 ? 59 : 135), SKAT_TRAY_Y + 39};
}

// Draws the tray and its cards. The codes in m_anCards are what the tray holds; the views are
// taken anew from the pool each time, so this belongs in a Refresh, after the hands have taken
// theirs.
void SkatTray::Show() {
  m_bShown = true;
  ShowIf(m_poView, true);
  ShowIf(m_poOk, true);
  ShowIf(m_poTitle, true);
  for (int slot = 0; slot < SKAT_SKAT_SIZE; ++slot) {
    m_apViews[slot] = nullptr;
    if (m_anCards[slot] == EMPTY_CARD || !skatDisplay) continue;
    SkatCardDisplay* view = skatDisplay->TakeView();
    const kivPoint at = GetSlotPosition(slot);
    view->SetCard(m_anCards[slot]);
    view->SetFaceDown(false);
    view->SetDesign(0);
    view->SetOwner(-1);
    view->SetIndex(slot);
    view->SetAlpha(255);
    view->MoveTo(at.x, at.y);
    // Gives 3 for the first slot and 5 for the second, above the tray's picture at 1 and its
    // button and title at 2.
    view->SetPriority(1 + 2 + 2 * slot);
    view->Show();
    m_apViews[slot] = view;
  }
}

// Takes the tray off the table but keeps its card codes; forgetting those is the job of Clear.
void SkatTray::Hide() {
  m_bShown = false;
  ShowIf(m_poView, false);
  ShowIf(m_poOk, false);
  ShowIf(m_poTitle, false);
  for (SkatCardDisplay*& view : m_apViews) {
    // The view may have been dealt to a hand or the skat since the tray drew it, and would then
    // have another owner. Only a view still owned by the tray is hidden, or a card just drawn
    // elsewhere would vanish.
    if (view && view->GetOwner() == -1) view->Hide();
    view = nullptr;
  }
}

// Matters beyond the tray itself: SkatPlayerDisplay::Update leaves out of a human hand any card
// the tray holds, so a code left behind would keep that card out of sight.
void SkatTray::Clear() {
  for (CardCode& card : m_anCards) card = EMPTY_CARD;
}

int SkatTray::GetNumberCardsInTray() const {
  return static_cast<int>(std::count_if(std::begin(m_anCards), std::end(m_anCards),
                                        [](CardCode c) { return c != EMPTY_CARD; }));
}

bool SkatTray::Holds(CardCode card) const {
  return card != EMPTY_CARD && (m_anCards[0] == card || m_anCards[1] == card);
}

// Notes the card's code and plays the sound; nothing is redrawn here. The next Refresh leaves the
// card out of the hand and draws it in the tray. The card also stays in the hand by the rules
// until OnButton discards it. False means refused, and the caller must then put a dragged card
// back.
bool SkatTray::AddCard(SkatCardDisplay* card) {
  if (!card || !skatDisplay) return false;
  SkatState& s = skatDisplay->State();
  if (GetNumberCardsInTray() >= SKAT_SKAT_SIZE) {
    ShowMessageBox(GetString("SID_SKAT_ONLYTWOCARDSINSKAT"), GetString("SID_SKAT_INVALIDSKAT"), 0);
    return false;
  }
  if (s.GetRamschStage() != RAMSCH_GS_NONE && GetRank(card->GetCard()) == JACK) {
    ShowMessageBox(GetString("SID_SKAT_RAMSCHNOJACKSINSKAT"), GetString("SID_SKAT_INVALIDSKAT"), 0);
    return false;
  }
  cardtable::PlaySound(SOUND_TRAY);
  // The count above guarantees a free slot, so if the first is taken the second is empty. After
  // the left card is taken out the next one goes to the left again, and the right card keeps its
  // place.
  m_anCards[m_anCards[0] == EMPTY_CARD ? 0 : 1] = card->GetCard();
  return true;
}

// Empties the slot and needs no change to the hand, because the card never left it in the rules
// state; the next Refresh shows it there again.
void SkatTray::RemoveCard(SkatCardDisplay* card) {
  if (!ASSERT_HELD(GetNumberCardsInTray() > 0) || !card || !skatDisplay) return;
  cardtable::PlaySound(SOUND_TRAY);
  for (CardCode& slot : m_anCards)
    if (slot == card->GetCard()) slot = EMPTY_CARD;
}

// The OK of the tray. Fewer than two cards brings a message and leaves the tray as it is. With
// two, the rules are asked to discard them; in a Ramsch round the game flow then finishes the
// passing of the skat, otherwise the choice of the contract is next.
void SkatTray::OnButton(int id) {
  if (!ASSERT_HELD(id == SKAT_BUTTON_TRAY_OK) || !skatDisplay) return;
  SkatState& s = skatDisplay->State();
  SkatRoom& room = skatDisplay->Room();
  if (GetNumberCardsInTray() < SKAT_SKAT_SIZE) {
    ShowMessageBox(GetString("SID_SKAT_TWOCARDSINSKAT"), GetString("SID_SKAT_INVALIDSKAT"), 0);
    return;
  }
  const int p = s.GetCurrentPlayer();
  // Both codes must reach the rules before Clear below empties the slots.
  if (s.DiscardToSkat(p, m_anCards[0], m_anCards[1])) {
    if (s.GetRamschStage() == RAMSCH_GS_EXCHANGE_SKAT) skatDisplay->Game().FinishSkatPass();
    else s.SetGameStage(SKAT_GS_CHOOSE_CONTRACT);
  }
  Clear();
  Hide();
  room.CueTurn(0);
}

// ---------------------------------------------------------------------------
// The score panel.

namespace {
constexpr int SCORE_HEADER_WIDTH = 44;
}  // namespace

void SkatScoreDisplay::Init() {
  kivPlane* main = MainPlane();
  if (!main) return;
  m_poBackground = main->AddView(nullptr, -1, SKAT_SCORE_PANEL_VIEW, X, Y, 2, 0, 255, false);
  for (int row = 0; row < 3; ++row) {
    const int y = Y + 23 + 20 * row;
    // A box a line high: a lower one drops the line.
    m_apNames[row] = main->AddText(nullptr, -1, "", TEXT_FONT, 88, 14, X + 10, y, 10, JUSTIFY_LEFT, -1);
    m_apScores[row] = main->AddText(nullptr, -1, "", TEXT_FONT, 34, 14, X + 99, y, 10, JUSTIFY_RIGHT, -1);
    m_apPoints[row] = main->AddText(nullptr, -1, "", TEXT_FONT, 34, 14, X + 136, y, 10, JUSTIFY_RIGHT, -1);
  }
  // Centred under the rows, clear of the panel's frame.
  m_poHand = main->AddText(nullptr, -1, "", TEXT_FONT, 162, 14, X + 8, Y + 81, 10, JUSTIFY_CENTER, -1);
  // Each heading stands right-aligned over its column of numbers, so that
  // "Score:" ends before "Pts:" begins.
  m_poPointsHeader = main->AddText(nullptr, -1, GetString("SID_SKAT_POINTSTAKEN_COLON"), TEXT_FONT, 34, 14, X + 136,
                                   Y + 4, 10, JUSTIFY_RIGHT, -1);
  m_poPlayerHeader = main->AddText(nullptr, -1, GetString("SID_SKAT_PLAYER_COLON"), TEXT_FONT, 80, 14, X + 10, Y + 4,
                                   10, JUSTIFY_LEFT, -1);
  m_poScoreHeader = main->AddText(nullptr, -1, GetString("SID_SKAT_SCORE_COLON"), TEXT_FONT, SCORE_HEADER_WIDTH, 14,
                                  X + 99, Y + 4, 10, JUSTIFY_RIGHT, -1);
  Hide();
}

void SkatScoreDisplay::Hide() {
  for (kivFeature* f : {static_cast<kivFeature*>(m_poBackground), static_cast<kivFeature*>(m_poHand),
                        static_cast<kivFeature*>(m_poPointsHeader), static_cast<kivFeature*>(m_poPlayerHeader),
                        static_cast<kivFeature*>(m_poScoreHeader)})
    ShowIf(f, false);
  for (int row = 0; row < 3; ++row) {
    ShowIf(m_apNames[row], false);
    ShowIf(m_apScores[row], false);
    ShowIf(m_apPoints[row], false);
  }
}

// Fills the three rows from the state. In a played contract the declarer stands in the first row
// with the two opponents below; before play and in Ramsch the rows are simply seats 0, 1 and 2.
// The background's cel follows the same choice.
void SkatScoreDisplay::Update() {
  if (!skatDisplay || !m_poBackground) return;
  SkatState& s = skatDisplay->State();
  const SkatSettings& settings = s.Hooks().GetSettings();
  const int stage = s.GetGameStage();
  const bool play = stage >= SKAT_GS_PLAYING && s.GetDeclarer() >= 0;
  const bool ramsch = s.GetContract() == SKATCT_RAMSCH;
  const bool points = settings.showPointsTaken && stage >= SKAT_GS_PLAYING;
  ShowIf(m_poPointsHeader, points);
  m_poBackground->SetCel(!play || ramsch ? 1 : 0);
  m_poBackground->Show();
  int seat = play && !ramsch ? s.GetDeclarer() : 0;
  for (int row = 0; row < 3; ++row) {
    if (row > 0) seat = play && !ramsch ? s.GetNextPlayer(seat) : row;
    kivText* name = m_apNames[row];
    kivText* score = m_apScores[row];
    kivText* pts = m_apPoints[row];
    // Without the points column the scores move right and the names get more room. The heading
    // keeps the scores' right edge: with points it begins at 99 + 34 - 44 = 89 from the panel's
    // left and ends at 133, short of the points at 136; without them it runs from 127 to 171.
    const int scoreX = X + (points ? 99 : 111);
    name->SetSize(points ? 88 : 100, 14);
    score->SetSize(points ? 34 : 60, 14);
    score->MoveTo(scoreX, Y + 23 + 20 * row);
    m_poScoreHeader->MoveTo(scoreX + score->GetWidth() - SCORE_HEADER_WIDTH, Y + 4);
    ShowIf(pts, false);
    if (points) {
      if (ramsch) {
        // In Ramsch each player takes points alone. The row can stand for the seat here because
        // the rows are in seat order in that case.
        pts->SetNumber(s.GetPlayerPoints(row, false));
        pts->MoveTo(X + 136, Y + 23 + 20 * row);
        pts->Show();
      } else if (row < 2) {
        pts->SetNumber(s.GetPilePoints(row == 0 ? SKAT_DECLARER_PILE : SKAT_OPPONENT_PILE, false));
        // The opponents share one pile and so one number. It stands at 53, midway between their
        // rows at 43 and 63, while the declarer's is level with the first row at 23.
        pts->MoveTo(X + 136, Y + (row == 0 ? 23 : 53));
        pts->Show();
      }
    }
    const char* player = s.Hooks().GetPlayerName(seat);
    name->SetTextFit(player ? player : "");
    name->Show();
    score->SetNumber(s.GetScore(seat));
    score->Show();
  }
  m_poPlayerHeader->Show();
  m_poScoreHeader->Show();
  std::string hand;
  // Before the first hand the text stays empty. A game played over a set number of hands also
  // shows that number.
  if (s.GetHandNumber() > 0)
    hand = settings.gameType == SKAT_GAMETYPE_HANDS
               ? Filled2("SID_SKAT_HANDNUMOFNUM_FORMAT", s.GetHandNumber(), settings.numHands)
               : Filled("SID_SKAT_HANDNUM_FORMAT", s.GetHandNumber());
  m_poHand->SetText(hand.c_str());
  m_poHand->Show();
}

// ---------------------------------------------------------------------------
// The key panel.

namespace {

// The panel's places: the card values on the right, the trump key's two
// lines at the bottom, the contract's value above them.
constexpr int CARD_VALUES_X = 703, CARD_VALUES_Y = 4;
constexpr int COLUMN_XS[SkatKeyDisplay::COLUMNS] = {713, 731, 760};
// The columns' five lines close up under their title, inside the frame.
constexpr int COLUMN_Y = 20, COLUMN_LINE_HEIGHT = 13;
constexpr int TRUMP_TITLE_X = 261, TRUMP_TITLE_Y = 67, CARDS_TITLE_Y = 81;
constexpr int VALUE_X = 259, VALUE_Y = 2, VALUE_HEIGHT = 62;
constexpr int ITEM_GAP = 5;

const char* RankText(int rank) {
  switch (rank) {
    case ACEHIGH: return "A";
    case KING: return "K";
    case QUEEN: return "Q";
    case JACK: return "J";
    case TEN: return "10";
    case NINE: return "9";
    case EIGHT: return "8";
    default: return "7";
  }
}

// The jack is missing because it is always a trump when this order applies, and the ten stands
// right below the ace. In a Null game there are no trumps and the ten falls back between jack and
// nine, as in the list below.
constexpr int kPlainRanks[] = {ACEHIGH, TEN, KING, QUEEN, NINE, EIGHT, SEVEN};
constexpr int kNullRanks[] = {ACEHIGH, KING, QUEEN, JACK, TEN, NINE, EIGHT, SEVEN};
// The jacks from highest to lowest, which is the same in every contract with trumps.
constexpr int kJackSuits[] = {SKATCT_CLUBS, SKATCT_SPADES, SKATCT_HEARTS, SKATCT_DIAMONDS};

}  // namespace

// Creates the whole panel once, with fixed pools of texts and suit pictures. The trump key and the
// value area fill these with new words and places on each showing, which is why most begin empty
// at 0, 0.
void SkatKeyDisplay::Init() {
  kivPlane* main = MainPlane();
  if (!main) return;
  m_poBackground = main->AddView(nullptr, -1, SKAT_KEY_PANEL_VIEW, 0, 0, 1, 0, 255, false);
  for (int i = 0; i < 3; ++i)
    m_apParts[i] = main->AddView(nullptr, -1, SKAT_KEY_PART_VIEW + i, i == 0 ? 160 : 80, 0, 2, 0, 255, false);
  auto text = [main](const char* s, int w, int h, int x, int y) {
    return main->AddText(nullptr, -1, s, TEXT_FONT, w, h, x, y, 10, JUSTIFY_LEFT, -1);
  };
  auto symbol = [main] { return main->AddView(nullptr, -1, SKAT_SUIT_VIEW + SKATCT_CLUBS, 0, 0, 10, 0, 255, false); };
  m_poCardValues = text(GetString("SID_SKAT_CARDVALUES"), 90, 14, CARD_VALUES_X, CARD_VALUES_Y);
  for (int i = 0; i < COLUMNS; ++i) {
    const std::string key = "SID_SKAT_CARD_VALUES_COLUMN" + std::to_string(i + 1);
    m_apColumns[i] = main->AddText(nullptr, -1, GetString(key.c_str()), TEXT_FONT, 40, 100 - COLUMN_Y, COLUMN_XS[i],
                                   COLUMN_Y, 10, JUSTIFY_LEFT, COLUMN_LINE_HEIGHT);
  }
  m_poTrumpTitle = text(GetString("SID_SKAT_TRUMPKEYTITLE_COLON"), 50, 14, TRUMP_TITLE_X, TRUMP_TITLE_Y);
  m_poCardsTitle = text(GetString("SID_SKAT_TRUMPKEYCARDSTITLE_COLON"), 50, 14, TRUMP_TITLE_X, CARDS_TITLE_Y);
  m_poValueTitle = text("", 352, 14, 264, 4);
  for (int i = 0; i < ENTRIES; ++i) {
    m_apEntries[i] = text("", 345, 14, 0, 0);
    m_apSymbols[i] = symbol();
  }
  m_apFormula[0] = text("", 350, 16, 264, 19);
  m_apFormula[1] = text("", 350, 16, 284, 31);
  for (int i = 0; i < VALUE_ITEMS; ++i) {
    m_apValueTexts[i] = text("", 325, 14, 0, 0);
    m_apValueSymbols[i] = symbol();
  }
  // The top comes to 2 + (62 - 32) / 2 - 10 = 7, ten above the exact middle of the value area. In
  // a Ramsch round the multiplier's picture can stand lower in the same area.
  m_poRamschLabel = main->AddText(nullptr, -1, "", TITLE_FONT, 350, 32, 264, VALUE_Y + (VALUE_HEIGHT - 32) / 2 - 10,
                                  10, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  m_poBanner = main->AddView(nullptr, -1, SKAT_RAMSCH_BANNER_VIEW, 80, 0, 20, 0, 255, false);
  m_poMultiplier = main->AddView(nullptr, -1, SKAT_TAG_KONTRA, 0, 0, 10, 0, 255, false);
  // Its middle over the value area's middle, its foot on the value area's.
  m_poMultiplier->MoveTo(174 + 358 / 2 - m_poMultiplier->GetWidth() / 2, 58 - m_poMultiplier->GetHeight());
  Hide();
}

void SkatKeyDisplay::Hide() {
  m_bShown = false;
  for (kivFeature* f : {static_cast<kivFeature*>(m_poBackground), static_cast<kivFeature*>(m_apParts[0]),
                        static_cast<kivFeature*>(m_apParts[1]), static_cast<kivFeature*>(m_apParts[2]),
                        static_cast<kivFeature*>(m_poCardValues), static_cast<kivFeature*>(m_poTrumpTitle),
                        static_cast<kivFeature*>(m_poCardsTitle), static_cast<kivFeature*>(m_poValueTitle),
                        static_cast<kivFeature*>(m_poRamschLabel), static_cast<kivFeature*>(m_poBanner),
                        static_cast<kivFeature*>(m_poMultiplier), static_cast<kivFeature*>(m_apFormula[0]),
                        static_cast<kivFeature*>(m_apFormula[1])})
    ShowIf(f, false);
  for (kivText* t : m_apColumns) ShowIf(t, false);
  HideEntries();
  HideValueItems();
}

// Also sets both counters back to 0, so the next AddEntry begins again with the first text and
// symbol. ShowTrumpKey must call it before adding entries, or the pools would run out after a few
// showings.
void SkatKeyDisplay::HideEntries() {
  m_nTextsUsed = m_nSymbolsUsed = 0;
  for (int i = 0; i < ENTRIES; ++i) {
    ShowIf(m_apEntries[i], false);
    ShowIf(m_apSymbols[i], false);
  }
}

void SkatKeyDisplay::HideValueItems() {
  for (int i = 0; i < VALUE_ITEMS; ++i) {
    ShowIf(m_apValueTexts[i], false);
    ShowIf(m_apValueSymbols[i], false);
  }
}

// The contract's value comes last on purpose: the loop shows all three parts of the frame, and
// ShowContractValue then decides about the third part and the value's title.
void SkatKeyDisplay::Show() {
  if (!skatDisplay || !m_poBackground) return;
  m_bShown = true;
  m_poBackground->Show();
  ShowIf(m_poBanner, false);
  for (kivView* part : m_apParts) ShowIf(part, true);
  ShowIf(m_poTrumpTitle, true);
  ShowIf(m_poCardsTitle, true);
  ShowIf(m_poValueTitle, true);
  ShowCardValues();
  ShowTrumpKey();
  ShowContractValue();
}

void SkatKeyDisplay::ShowCardValues() {
  ShowIf(m_poCardValues, true);
  for (int i = 0; i < COLUMNS; ++i) {
    if (!m_apColumns[i]) continue;
    m_apColumns[i]->MoveTo(COLUMN_XS[i], COLUMN_Y);
    m_apColumns[i]->Show();
  }
}

// Puts one rank, with a dash before it and a suit picture after it where asked, and returns the x
// where the next entry begins. From x = 300 with a text 12 wide, the text stands at 303, the
// picture at 300 + 12 + 4 = 316, and the picture's right edge is returned. With the texts used up
// it draws nothing and returns x unchanged.
int SkatKeyDisplay::AddEntry(int rank, int contract, int x, int y, bool dash) {
  if (m_nTextsUsed >= ENTRIES) return x;
  kivText* entry = m_apEntries[m_nTextsUsed++];
  const std::string text = std::string(dash ? "-" : "") + RankText(rank);
  entry->SetText(text.c_str());
  entry->MoveTo(x + 3, y);
  entry->Show();
  const int width = entry->GetTextWidth();
  if (contract == SKATCT_NONE || m_nSymbolsUsed >= ENTRIES) return x + 3 + width;
  kivView* symbol = m_apSymbols[m_nSymbolsUsed++];
  symbol->SetView(SKAT_SUIT_VIEW + contract);
  symbol->MoveTo(x + width + 4, y);
  symbol->Show();
  return symbol->GetX() + symbol->GetWidth();
}

// Writes the two lines of the key for the sort order now in use, which need not be a contract
// already chosen. A suit game takes the most entries: 4 jacks, 7 trumps and 7 plain ranks make 18
// texts, with 11 pictures. ENTRIES must cover that, or the end of the cards line is dropped.
void SkatKeyDisplay::ShowTrumpKey() {
  if (!skatDisplay || !m_poTrumpTitle) return;
  const int c = skatDisplay->State().GetSortOrder();
  HideEntries();
  ShowIf(m_poTrumpTitle, true);
  ShowIf(m_poCardsTitle, true);
  const int trumpY = m_poTrumpTitle->GetY(), cardsY = m_poCardsTitle->GetY();
  int x = m_poCardsTitle->GetX() + m_poCardsTitle->GetWrappedWidth() + 5;
  if (c == SKATCT_NULL) {
    // No trumps: the word, and the plain order with the jack in its place.
    kivText* none = m_apEntries[m_nTextsUsed++];
    none->SetText(GetString("SID_SKAT_NONE"));
    none->MoveTo(m_poTrumpTitle->GetX() + std::max(45, m_poTrumpTitle->GetWrappedWidth() + 5), trumpY);
    none->Show();
    bool dash = false;
    // The exchange hands over the old value and sets the flag, so the first rank has no dash and
    // each later one does: A-K-Q and so on.
    for (int rank : kNullRanks) x = AddEntry(rank, SKATCT_NONE, x, cardsY, std::exchange(dash, true));
    return;
  }
  // The titles' words are wider than the places kept for them: the lines
  // begin after the words.
  int trumpX = m_poTrumpTitle->GetX() + std::max(40, m_poTrumpTitle->GetWrappedWidth() + 2);
  bool dash = false;
  for (int suit : kJackSuits) trumpX = AddEntry(JACK, suit, trumpX, trumpY, std::exchange(dash, true));
  // A suit game's own suit follows the jacks; with none chosen yet the
  // ranks stand alone.
  if (c != SKATCT_GRAND && c != SKATCT_RAMSCH)
    for (int rank : kPlainRanks) trumpX = AddEntry(rank, c, trumpX, trumpY, true);
  dash = false;
  for (int rank : kPlainRanks) x = AddEntry(rank, SKATCT_NONE, x, cardsY, std::exchange(dash, true));
}

// Hides everything the value area can hold and then fills it in one of three ways: the Ramsch
// label, the table of Null values, or the formula with the base values. Refresh also calls it with
// the key panel hidden, so that a Ramsch round still gets its label.
void SkatKeyDisplay::ShowContractValue() {
  if (!skatDisplay || !m_poValueTitle) return;
  SkatState& s = skatDisplay->State();
  for (kivText* line : m_apFormula) ShowIf(line, false);
  HideValueItems();
  ShowIf(m_poRamschLabel, false);
  ShowIf(m_poValueTitle, false);
  ShowIf(m_poMultiplier, false);
  if (s.GetContract() == SKATCT_RAMSCH && ShowRamschInfo()) return;
  ShowIf(m_apParts[2], true);
  const int c = s.GetSortOrder();
  if (c == SKATCT_NULL) {
    m_poValueTitle->SetText(GetString("SID_SKAT_CONTRACTVALUE_COLON"));
    static const char* const kNull[] = {"SID_SKAT_NULL_CAP", "SID_SKAT_NULLHAND_CAP", "SID_SKAT_NULLOUVERT_CAP",
                                        "SID_SKAT_NULLOUVERTHAND_CAP"};
    // A label and its value in each cell of a grid of two columns.
    for (int i = 0; i < 4; ++i) {
      // Labels take the even texts and values the odd ones, so the four games need eight texts.
      // The column stands for Hand and the row for open: i = 3 is the open Null Hand game, in the
      // second column at y = 2 + 18 + 18 = 38.
      kivText* label = m_apValueTexts[2 * i];
      kivText* value = m_apValueTexts[2 * i + 1];
      const int x = VALUE_X + NULL_COLUMN_WIDTH * (i % 2) + 5, y = VALUE_Y + 18 * (i / 2) + 18;
      label->SetText(GetString(kNull[i]));
      label->MoveTo(x, y);
      label->Show();
      value->SetNumber(SkatState::GetNullValue(i & 1, i >= 2));
      value->MoveTo(x + label->GetTextWidth() + 10, y);
      value->Show();
    }
  } else {
    m_poValueTitle->SetText(GetString("SID_SKAT_CONTRACTVALUEFORMULA"));
    m_apFormula[0]->SetText(GetString("SID_SKAT_MULTIPLIERFORMULA_LINE1"));
    m_apFormula[1]->SetText(GetString("SID_SKAT_MULTIPLIERFORMULA_LINE2"));
    for (kivText* line : m_apFormula) line->Show();
    // "Base:", each suit's picture with its value, then the grand's.
    constexpr int y = 46;
    int texts = 0, symbols = 0;
    // Takes the next free text, places it and returns where the following item begins. It does not
    // check the pool: the formula uses six texts and four pictures, and VALUE_ITEMS has to allow
    // for anything added here.
    auto put = [&](const std::string& words, int x) {
      kivText* item = m_apValueTexts[texts++];
      item->SetText(words.c_str());
      item->MoveTo(x, y);
      item->Show();
      return x + item->GetTextWidth() + ITEM_GAP;
    };
    int x = put(GetString("SID_SKAT_GAMEBASEEQUALS"), 264);
    // The suits in Skat's usual order of rising base value, which is not the order used for the
    // jacks in the trump key.
    for (int contract : {SKATCT_DIAMONDS, SKATCT_HEARTS, SKATCT_SPADES, SKATCT_CLUBS}) {
      kivView* symbol = m_apValueSymbols[symbols++];
      symbol->SetView(SKAT_SUIT_VIEW + contract);
      symbol->MoveTo(x, y);
      symbol->Show();
      x = put(Filled("SID_SKAT_GAMEBASE_FORMAT", s.GetBaseValue(contract)), x + symbol->GetWidth());
    }
    // The grand's value follows the clubs' at once: its words begin with
    // their own separator.
    put(Filled("SID_SKAT_GAMEBASEGRAND_FORMAT", s.GetBaseValue(SKATCT_GRAND)), x - ITEM_GAP);
  }
  m_poValueTitle->Show();
}

// Writes the label of the current Ramsch stage and returns true when the value area is settled.
// False sends ShowContractValue on to draw the ordinary contract value instead.
bool SkatKeyDisplay::ShowRamschInfo() {
  SkatState& s = skatDisplay->State();
  int r = s.GetRamschStage();
  if (skatRoom && skatRoom->IsRamschEffectPending()) {
    ShowIf(m_apParts[2], false);
    // While the first Ramsch effect is still to come there is no label to show yet. With the key
    // panel on, false keeps the ordinary value in place; with it off, true leaves the area empty.
    if (r == RAMSCH_GS_GRAND_BID || s.GetRamschVersion() == SKATR_RAMSCH) return !s.Hooks().GetSettings().showKeys;
    // The state has already moved on but its effect hasn't been shown, so the label stays one
    // stage behind until then.
    --r;
  }
  ShowIf(m_apParts[2], true);
  const char* label = r == RAMSCH_GS_GRAND_BID ? "SID_SKAT_RAMSCH_GRAND_BID"
                      : r == RAMSCH_GS_PLAYING ? "SID_SKAT_RAMSCH_PLAYING"
                                               : "SID_SKAT_RAMSCH_SKAT_EXCHANGE";
  m_poRamschLabel->SetText(GetString(label));
  m_poRamschLabel->Show();
  const int multiplier = s.GetKontraMultiplier();
  if (m_poMultiplier && (multiplier == 2 || multiplier == 4 || multiplier == 8)) {
    m_poMultiplier->SetView(SKAT_TAG_KONTRA + (multiplier == 2 ? 0 : multiplier == 4 ? 1 : 2));
    m_poMultiplier->Show();
  }
  return true;
}

// ---------------------------------------------------------------------------
// The table.

SkatDisplay::SkatDisplay(SkatRoom& room, SkatState& state, SkatGame& game)
    : m_rRoom(room), m_rState(state), m_rGame(game) {
  skatDisplay = this;
}

// The room's plane owns the panels' texts and views, so what is deleted here are the objects made
// with new. The pool goes before the tray, whose defaulted destructor doesn't follow its pointers
// to pool views. The global is cleared at the end, and only if no other display has replaced it in
// the meantime.
SkatDisplay::~SkatDisplay() {
  for (SkatPlayerDisplay*& player : m_apPlayers) delete player, player = nullptr;
  for (SkatCardDisplay*& card : m_apPool) delete card, card = nullptr;
  delete m_poTray;
  delete m_poScore;
  delete m_poKey;
  for (kivDialogBox* dialog : {static_cast<kivDialogBox*>(m_poBid), static_cast<kivDialogBox*>(m_poPickup),
                               static_cast<kivDialogBox*>(m_poContract), static_cast<kivDialogBox*>(m_poRamschGrand),
                               static_cast<kivDialogBox*>(m_poScoreDialog),
                               static_cast<kivDialogBox*>(m_poReviewDialog)})
    delete dialog;
  if (skatDisplay == this) skatDisplay = nullptr;
}

// Builds the table once: seats, panels, the score and review dialogs, the pool of card views and
// the buttons, with the cards, dialogs and buttons hidden until needed. The tray and the question
// dialogs are made later, on first use.
void SkatDisplay::Init() {
  m_bShowAllHands = OpenCardTable("SID_SKAT_SKAT");
  for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat) {
    m_apPlayers[seat] = new SkatPlayerDisplay;
    m_apPlayers[seat]->Init(seat);
  }
  m_poScore = new SkatScoreDisplay;
  m_poScore->Init();
  m_poKey = new SkatKeyDisplay;
  m_poKey->Init();
  m_poScoreDialog = new SkatScoreDialog;
  m_poScoreDialog->Init();
  m_poScoreDialog->Hide();
  m_poReviewDialog = new SkatReviewTricksDialog;
  m_poReviewDialog->Init();
  m_poReviewDialog->Hide();
  for (SkatCardDisplay*& card : m_apPool) {
    card = new SkatCardDisplay;
    card->SetCard(EMPTY_CARD);
    card->SetPriority(POOL_PRIORITY);
    card->Hide();
  }
  kivPlane* main = MainPlane();
  if (!main) return;
  m_poSchenken = main->AddButton(nullptr, SKAT_BUTTON_SCHENKEN, SKAT_SCHENKEN_VIEW, 0, 120, 2, nullptr, -1, -1, -1, -1, 0);
  m_poKontra = main->AddButton(nullptr, SKAT_BUTTON_KONTRA, SKAT_KONTRA_VIEW, 0, 120, 2, nullptr, -1, -1, -1, -1, 0);
  // The card room's places: Last Trick above the menu bar, End Replay, shown
  // beside it during a replay, one button higher.
  const kivPoint review = CardRoom::GetTableSize();
  const kivPoint replay = CardRoom::GetTableSizeSmall();
  m_poReview = main->AddButton(nullptr, SKAT_BUTTON_REVIEW, CardRoom::TABLE_BUTTON_VIEW, review.x, review.y, 1,
                               nullptr, -1, -1, -1, -1, 0);
  m_poReplay = main->AddButton(nullptr, SKAT_BUTTON_REPLAY, CardRoom::TABLE_BUTTON_SMALL_VIEW, replay.x, replay.y, 1,
                               nullptr, -1, -1, -1, -1, 0);
  m_poPlayArea = main->AddRect(nullptr, 0, SKAT_PLAY_WIDTH, SKAT_PLAY_HEIGHT, SKAT_PLAY_X, SKAT_PLAY_Y, 1000, 0, 0, 0,
                               0, 0, 0);
  m_poPlayArea->NoFrame();
  for (kivFeature* f : {static_cast<kivFeature*>(m_poSchenken), static_cast<kivFeature*>(m_poKontra),
                        static_cast<kivFeature*>(m_poReview), static_cast<kivFeature*>(m_poReplay),
                        static_cast<kivFeature*>(m_poPlayArea)})
    f->Hide();
}

kivButton* SkatDisplay::GetButton(int id) const {
  switch (id) {
    case SKAT_BUTTON_SCHENKEN: return m_poSchenken;
    case SKAT_BUTTON_KONTRA: return m_poKontra;
    case SKAT_BUTTON_REVIEW: return m_poReview;
    case SKAT_BUTTON_REPLAY: return m_poReplay;
    default: return nullptr;
  }
}

// Hands out the next unused view of this drawing. It still carries the card, owner, place and
// opacity of its last use, so the caller must set them all before showing it. If the pool runs out
// the last view is handed out again and shows whichever card was set last.
SkatCardDisplay* SkatDisplay::TakeView() {
  if (!ASSERT_HELD(m_nNextFree < SKAT_POOL_SIZE)) return m_apPool[SKAT_POOL_SIZE - 1];
  return m_apPool[m_nNextFree++];
}

void SkatDisplay::UpdatePlayers(bool namesOnly, bool reveal) {
  // Starts dealing from the first view again. From here on the old pictures of the skat and tray
  // are up for reuse too, so a full redraw has to go on through Refresh.
  m_nNextFree = 0;
  for (SkatPlayerDisplay* player : m_apPlayers)
    if (player) player->Update(namesOnly, reveal);
}

// Redraws the table from the rules state; it changes only the picture, the tray and the dialogs.
// The order counts: UpdatePlayers resets the pool, the skat and tray take their views next, and
// only then is it known which ones are left over. The skat is drawn only until play begins.
void SkatDisplay::Refresh(bool reveal) {
  UpdatePlayers(false, reveal);
  if (m_rState.GetGameStage() < SKAT_GS_PLAYING) ShowSkat();
  if (!m_poTray) {
    m_poTray = new SkatTray;
    m_poTray->Init();
  }
  UpdateTray();
  // The views not taken this time may still show cards from the drawing before, such as one that
  // has just been played.
  for (int i = m_nNextFree; i < SKAT_POOL_SIZE; ++i) m_apPool[i]->Hide();
  if (m_poScore) m_poScore->Update();
  if (m_poKey) {
    if (m_rState.Hooks().GetSettings().showKeys) {
      m_poKey->Show();
    } else {
      m_poKey->Hide();
      // Hide has just cleared the value area as well; this brings back the Ramsch label alone,
      // since it tells the stage of the round even to a person who has turned the key off.
      if (m_rState.GetContract() == SKATCT_RAMSCH) m_poKey->ShowContractValue();
    }
  }
  UpdateButtons();
  // A question left open once the game has moved on could be answered too late, so its dialog goes
  // as soon as the stage is another.
  if (m_rState.GetGameStage() != SKAT_GS_PICKUP_SKAT) ClosePickupSkatDialog();
  if (m_rState.GetGameStage() != SKAT_GS_RAMSCH_GRAND_BID) CloseRamschBidGrandDialog();
}

void SkatDisplay::UpdateTray() {
  // The tray appears only between taking up the skat and laying two cards away, when the hand
  // holds all its twelve cards. As long as that lasts its codes are kept from one Refresh to the
  // next; as soon as it ends they are cleared, so the next exchange begins with an empty tray.
  const bool show = IsHumanExchanging(m_rState) && m_rState.HasPickedUpSkat(m_rState.GetCurrentPlayer()) &&
                    m_rState.GetPlayerHandSize(m_rState.GetCurrentPlayer()) == SKAT_HAND_SLOTS;
  if (show) {
    m_poTray->Show();
    return;
  }
  m_poTray->Clear();
  m_poTray->Hide();
}

// Sets the table's buttons from the state. The Schenken button stays in view, greyed, during a
// contract that allows it, while the Kontra button disappears when it can't be used. While the
// room is busy both are disabled at most, so they don't flicker during a script.
void SkatDisplay::UpdateButtons() {
  const SkatSettings& settings = m_rState.Hooks().GetSettings();
  const int stage = m_rState.GetGameStage();
  const bool busy = m_rRoom.IsBusy();
  // Never in a Ramsch round nor in the Grand played to avoid one, where no
  // concession is offered.
  const bool schenken = settings.schenkenAllowed && stage == SKAT_GS_PLAYING &&
                        m_rState.GetContract() != SKATCT_RAMSCH && m_rState.GetRamschStage() == RAMSCH_GS_NONE;
  ShowIf(m_poSchenken, schenken);
  if (schenken) {
    if (m_rState.CanSchenkenNow() && !busy) m_poSchenken->Enable();
    else m_poSchenken->Disable();
  }
  const bool kontra = stage == SKAT_GS_PLAYING && m_rState.CanKontraNow(false);
  if (kontra && m_poKontra) {
    // One button serves both sides: on the declarer's turn it shows the Re picture, otherwise the
    // Kontra picture.
    m_poKontra->SetView(m_rState.GetCurrentPlayer() == m_rState.GetDeclarer() ? SKAT_RE_VIEW : SKAT_KONTRA_VIEW);
    if (busy) m_poKontra->Disable();
    else m_poKontra->Enable();
  }
  ShowIf(m_poKontra, kontra);
  // From the second trick on there is a finished one to look at. The menu item follows the same
  // condition as the button, so the two can't disagree.
  const bool review = stage == SKAT_GS_PLAYING && m_rState.GetTrickNumber() >= 2;
  ShowIf(m_poReview, review);
  m_rRoom.EnableMenuItem(MENU_REVIEW_LAST_TRICK, review);
  ShowIf(m_poReplay, m_rRoom.IsShowingStandings());
}

void SkatDisplay::ShowSkat() {
  CardCode pair[SKAT_SKAT_SIZE] = {m_rState.GetSkat()[0], m_rState.GetSkat()[1]};
  const int stage = m_rState.GetGameStage();
  // After the deal, the higher card by the present sort order is put first. Only the local copy is
  // swapped, so the skat in the rules state keeps its order, and two real cards are required
  // before they are compared.
  if (stage != SKAT_GS_DEAL_CARDS && pair[0] != EMPTY_CARD && pair[1] != EMPTY_CARD &&
      SkatState::IsHigherCard(pair[1], pair[0], m_rState.GetSortOrder(), 0, true))
    std::swap(pair[0], pair[1]);
  const bool forward = stage == SKAT_GS_DEAL_CARDS || m_rState.Hooks().GetSettings().sortAscending != 0;
  for (int k = 0; k < SKAT_SKAT_SIZE; ++k) {
    const int index = forward ? k : 1 - k;
    m_apSkat[index] = nullptr;
    if (pair[index] == EMPTY_CARD) continue;
    SkatCardDisplay* view = TakeView();
    m_apSkat[index] = view;
    const kivPoint at = GetSkatPosition(index);
    view->SetCard(m_bShowAllHands ? pair[index] : FACE_DOWN_CARD);
    view->SetFaceDown(!m_bShowAllHands);
    view->SetDesign(0);
    // Neither a seat's number nor the tray's -1, so these views can't be taken for hand or tray
    // cards.
    view->SetOwner(3);
    view->SetIndex(index);
    view->SetAlpha(255);
    view->MoveTo(at.x, at.y);
    view->SetPriority(SKAT_PRIORITY + index);
    view->Show();
  }
}

void SkatDisplay::HideAll() {
  for (SkatPlayerDisplay* player : m_apPlayers)
    if (player) player->Hide();
  for (SkatCardDisplay* card : m_apPool) card->Hide();
  if (m_poTray) m_poTray->Hide();
  if (m_poScore) m_poScore->Hide();
  if (m_poKey) m_poKey->Hide();
  ShowIf(m_poReview, false);
}

// Breaks off whatever the table is doing: script, card motions, speech, pending steps of the game
// and open dialogs. It redraws nothing; a Refresh has to follow for the table to show the state.
void SkatDisplay::Reset() {
  StopRoomScript(&m_rRoom, false);
  for (SkatCardDisplay* card : m_apPool) {
    card->SetMotion(nullptr);
    // A script stopped halfway may leave a card partly faded, so the full opacity is put back.
    card->SetAlpha(255);
  }
  if (Shell* shell = GetShell()) shell->InterruptSpeech();
  m_rGame.ClearPendingSteps();
  HideBidDialog();
  ClosePickupSkatDialog();
  CloseContractDialog();
  CloseRamschBidGrandDialog();
  HideScoreDialogs();
  if (m_poTray) m_poTray->Clear();
}

// Rewrites the bid line of the human seats alone, with force, so that it appears even in a stage
// where Update would hide it.
void SkatDisplay::UpdateBidTexts() {
  for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat)
    if (m_apPlayers[seat] && m_rState.Hooks().IsPlayerHuman(seat)) m_apPlayers[seat]->UpdateBidText(true);
}

void SkatDisplay::UpdatePlaques() {
  for (SkatPlayerDisplay* player : m_apPlayers)
    if (player) player->UpdatePlaque();
}

void SkatDisplay::HideKontraButton() { ShowIf(m_poKontra, false); }

// --- The dialogs -----------------------------------------------------------------------

void SkatDisplay::OpenBidDialog() {
  if (!m_poBid) {
    m_poBid = new SkatBidDialog;
    m_poBid->Init();
  }
  m_poBid->Open();
}

void SkatDisplay::HideBidDialog() {
  // The bid dialog is closed but kept for the next auction, unlike the pick-up, contract and
  // Ramsch Grand dialogs, which are deleted on closing and built anew when next opened.
  if (m_poBid) m_poBid->Close();
}

void SkatDisplay::OpenPickupSkatDialog() {
  if (!m_poPickup) {
    m_poPickup = new SkatPickupSkatDialog;
    m_poPickup->Init();
  }
  m_poPickup->Show();
}

void SkatDisplay::ClosePickupSkatDialog() {
  delete m_poPickup;
  m_poPickup = nullptr;
}

void SkatDisplay::OpenContractDialog() {
  if (!m_poContract) {
    m_poContract = new SkatContractDialog;
    m_poContract->Init();
  }
  m_poContract->Show();
}

void SkatDisplay::CloseContractDialog() {
  delete m_poContract;
  m_poContract = nullptr;
}

void SkatDisplay::OpenRamschBidGrandDialog() {
  if (!m_poRamschGrand) {
    m_poRamschGrand = new SkatRamschBidGrandDialog;
    m_poRamschGrand->Init();
  }
  m_poRamschGrand->Show();
}

void SkatDisplay::CloseRamschBidGrandDialog() {
  delete m_poRamschGrand;
  m_poRamschGrand = nullptr;
}

void SkatDisplay::OpenScoreDialog() {
  if (m_poScoreDialog) m_poScoreDialog->Open();
}

void SkatDisplay::HideScoreDialogs() {
  if (m_poScoreDialog) m_poScoreDialog->Hide();
  if (m_poReviewDialog) m_poReviewDialog->Hide();
}

void SkatDisplay::OpenTrickReview(bool lastTrickOnly, bool keepTrick) {
  if (m_poReviewDialog) m_poReviewDialog->Open(lastTrickOnly, keepTrick);
}

// Picks the reason for a refused card. If trumps were led and the card is no trump, the message
// asks for a trump; otherwise it asks for the suit led. A jack counts as a trump here wherever the
// rules say so, whatever its printed suit. Before the first trick there is no lead to ask about.
void SkatDisplay::ShowIllegalPlayMessage(CardCode card) {
  const bool trumpLed = m_rState.GetTrickNumber() >= 1 && m_rState.GetLeadSuit(false, 0) == TRUMPS;
  const char* key = trumpLed && !m_rState.IsTrump(card) ? "SID_SKAT_MUSTPLAYTRUMP" : "SID_SKAT_MUSTFOLLOWSUIT";
  ShowMessageBox(GetString(key), GetString("SID_GENERIC_INVALIDPLAY"), 0);
}

// --- The layout ----------------------------------------------------------------------

namespace {

// The three seats use the positions 0 (bottom), 1 (left) and 3 (right), so position 3 reads the
// third point. Position 2, at the top, has no seat in this game and trips the assertion, but still
// gets a usable point.
kivPoint PositionPoint(int position, const kivPoint (&points)[3], kivPoint top) {
  switch (position) {
    case 0: return points[0];
    case 1: return points[1];
    case 3: return points[2];
    default:
      ASSERT(false);
      return position == 2 ? top : points[0];
  }
}

}  // namespace

kivPoint SkatDisplay::GetSeatPosition(int position) {
  // South sits left of its fan, clear of the twelve cards of an exchange.
  static constexpr kivPoint kSeats[] = {{130, 416}, {10, 190}, {690, 190}};
  return PositionPoint(position, kSeats, {206, 2});
}

kivPoint SkatDisplay::GetTrickCardPosition(int position) {
  static constexpr kivPoint kTricks[] = {{362, 244}, {279, 197}, {409, 197}};
  return PositionPoint(position, kTricks, {362, 114});
}

kivPoint SkatDisplay::GetSkatPosition(int index) {
  if (!ASSERT_HELD(index >= 0 && index < SKAT_SKAT_SIZE)) index = 0;
  return {index == 0 ? 345 : 374, 147};
}

// Finds the place of the n-th of handSize cards. A starting point and a step are chosen by
// position, then shifted so that a hand of any size keeps its middle. At the bottom, ten cards run
// from x = 272 to 452, eight begin at 292 and twelve run from 252 to 472. The caller must pass n
// below handSize.
kivPoint SkatDisplay::GetHandCardPosition(int position, int n, int handSize, bool faceUp, bool flip) {
  kivPoint start;
  kivPoint step;
  bool reversed = false;
  bool centred = true;
  switch (position) {
    case 0: start = {272, 395}; step = {STEP_FACE_UP, 0}; break;
    case 1: start = {50, 147}; step = {0, STEP_SIDE}; break;
    case 3: start = {638, 147}; step = {0, STEP_SIDE}; reversed = true; break;
    default:
      ASSERT(false);
      start = {312, 3};
      step = {STEP_SIDE, 0};
      reversed = true;
      centred = false;
      break;
  }
  const bool side = position == 1 || position == 3;
  // An open side hand of up to ten cards is spread wider, 20 instead of 15, so its faces can be
  // read; starting 20 higher makes up for part of the extra length.
  if (side && faceUp && handSize <= SKAT_HAND_SIZE) {
    step.y = STEP_FACE_UP;
    start.y -= 20;
  }
  int full = SKAT_HAND_SIZE;
  // For twelve cards the start moves back by half of two steps, and full becomes the larger size,
  // so the centring below adds nothing more: at the bottom 272 - 2 * 20 / 2 = 252.
  if (handSize > SKAT_HAND_SIZE) {
    full = SKAT_HAND_SLOTS;
    start.x -= (handSize - SKAT_HAND_SIZE) * step.x / 2;
    start.y -= (handSize - SKAT_HAND_SIZE) * step.y / 2;
  }
  if (centred) {
    start.x += (full - handSize) * step.x / 2;
    start.y += (full - handSize) * step.y / 2;
  }
  // Two separate reversals. Update passes flip as the opposite of faceUp, so for a face-down hand
  // both apply and cancel out, and the cards run the same way whether open or closed. Position 3
  // starts out reversed: its first card is the lowest on the screen.
  if (flip) reversed = !reversed;
  if (!faceUp) reversed = !reversed;
  ASSERT(handSize <= full);
  ASSERT(n < handSize);
  if (reversed) n = handSize - 1 - n;
  return {start.x + n * step.x, start.y + n * step.y};
}

// Steps of two leave a free priority above each card for a mark. Face up, later cards lie over
// earlier ones: -1, 1, 3 and so on. Face down the stacking is turned round: of ten cards the first
// gets 17 and the last -1.
int SkatDisplay::GetHandCardPriority(int n, int handSize, bool faceUp) {
  return faceUp ? 2 * n - 1 : 2 * (handSize - 1 - n) - 1;
}

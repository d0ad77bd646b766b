/*
 * Animates the deal, a draw and a discard as small state machines that share one moving card. Each
 * script launches a flight, waits with a cue of -1 until the landing cues it, and ends in Finish,
 * which applies the move through Arrive. At speed 0, or without a table, the next state is cued
 * without a flight. Draws and discards leave the game state alone until Arrive, whereas the deal
 * adds each card to its hand as it lands, and its Arrive deals only what is left.
 */
#include "Card/gin/room/ginscripts.h"

#include <algorithm>

#include "Card/cardroomscript.h"
#include "Card/gin/room/gindisplay.h"
#include "Card/gin/room/gingame.h"
#include "Card/gin/room/ginroom.h"
#include "kivlib/kivmotion.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/shell.h"

namespace {

// Shell::GetGameSpeed kinds: the deal, and every other card's flight.
constexpr int SPEED_DEAL = 1;
constexpr int SPEED_CARD = 4;
constexpr int FLYING_PRIORITY = 100;

void PlaySound(int sound, kivScript* cue = nullptr) {
  cardtable::PlaySound(sound, cue);
}

bool ShowAllHands() {
  Shell* shell = GetShell();
  return shell && shell->GetShowAllHands();
}

// The moving card shows the card at the point and flies to the target with
// the ticks per step, cueing the script when it lands.
void Fly(CardDisplay* moving, CardCode card, bool faceDown, kivPoint from, kivPoint to, int ticks, kivScript* cue) {
  // A face-down flight gets the card back as its card too, so callers may pass the real card along
  // with faceDown.
  moving->SetCard(faceDown ? FACE_DOWN_CARD : card);
  moving->SetFaceDown(faceDown);
  moving->SetPriority(FLYING_PRIORITY);
  moving->MoveTo(from.x, from.y);
  moving->Show();
  moving->SetTicksPerStep(ticks);
  moving->SetMotion(new kivMotionTo(cue, to.x, to.y, false));
}

// A cue meant for the room script (the end of a spoken line) can reach the
// animation first: it waits on until its card lands.
bool StillFlying(kivScript* script, int state) {
  CardDisplay* moving = ginDisplay ? ginDisplay->GetMovingCard() : nullptr;
  if (!moving || !moving->GetMotion()) return false;
  // Arms the same state again without a time limit. The caller must leave the state at once, and
  // the landing's cue gets through only because the card has no motion by then.
  script->CueIn(state, -1);
  return true;
}

void HideMoving() {
  if (CardDisplay* moving = ginDisplay ? ginDisplay->GetMovingCard() : nullptr) moving->Hide();
}

}  // namespace

// Arrive has to come first, because dropping the child deletes this object. The child is compared
// with this so that a different script standing in that place by then is left alone.
void GinScript::Finish() {
  Arrive();
  GinRoom* room = ginDisplay ? &ginDisplay->Room() : nullptr;
  if (kivScript* script = room ? room->GetScript() : nullptr; script && script->GetChild() == this)
    script->SetChild(nullptr);
}

// ---------------------------------------------------------------------------
// The deal.

GinDealScript::GinDealScript(GinGame& game, const char* deckText) : GinScript(game) {
  if (deckText) {
    for (int i = 0; i < GIN_DECK_CARDS; ++i) {
      int rank = 0, suit = 0;
      ParseCardCode(deckText, i, rank, suit);
      // The deck is built with low aces, so a high ace in the text is turned into the low one to
      // give the same card code. A place with rank 0 becomes an empty card.
      m_aDeck[i] = rank == 0 ? EMPTY_CARD : MakeCard(rank == ACEHIGH ? ACELOW : rank, suit);
    }
    // The text lists the stock bottom first, as it lies: the deal lays the
    // rest of the deck from the top of the stock down.
    std::reverse(m_aDeck + 2 * GIN_DEAL_SIZE, m_aDeck + GIN_DECK_CARDS);
    return;
  }
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  // Shuffles with the game's own generator, so the deal follows from that generator's sequence.
  deck.Shuffle(true, &game.Generator());
  for (CardCode& card : m_aDeck) card = deck.DealCard();
}

// Deals what the animation has not dealt yet (everything without one).
void GinDealScript::Arrive() { EndDeal(m_nDealt); }

void GinDealScript::EndDeal(int dealt) {
  GinState& state = m_rGame.State();
  GinStateRecord& r = state.m_oRecord;
  int seat = GinState::Opponent(r.dealer);
  // The seat changes on every pass, even for cards already dealt, so card i keeps its owner: even
  // numbers go to the non-dealer, odd ones to the dealer. With 7 cards dealt, the first one added
  // is card 7, for the dealer.
  for (int i = 0; i < 2 * GIN_DEAL_SIZE; ++i) {
    if (i >= dealt) AddCard(r.seats[seat].hand, GIN_HAND_SIZE, m_aDeck[i]);
    seat = GinState::Opponent(seat);
  }
  // The next card of the deck is the top of the stock, its last entry.
  const int rest = GIN_DECK_CARDS - 2 * GIN_DEAL_SIZE;
  // With 32 cards left, m_aDeck[20] goes to stock[31], the top, and m_aDeck[51] to stock[0], the
  // bottom.
  for (int i = 0; i < rest; ++i) r.stock[rest - 1 - i] = m_aDeck[2 * GIN_DEAL_SIZE + i];
  // The lesson's decks are its own.
  if (!m_rGame.Room().IsTutorialActive()) m_rGame.ApplyDebugDeal();
  PlaySound(GIN_SOUND_DISCARD);
  // Follows the filling of the stock and the development deal, so that the up-card and the sorted
  // hands take both into account.
  state.TurnUpCard();
  for (GinSeat& s : r.seats) SortCardsByRank(s.hand, GIN_HAND_SIZE);
  m_rGame.Room().RefreshDisplay();
  m_rGame.Room().CueStep(0);
}

// State 0 pauses, state 1 picks the first receiver and plays the shuffle, state 2 launches a card
// and state 3 lands it. States 2 and 3 alternate until both hands are full.
void GinDealScript::DoState() {
  GinStateRecord& r = m_rGame.State().m_oRecord;
  const int speed = m_rGame.Room().GetGameSpeed(SPEED_DEAL);
  switch (GetState()) {
    case 0:
      CueIn(1, ginDisplay && speed != 0 ? 60 : 0);
      break;
    case 1:
      m_nReceiver = GinState::Opponent(r.dealer);
      m_nDealt = 0;
      // The wait is set before the sound starts, so that a cue coming from within PlaySound is not
      // overwritten by it.
      CueIn(2, -1);
      PlaySound(GIN_SOUND_SHUFFLE, this);
      break;
    case 2: {
      // Sounds for seat 0 only, which makes one deal sound for each pair of cards.
      if (m_nReceiver == 0) PlaySound(GIN_SOUND_DEAL);
      CardDisplay* moving = ginDisplay ? ginDisplay->GetMovingCard() : nullptr;
      if (speed == 0 || !moving) {
        CueIn(3, 0);
        break;
      }
      Shell* shell = GetShell();
      Character* dealer = shell ? shell->GetCharacter(r.dealer) : nullptr;
      const kivPoint from = dealer ? kivPoint{dealer->GetX(), dealer->GetY()} : GinCharacterPosition(r.dealer);
      CueIn(3, -1);
      // The landing card is not in the hand yet, so the hand's count is the index of the place it
      // flies to.
      Fly(moving, FACE_DOWN_CARD, true, from,
          GinHandCardPosition(m_nReceiver, m_rGame.State().CountHand(m_nReceiver), false), speed, this);
      break;
    }
    case 3:
      if (StillFlying(this, 3)) break;
      HideMoving();
      // The count moves on together with the hand, so that Arrive would deal exactly the cards
      // still missing.
      AddCard(r.seats[m_nReceiver].hand, GIN_HAND_SIZE, m_aDeck[m_nDealt++]);
      // At speed 0 the table is redrawn only after seat 0's cards, once for every two.
      if (m_nReceiver == 0 || speed != 0) m_rGame.Room().RefreshDisplay();
      if (m_nDealt >= 2 * GIN_DEAL_SIZE) {
        // All hand cards are dealt by now, so Arrive is left with the stock, the up-card and the
        // sorting. The script may be deleted on return, hence the immediate exit.
        Finish();
        return;
      }
      m_nReceiver = GinState::Opponent(m_nReceiver);
      CueIn(2, speed != 0 ? 2 : 0);
      break;
    default:
      Assert("false", "gindisplay", __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// A draw.

void GinDrawCardScript::Arrive() {
  GinState& state = m_rGame.State();
  if (m_bFromDiscards)
    state.DrawFromDiscards(m_nSeat);
  else
    state.DrawFromStock(m_nSeat);
  m_rGame.Room().RefreshDisplay();
  m_rGame.Room().CueStep(0);
}

void GinDrawCardScript::DoState() {
  GinState& state = m_rGame.State();
  const int speed = m_rGame.Room().GetGameSpeed(SPEED_CARD);
  switch (GetState()) {
    case 0: {
      PlaySound(GIN_SOUND_CARD);
      CardDisplay* moving = ginDisplay ? ginDisplay->GetMovingCard() : nullptr;
      StockDisplay* pile = !ginDisplay ? nullptr
                           : m_bFromDiscards ? static_cast<StockDisplay*>(ginDisplay->GetDiscards())
                                             : static_cast<StockDisplay*>(ginDisplay->GetStock());
      if (speed == 0 || !moving || !pile) {
        CueIn(1, 0);
        break;
      }
      const kivPoint from{pile->GetTopCardX(), pile->GetTopCardY()};
      CardCode card = EMPTY_CARD;
      bool faceDown = false;
      if (m_bFromDiscards) {
        card = state.GetTopDiscard();
        // The pile is shown one card short while the state still holds the drawn card: with 5
        // discards it shows 4, topped by discards[3]. The state catches up in Arrive.
        const int left = state.CountDiscards() - 1;
        if (left > 0)
          pile->ShowStack(left, state.m_oRecord.discards[left - 1]);
        else
          pile->Hide();
      } else {
        card = state.GetTopStock();
        // A card from the stock is hidden only when a computer player draws it and the hands are
        // not all shown. One from the discards flies face up, as it already lay open.
        faceDown = !m_rGame.Room().IsPlayerHuman(m_nSeat) && !ShowAllHands();
        const int left = state.CountStock() - 1;
        if (left > 0)
          pile->ShowStack(left, ShowAllHands() ? state.m_oRecord.stock[left - 1] : FACE_DOWN_CARD);
        else
          pile->Hide();
      }
      CueIn(1, -1);
      Fly(moving, card, faceDown, from, GinHandCardPosition(m_nSeat, state.CountHand(m_nSeat), false), speed, this);
      break;
    }
    case 1:
      if (StillFlying(this, 1)) break;
      HideMoving();
      Finish();
      break;
    default:
      Assert("false", "gindisplay", __LINE__);
      break;
  }
}

// ---------------------------------------------------------------------------
// A discard.

void GinDiscardScript::Arrive() {
  GinState& state = m_rGame.State();
  // The drawn card joins the hand's rank order once the turn ends.
  state.SortDrawnCard(m_nSeat);
  state.Discard(m_nSeat, m_nCard, m_bKnock);
  m_rGame.Room().RefreshDisplay();
  m_rGame.Room().CueStep(0);
}

void GinDiscardScript::DoState() {
  const int speed = m_rGame.Room().GetGameSpeed(SPEED_CARD);
  switch (GetState()) {
    case 0:
      // A computer player's knock is announced by a sound and a pause of 120 ticks before the card
      // moves; a person's knock goes straight on.
      if (m_bKnock && !m_rGame.Room().IsPlayerHuman(m_nSeat)) {
        PlaySound(GIN_SOUND_KNOCK);
        CueIn(1, ginDisplay ? 120 : 0);
      } else {
        CueIn(1, 0);
      }
      break;
    case 1: {
      PlaySound(GIN_SOUND_CARD);
      CardDisplay* moving = ginDisplay ? ginDisplay->GetMovingCard() : nullptr;
      if (speed == 0 || !moving) {
        CueIn(2, 0);
        break;
      }
      GinCardDisplay* picture = ginDisplay->GetPlayer(m_nSeat)->FindCard(m_nCard);
      if (!picture) {
        Assert("picture", "gindisplay", __LINE__);
        // The flight still needs a starting point, so the hand's first picture stands in for the
        // one not found.
        picture = ginDisplay->GetPlayer(m_nSeat)->GetCard(0);
      }
      const kivPoint from{picture->GetX(), picture->GetY()};
      // The hand's picture is hidden so that the card is not seen both in the hand and in flight.
      picture->Hide();
      GinDiscardsDisplay* pile = ginDisplay->GetDiscards();
      CueIn(2, -1);
      // The knock flag doubles as the face-down flag: the card that ends the hand flies to the
      // pile with its back up.
      Fly(moving, m_nCard, m_bKnock, from, {pile->GetNextCardX(), pile->GetNextCardY()}, speed, this);
      break;
    }
    case 2:
      if (StillFlying(this, 2)) break;
      HideMoving();
      PlaySound(GIN_SOUND_DISCARD);
      Finish();
      break;
    default:
      Assert("false", "gindisplay", __LINE__);
      break;
  }
}

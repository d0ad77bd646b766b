// The game object, its table layout, the start of a hand and the deal, and
// the person's input on a card.
#include "Card/euchre/echrgame.h"

#include "kivlib/platform/osutil.h"

namespace {

// The play area: a dropped card wholly inside it is played.
constexpr EuchreRect kPlayArea{175, 125, 175 + 450 - 1, 125 + 320 - 1};

}  // namespace

// Keeps a reference to the hooks, which must therefore outlive the game. No deck, trick, AI or
// players exist yet: the first StartHand makes them, and until then the accessors for deck, trick,
// AI and seats return null.
Euchre_Game::Euchre_Game(EuchreHooks& hooks) : m_rHooks(hooks) {
  // Checkpoints not taken yet are empty (all zeros), which a saved game
  // holds as they are and a replay refuses.
  m_oRecord = EuchreRecord::Zeroed();
  for (int n = 0; n < EUCHRE_HISTORY_CHECKPOINTS; ++n)
    m_aHistory[n] = m_aCheckpoints[n] = m_aPrevious[n] = EuchreRecord::Zeroed();
}

Euchre_Game::~Euchre_Game() = default;

// Turns the option's choice number into points: 0, 1 and 2 give 5, 7 and 10. Another number
// asserts and gives 0.
int Euchre_Game::GetPointsNeededToWin() {
  switch (Settings().winningScore) {
    case 0: return 5;
    case 1: return 7;
    case 2: return 10;
    default: ASSERT(false); return 0;
  }
}

// An unknown position asserts and falls back to the bottom place, so the caller still gets a point
// on the table.
EuchrePoint Euchre_Game::GetCharacterPosition(int position) {
  switch (position) {
    case EUCHRE_TOP: return {230, 5};
    case EUCHRE_BOTTOM: return {270, 416};
    case EUCHRE_RIGHT: return {690, 190};
    case EUCHRE_LEFT: return {10, 190};
    default: ASSERT(false); return {270, 416};
  }
}

EuchrePoint Euchre_Game::GetTrickCardPosition(int position) {
  switch (position) {
    case EUCHRE_TOP: return {362, 134};
    case EUCHRE_BOTTOM: return {362, 264};
    case EUCHRE_RIGHT: return {409, 217};
    case EUCHRE_LEFT: return {279, 217};
    default: ASSERT(false); return {362, 264};
  }
}

// Places card n of a hand along its row, 20 pixels a step face up and 15 face down. Centred rows
// shift by half a step for each card short of k. Face up at the bottom, five cards start at 310 +
// (6 - 5) * 20 / 2 = 320 and run to 400; six start at 310 and run to 410.
EuchrePoint Euchre_Game::GetCardPosition(int position, int n, int handSize, bool faceUp, bool reversed) {
  struct Row {
    int x, y;
    bool alongX, reverse, centred;
  };
  // The rows are indexed by the position number, so their order must match the EUCHRE_TOP, BOTTOM,
  // RIGHT and LEFT values.
  static const Row rows[4] = {
      {332, 3, true, true, false},    // top
      {310, 394, true, false, true},  // bottom
      {638, 186, false, true, true},  // right
      {50, 187, false, false, true},  // left
  };
  if (position < 0 || position > 3) {
    ASSERT(false);
    position = EUCHRE_BOTTOM;
  }
  const Row& row = rows[position];
  const int step = faceUp ? 20 : 15;
  if (!(handSize <= EUCHRE_HAND_SIZE + 1)) Assert("handSize <= EUCHRE_HAND_SIZE+1", __FILE__, __LINE__);
  if (!(n < handSize)) Assert("n < handSize", __FILE__, __LINE__);
  int start = row.alongX ? row.x : row.y;
  if (row.centred) {
    const int k = position == EUCHRE_BOTTOM ? 6 : 5;
    if (!faceUp) start += k * 5 / 2;
    start += (k - handSize) * step / 2;
  }
  // Three flips combine here: the row's own direction, the caller's flag and a face-down hand.
  // Face down with reversed set cancels out and leaves the row's direction, which is how
  // DealCardTo calls it for hidden hands.
  bool reverse = row.reverse;
  if (reversed) reverse = !reverse;
  if (!faceUp) reverse = !reverse;
  // Mirrors the index within the hand: of five cards, card 0 takes place 4 and card 4 takes place
  // 0.
  if (reverse) n = handSize - 1 - n;
  const int along = start + n * step;
  return row.alongX ? EuchrePoint{along, row.y} : EuchrePoint{row.x, along};
}

// A null player counts as not human, so only the show-all-hands setting turns such cards up.
bool Euchre_Game::IsFaceUpFor(const EuchrePlayer* player) {
  return (player && player->IsHuman()) || m_rHooks.GetShowAllHands();
}

EuchrePlayer* Euchre_Game::PlayerAtPosition(int position) const {
  for (const auto& player : m_aPlayers)
    if (player && player->GetPosition() == position) return player.get();
  ASSERT(false);
  return nullptr;
}

// A seat from 0 to 3 is taken as given, even if that player sits out. Any other value, by custom
// -1, moves on one seat from the current player.
void Euchre_Game::SelectCurrentPlayer(int seat) {
  if (seat >= 0 && seat < EUCHRE_NUM_PLAYERS) {
    m_pCurrent = GetPlayer(seat);
    return;
  }
  // With no current player the count starts from the dealer, or from seat 0 if there is no dealer
  // either; the step to the next seat still follows.
  if (!m_pCurrent) m_pCurrent = m_pDealer ? m_pDealer : GetPlayer(0);
  m_pCurrent = GetPlayer(NextSeat(m_pCurrent->GetIndex()));
  // One extra step is enough, because only the lone declarer's partner can sit out.
  if (m_bAlone && IsSittingOut(m_pCurrent)) m_pCurrent = GetPlayer(NextSeat(m_pCurrent->GetIndex()));
}

// Selects the player and also tells the hooks whose turn it is; SelectCurrentPlayer alone leaves
// the shown turn unchanged.
void Euchre_Game::SetCurrentPlayer(int seat) {
  SelectCurrentPlayer(seat);
  m_rHooks.SetTurnSeat(m_pCurrent ? m_pCurrent->GetIndex() : -1);
}

// Needs both the alone flag and a declarer. While a lone bid is recorded but not yet applied there
// is no declarer, so nobody sits out.
bool Euchre_Game::IsSittingOut(const EuchrePlayer* player) const {
  return m_bAlone && m_pDeclarer && player && player != m_pDeclarer && m_pDeclarer->GetPartner() == player;
}

void Euchre_Game::ClearStatusTexts() {
  // ResetTable calls this on the first hand before CreatePlayers has run, so the seats can still
  // be empty.
  for (auto& player : m_aPlayers)
    if (player) player->SetStatusText("");
}

void Euchre_Game::ShowAllTricksWon() {
  for (auto& player : m_aPlayers)
    if (player) player->ShowTricksWon();
}

// Seats run clockwise from the bottom: 0 bottom, 1 left, 2 top, 3 right. InitSeat gets a loop of
// its own so that all four players exist and have their positions before the first call.
void Euchre_Game::CreatePlayers() {
  static const int positions[EUCHRE_NUM_PLAYERS] = {EUCHRE_BOTTOM, EUCHRE_LEFT, EUCHRE_TOP, EUCHRE_RIGHT};
  for (int seat = 0; seat < EUCHRE_NUM_PLAYERS; ++seat) {
    m_aPlayers[seat] = std::make_unique<EuchrePlayer>(this);
    m_aPlayers[seat]->SetSeat(seat, positions[seat]);
  }
  for (auto& player : m_aPlayers) player->InitSeat();
}

// Clears the table and picks the dealer for the next hand; the cards are dealt later by DealStep.
// The players are made once and kept, so the dealer pointer stays good from hand to hand and the
// deal can rotate.
void Euchre_Game::StartHand() {
  if (m_bNewGamePending) {
    m_rHooks.ClearRestoredGame();
    m_bUntouched = true;
    // Without a dealer, ChooseDealer starts from a random seat; in a running game it moves on from
    // the last dealer.
    m_pDealer = nullptr;
    m_rHooks.SetShowingStandings(false);
  }
  m_rHooks.CloseBidDialogs();
  m_rHooks.EnableSaveMenu(false);
  m_rHooks.SetTurnSeat(-1);
  ResetDeck();
  ResetTable();
  if (!m_aPlayers[0]) CreatePlayers();
  for (auto& player : m_aPlayers) player->ResetForHand();
  m_pDeclarer = nullptr;
  // These point at cards the reshuffled deck uses again, so a pointer kept from the last hand
  // would name a card that now has another role.
  m_pRightBower = m_pLeftBower = m_pUpcard = m_pDiscard = nullptr;
  cardPlayed = nullptr;
  trayCount = 0;
  m_bWaitingForHumanCard = m_bCardInFlight = m_bDealComplete = m_bGameOver = m_bAlone = m_bTopFiveTrumps = false;
  m_nBiddingRound = 1;
  ChooseDealer();
  // Cleared only after the players are reset and the dealer is chosen, so IsNewGamePending still
  // answers true during those calls.
  m_bNewGamePending = false;
  m_rHooks.RefreshScoreDisplay();
  m_rHooks.LoadTutorialTopics();
}

// The card objects are made once and reused, so each is reset and hidden before the shuffle.
// Dealing starts at the highest index and works down.
void Euchre_Game::ResetDeck() {
  if (m_pDeck) {
    for (int i = 0; i < m_pDeck->Size(); ++i) {
      m_pDeck->At(i)->ResetCard();
      m_pDeck->At(i)->Hide();
    }
  } else {
    m_pDeck = std::make_unique<Euchre_Deck>(this);
  }
  m_pDeck->Shuffle();
  m_pDeck->SetTop(EUCHRE_DECK_SIZE - 1);
}

// The trick and the AI are made on the first call only; later hands reuse them and just empty the
// trick, the list of played cards and the table displays.
void Euchre_Game::ResetTable() {
  if (!m_bTableCreated) {
    m_pTrick = std::make_unique<EuchreTrick>(this);
    m_pAI = std::make_unique<EuchreAI>(this);
    m_pAI->Reset();
    m_bTableCreated = true;
    m_bPlayAreaExists = true;
  }
  m_aPlayed.clear();
  m_pTrick->Empty();
  m_pTrick->Reset();
  m_rHooks.ShowTray(false);
  m_rHooks.HideKitty();
  m_rHooks.HideScoreBoard();
  m_rHooks.ShowButton(EUCHRE_REVIEW_BUTTON, false);
  m_rHooks.ShowButton(EUCHRE_END_REPLAY_BUTTON, false);
  m_rHooks.EnableMenuCommand(EUCHRE_REVIEW_COMMAND, false);
  ClearStatusTexts();
}

// The deal passes to the player after the last dealer; with no dealer yet, to the one after a
// random seat. The dealer also becomes the current player, so that the first Bid, which moves on
// one seat, starts at the dealer's left.
void Euchre_Game::ChooseDealer() {
  const int seat = m_pDealer ? m_pDealer->GetIndex() : m_rHooks.Random(4);
  EuchrePlayer* from = GetPlayer(seat);
  m_pDealer = from ? from->GetNextPlayer() : GetPlayer(0);
  m_pCurrent = m_pDealer;
  m_rHooks.ShowTurnMarker(m_pDealer->GetIndex());
}

// Deals one card, moving it from the dealer's place to its slot in the hand. The script is cued on
// every path, even when there is no card or hand, since otherwise the deal would stop there.
void Euchre_Game::DealCardTo(EuchreHand* hand, EuchreScript cueScript) {
  EuchreCard* card = m_pDeck->DealCard();
  if (!card || !hand) {
    ASSERT(card && hand);
    m_rHooks.Cue(cueScript, 0);
    return;
  }
  int x = 0, y = 0;
  m_rHooks.GetDealerAnchor(m_pDealer->GetIndex(), x, y);
  card->MoveTo(x, y);
  const bool animate = m_rHooks.GetGameSpeed(1) != 0;
  card->SetPriority(15);
  card->SetDesign(m_pDealer->GetIndex());
  EuchrePlayer* owner = hand->GetOwner();
  const bool faceUp = IsFaceUpFor(owner);
  const int position = owner ? owner->GetPosition() : EUCHRE_BOTTOM;
  const bool reversed = !(faceUp && position != EUCHRE_TOP);
  // A face-up card goes to the next free slot and a hidden one to slot 0. The hand has not
  // received the card yet, so the size passed on is one more than it holds.
  const int slot = faceUp ? hand->Size() : 0;
  const EuchrePoint target = GetCardPosition(position, slot, hand->Size() + 1, faceUp, reversed);
  card->ShowBack();
  if (animate)
    m_rHooks.MoveCard(card, target.x, target.y, cueScript);
  else
    card->MoveTo(target.x, target.y);
  hand->AddCard(card, false, true);
  // The dealer is served last in each round, so the dealer's fifth card is the last of the deal.
  // The test must follow AddCard to count it.
  if (m_pDealer->GetHand()->Size() == EUCHRE_HAND_SIZE) m_bDealComplete = true;
  // Without animation nothing arrives later, so the hand is laid out and the script cued here.
  // Otherwise MoveCard has been given the cue and step 2 of the deal lays the hand out.
  if (!animate) {
    hand->LayOut();
    m_rHooks.Cue(cueScript, 0);
  }
}

// Step 0 picks the dealer's left, steps 1 and 2 alternate for each card, and step 3 closes the
// deal. With dealer 3 the seats run 0, 1, 2, 3 five times over. Each step sets the following state
// before it cues the script.
void Euchre_Game::DealStep(int step) {
  switch (step) {
    case 0:
      m_rHooks.SetChildNextState(1);
      m_rHooks.Cue(EUCHRE_CHILD_SCRIPT, 0);
      dealSeat = NextSeat(m_pDealer->GetIndex());
      break;
    case 1:
      m_rHooks.SetChildNextState(2);
      // Plays once a round, when the deal reaches seat 0, not for each card.
      if (dealSeat == 0) m_rHooks.PlaySound(4002, EUCHRE_NO_SCRIPT);
      DealCardTo(GetPlayer(dealSeat)->GetHand(), EUCHRE_CHILD_SCRIPT);
      break;
    case 2:
      GetPlayer(dealSeat)->GetHand()->LayOut();
      // State 3 is set first and replaced by 1 while the dealer still lacks cards.
      m_rHooks.SetChildNextState(3);
      if (!m_bDealComplete) {
        dealSeat = NextSeat(dealSeat);
        m_rHooks.SetChildNextState(1);
      }
      m_rHooks.Cue(EUCHRE_CHILD_SCRIPT, 0);
      break;
    case 3:
      dealSeat = 0;
      for (auto& player : m_aPlayers) player->GetHand()->LayOut();
      // Runs before the room moves to state 3, so fixed hands, draw pile and dealer are in place
      // before the rest of the hand begins.
      DebugDeal();
      m_rHooks.SetNextState(3);
      m_rHooks.Cue(EUCHRE_ROOM_SCRIPT, 0);
      m_rHooks.RemoveChild();
      break;
    default: break;
  }
}

void Euchre_Game::HideAllCards() {
  if (!m_pDeck) return;
  for (int i = 0; i < m_pDeck->Size(); ++i) m_pDeck->At(i)->Hide();
}

// A card can be moved only if a person is to play, the game waits for a card, none is in flight
// and the card belongs to the current player. For the discard the dealer must therefore be the
// current player.
bool Euchre_Game::IsCardLocked(const EuchreCard* card) {
  if (!m_pCurrent || !card) return true;
  return m_pCurrent->IsComputer() == 1 || !m_bWaitingForHumanCard || m_bCardInFlight ||
         card->GetHolderSeat() != m_pCurrent->GetIndex();
}

bool Euchre_Game::IsInPlayArea(const EuchreCard* card) {
  if (!m_bPlayAreaExists || !card) return false;
  EuchreRect r;
  card->GetBounds(r);
  // All four edges count as inside. The area covers x 175 to 624 and y 125 to 444, so a card whose
  // right edge is at 625 is outside.
  return r.left >= kPlayArea.left && r.top >= kPlayArea.top && r.right <= kPlayArea.right &&
         r.bottom <= kPlayArea.bottom;
}

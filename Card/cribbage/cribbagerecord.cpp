// The game record's layout, and the check a restored record must pass.
#include <cstdlib>

#include "Card/cribbage/cribbagestate.h"
#include "kivlib/platform/recordstream.h"

namespace {

void SyncCards(RecordStream& s, CardCode* cards, int count) {
  for (int i = 0; i < count; ++i) s.Sync(cards[i]);
}

void SyncInts(RecordStream& s, int32_t* values, int count) {
  for (int i = 0; i < count; ++i) s.Sync(values[i]);
}

// Callers use this before indexing a table by suit and rank; a code that passes fits a table of 5
// by 14 whose row 0 and column 0 stay unused.
bool IsRealCard(CardCode card) {
  int rank = GetRank(card);
  int suit = GetSuit(card);
  return rank >= 1 && rank <= 13 && suit >= 1 && suit <= 4;
}

// Both ends are allowed.
bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// Empty slots may lie anywhere between the cards; the slots need not be filled from the front.
int CountSlots(const CardCode* cards, int count) {
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (cards[i] != EMPTY_CARD) ++n;
  return n;
}

}  // namespace

// IsValid refuses a record whose phase is not listed, so a phase added to the game must be added
// here too, or a game saved in it cannot be restored.
bool IsKnownCribbagePhase(int32_t phase) {
  switch (phase) {
    case 0: case 1: case 2: case 5: case 6: case 9: case 10: case 11: case 12: case 13:
    case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 24: case 25:
    case 26:
      return true;
    default:
      return false;
  }
}

// The order of the calls, skips included, is the record's layout. Adding, dropping or moving a
// field shifts everything after it, and records saved before would be read wrongly.
void CribbageQuickInfo::Sync(RecordStream& s) {
  SyncCards(s, crib, 4);
  SyncCards(s, &hands[0][0], 12);
  s.Skip(2);
  SyncInts(s, startScores, 2);
  s.Sync(reserved);
  s.Skip(3);
  SyncInts(s, finalSeats, CRIBBAGE_QUICK_COUNTS);
  SyncInts(s, finalPoints, CRIBBAGE_QUICK_COUNTS);
  s.Sync(finalScoreCount);
  s.Sync(startPlayer);
  s.Skip(3);
  SyncInts(s, &results[0][0], 4);
  SyncInts(s, claims, 2);
  s.Sync(curGuess);
}

void CribbagePlayerState::Sync(RecordStream& s) {
  s.Sync(handVisible);
  s.Sync(saidGo);
  s.Sync(pickedCribCards);
  s.Sync(choosingCrib);
  s.Sync(mayPlay);
  // Skipped bytes carry no field but take up room in the record, so they must stay even though
  // nothing reads them.
  s.Skip(3);
  s.Sync(score);
  SyncInts(s, pegHoles, 3);
  SyncInts(s, lineEvents, CRIBBAGE_LINE_EVENTS);
  s.Sync(lineEventCount);
  SyncInts(s, reserved68, 2);
  SyncInts(s, cribRanks, 2);
  s.Sync(reserved84);
  s.Sync(track);
  s.Sync(pegColour);
  s.Sync(reserved96);
  s.Sync(reserved100);
  s.Sync(gamesWon);
  s.Sync(opponentMinValue);
  s.Sync(pendingPoints);
  s.Sync(lastCard);
  SyncCards(s, hand, 10);
  SyncCards(s, reservedCards, 10);
  s.Sync(reserved160);
  s.Skip(3);
}

void CribbageGameState::Sync(RecordStream& s) {
  s.Sync(matchCount);
  s.Sync(gameCount);
  s.Sync(dealCount);
  s.Sync(turnCount);
  s.Sync(dealer);
  s.Sync(currentPlayer);
  s.Sync(reserved24);
  s.Sync(matchEndHandled);
  s.Sync(reserved26);
  s.Sync(reserved27);
  s.Sync(computerPaused);
  s.Skip(3);
  s.Sync(dealCount2);
  s.Sync(reserved36);
  s.Skip(1);
  s.Sync(starter);
  // The two seats' cards are walked as one flat run of twelve: six slots of seat 0, then six of
  // seat 1.
  SyncCards(s, &dealtCards[0][0], 12);
  SyncCards(s, stock, 52);
  SyncCards(s, crib, 5);
  SyncCards(s, playedCards, 8);
  s.Skip(2);
  s.Sync(seriesLength);
  s.Sync(count);
  SyncInts(s, playedRanks, 8);
  s.SyncBytes(reserved236, sizeof reserved236);
  SyncCards(s, discards, 2);
  s.Sync(handScore.fifteens);
  s.Sync(handScore.pairs);
  s.Sync(handScore.flush);
  s.Sync(handScore.runs);
  s.Sync(handScore.nobs);
  s.Sync(playScore.fifteen);
  s.Sync(playScore.thirtyOne);
  s.Sync(playScore.pairs);
  s.Sync(playScore.run);
  s.Sync(playScore.lastCard);
  s.Skip(2);
  s.Sync(lastPegged);
  s.Sync(handClaimed);
  s.Sync(cribClaimed);
  s.Sync(showCrib);
  s.Skip(1);
  s.Sync(phase);
  s.Sync(quickCountMode);
  s.Skip(1);
  quickInfo.Sync(s);
  s.Sync(dealFinished);
  s.Skip(3);
  players[0].Sync(s);
  players[1].Sync(s);
  s.Sync(board);
  SyncInts(s, &dimPositions[0][0], 16);
  SyncInts(s, dimPriorities, 8);
  s.SyncBytes(dimShown, sizeof dimShown);
}

// Answers false at the first broken rule and changes nothing. The single fields come first, then
// the pack, then where each dealt card lies, as the later checks rely on the earlier ones.
bool CribbageState::IsValid() const {
  const CribbageGameState& g = gameState;
  // Both values are used as indexes into the two players, so anything but 0 or 1 would reach
  // outside the array.
  if (!InRange(g.dealer, 0, 1) || !InRange(g.currentPlayer, 0, 1)) return false;
  if (!InRange(g.count, 0, 31) || !InRange(g.seriesLength, 0, 8)) return false;
  if (!IsKnownCribbagePhase(g.phase) || !InRange(g.board, 0, 4)) return false;
  if (!InRange(g.quickInfo.finalScoreCount, 0, CRIBBAGE_QUICK_COUNTS)) return false;
  if (!InRange(g.quickInfo.curGuess, 0, 2) || !InRange(g.quickInfo.startPlayer, 0, 1)) return false;
  for (const CribbagePlayerState& p : g.players) {
    if (!InRange(p.score, 0, CRIBBAGE_WIN_SCORE) || !InRange(p.gamesWon, 0, CRIBBAGE_MAX_GAMES_WON)) return false;
    if (!InRange(p.lineEventCount, 0, CRIBBAGE_LINE_EVENTS) || !InRange(p.track, 0, 1)) return false;
    if (!InRange(p.pegColour, 0, 1) || !InRange(p.pendingPoints, 0, CRIBBAGE_WIN_SCORE)) return false;
    for (int32_t hole : p.pegHoles)
      if (!InRange(hole, -1, 120)) return false;
  }

  // The cards of the deal: every dealt card and every stock card a real card,
  // none twice; a deal with a stock is the whole pack.
  bool seen[5][14] = {};
  int dealt = 0;
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 6; ++i) {
      CardCode c = g.dealtCards[s][i];
      if (c == EMPTY_CARD) continue;
      // The card test must come first: a code with a suit or rank out of range would otherwise
      // index outside seen.
      if (!IsRealCard(c) || seen[GetSuit(c)][GetRank(c)]) return false;
      seen[GetSuit(c)][GetRank(c)] = true;
      ++dealt;
    }
  }
  int stock = 0;
  for (CardCode c : g.stock) {
    if (c == EMPTY_CARD) continue;
    if (!IsRealCard(c) || seen[GetSuit(c)][GetRank(c)]) return false;
    seen[GetSuit(c)][GetRank(c)] = true;
    ++stock;
  }
  // With all twelve cards dealt the stock must hold 40; 39 would mean a lost card. An empty stock
  // skips this test, so a record without one may have any number of dealt cards.
  if (stock != 0 && dealt + stock != 52) return false;
  // The starter stays in the stock as its first card, which is why it is compared with that slot
  // and not counted as a card of its own.
  if (g.starter != EMPTY_CARD && (stock == 0 || g.starter != g.stock[0])) return false;

  // Each dealt card in exactly one place: its owner's hand, the tray, the
  // crib or the played cards; nothing else in those places.
  int places[5][14] = {};
  // Counts one more place for the card and refuses a code that is no real card or has no owner.
  // Empty slots pass without being counted.
  auto place = [&](CardCode c) -> bool {
    if (c == EMPTY_CARD) return true;
    if (!IsRealCard(c) || GetCardOwner(c) < 0) return false;
    ++places[GetSuit(c)][GetRank(c)];
    return true;
  };
  for (int s = 0; s < 2; ++s)
    for (CardCode c : g.players[s].hand) {
      if (!place(c) || (c != EMPTY_CARD && GetCardOwner(c) != s)) return false;
    }
  for (CardCode c : g.discards)
    if (!place(c)) return false;
  for (CardCode c : g.crib)
    if (!place(c)) return false;
  int played = 0;
  for (CardCode c : g.playedCards) {
    if (!place(c)) return false;
    if (c != EMPTY_CARD) ++played;
  }
  // The current series is part of the played cards, so a series of 3 with only 2 cards played is
  // refused.
  if (g.seriesLength > played) return false;
  // A count of 0 means a dealt card has vanished, and 2 that it lies in two places at once.
  for (int s = 0; s < 2; ++s)
    for (CardCode c : g.dealtCards[s])
      if (c != EMPTY_CARD && places[GetSuit(c)][GetRank(c)] != 1) return false;
  // The crib has five slots but may hold four cards at most; likewise a hand has ten slots and may
  // hold six.
  if (CountSlots(g.crib, 5) > 4) return false;
  for (int s = 0; s < 2; ++s)
    if (CountSlots(g.players[s].hand, 10) > 6) return false;
  return true;
}

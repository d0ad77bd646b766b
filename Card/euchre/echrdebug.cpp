// The development deal: fixed hands, kitty and dealer from the settings
// file, and the "SUMMARY" lines of each deal in the debug log.
#include <cstdio>
#include <cstring>
#include <string>

#include "Card/euchre/echrgame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

const char* const kHandKeys[EUCHRE_NUM_PLAYERS] = {"EuchreSouthHand", "EuchreWestHand", "EuchreNorthHand",
                                                   "EuchreEastHand"};

// Gives the deck card the text's card c; a card the text does not name
// properly (or that is no Euchre card) leaves the deck card as it is.
void Recode(EuchreCard* card, const char* text, int c) {
  int rank = 0, suit = 0;
  ParseCardCode(text, c, rank, suit);
  if (rank < 9 || rank > ACEHIGH || suit < CLUBS || suit > SPADES) return;
  card->SetRank(rank);
  card->SetSuit(SuitToOldSuit(suit));
}

void AppendCard(std::string& line, const EuchreCard* card) {
  char code[8];
  FormatCardCode(code, card->GetRank(), OldSuitToSuit(card->GetSuit()), false);
  line += code;
  line += ' ';
}

}  // namespace

void Euchre_Game::DebugDeal() {
  char text[256];
  for (int seat = 0; seat < EUCHRE_NUM_PLAYERS; ++seat) {
    m_rHooks.GetDebugString(kHandKeys[seat], text, 256);
    if (!text[0]) continue;
    EuchreHand* hand = GetPlayer(seat)->GetHand();
    hand->Clear();
    for (int c = 0; c < EUCHRE_HAND_SIZE; ++c) {
      EuchreCard* card = m_pDeck->At(23 - 5 * seat - c);
      if (!card) {
        Assert("card", __FILE__, __LINE__);
        continue;
      }
      Recode(card, text, c);
      hand->AddCard(card, false, false);
    }
    hand->LayOut();
  }
  m_rHooks.GetDebugString("EuchreDrawPile", text, 51);
  if (text[0])
    for (int j = 0; j < 4; ++j) Recode(m_pDeck->At(3 - j), text, j);
  if (m_pDealer) {
    const int seat = m_rHooks.GetDebugInt("EuchreDealer", m_pDealer->GetIndex());
    // A seat the table does not have keeps the dealer.
    if (seat >= 0 && seat < EUCHRE_NUM_PLAYERS) {
      m_pDealer = GetPlayer(seat);
      m_pCurrent = m_pDealer;
    }
    m_rHooks.ShowTurnMarker(m_pDealer->GetIndex());
  } else {
    ChooseDealer();
  }
  DebugPrintf("SUMMARY: NS SCORE: %d\n", GetPlayer(0)->GetScore());
  DebugPrintf("SUMMARY: EW SCORE: %d\n", GetPlayer(1)->GetScore());
  DebugPrintf("SUMMARY: HANDS:\n");
  for (int seat = 0; seat < EUCHRE_NUM_PLAYERS; ++seat) {
    std::string line = std::string(kHandKeys[seat]) + "=";
    const EuchreHand* hand = GetPlayer(seat)->GetHand();
    for (int i = 0; i < hand->Size(); ++i) AppendCard(line, hand->At(i));
    DebugPrintf("%s\n", line.c_str());
  }
  std::string pile = "EuchreDrawPile=";
  for (int i = 3; i >= 0; --i) {
    const EuchreCard* card = m_pDeck->At(i);
    if (!card) {
      Assert("card", __FILE__, __LINE__);
      continue;
    }
    AppendCard(pile, card);
  }
  DebugPrintf("%s\n", pile.c_str());
  DebugPrintf("EuchreDealer=%d\n", m_pDealer->GetIndex());
}

// Playing the arcade games (Three Towers, Best 21, Fast 21, Pick 2, Sum 11)
// in the real card-games shell with the mouse and the test clock: a click
// chooses or plays a card, a drag lays the hand card on a column, the
// round's clock runs as the test advances the time, and the standings
// dialog's OK deals the next round.
#pragma once

#include <string>
#include <vector>

#include "Card/solitaire/room/best21.h"
#include "Card/solitaire/room/pick2.h"
#include "Card/solitaire/room/solarcade.h"
#include "Card/solitaire/room/threetowers.h"
#include "Card/solitaire/solgamerecord.h"
#include "tests/card/solitaire/solremovalplay.h"

namespace soltest {

class ArcadePlayTest : public RemovalPlayTest {
 public:
  ArcadeGame* EnterArcade(int id, uint32_t seed = 7) {
    for (int bit = 0; bit < 7; ++bit) SetSolitaireOption(id, bit, false);
    m_poShell->GetUser()->GetSettings().m_nGameSpeed = 0;
    m_oDriver.Seed(seed);
    m_poShell->GoToGame(SOL_GAME_NUMBER, id, false);
    Frame();
    if (solRoom) solRoom->CloseGettingStartedDialog();
    m_oDriver.RunUntil([] { return Playing(); }, 400);
    host::Headless().ClearRecords();
    m_nLogStart = restest::DebugText().size();
    return Arcade();
  }
  static ArcadeGame* Arcade() { return dynamic_cast<ArcadeGame*>(solGame); }
  template <class Game>
  static Game* As() {
    return dynamic_cast<Game*>(solGame);
  }

  // The test clock moves on; the room runs the frames of that time.
  void AdvanceSeconds(int seconds) {
    host::Headless().AdvanceMilliseconds(static_cast<uint64_t>(seconds) * 1000);
    Frame();
    Frame();
  }
  static SolArcadeStandingsDialog* Standings() { return solGame ? solGame->standingsDialog : nullptr; }
  bool WaitForStandings() { return m_oDriver.RunUntil([] { return Standings() != nullptr; }, 200); }
  // OK on the standings dialog: the next round is dealt.
  bool ClickOk() {
    SolArcadeStandingsDialog* dialog = Standings();
    if (!dialog || !dialog->GetOkButton()) return false;
    // The dialog's own plane places the button; its click is the player's.
    dialog->GetOkButton()->Click();
    Frame();
    return m_oDriver.RunUntil([] { return Standings() == nullptr && Playing(); }, 600);
  }
  // Drags the hand card of Best 21 or Fast 21 onto the pile.
  void PlaceHandCard(int pile) {
    auto* game = dynamic_cast<TwentyOneGame*>(solGame);
    SolCard* card = game->Pile(game->HandPile())->GetTopCard();
    ASSERT_NE(card, nullptr);
    DragOnto(card, pile);
  }
  // Every card lies in at most one pile; a card in a pile is in play; a
  // card the round took away is hidden.
  static std::string ArcadePlaceFault() {
    for (int i = 0; i < solGame->deck->Size(); ++i) {
      SolCard* card = solGame->deck->GetCard(i);
      int places = 0;
      for (int p = 0; p < Solitaire_Game::GetHandCount(); ++p)
        if (solGame->GetHand(p)->IndexOf(card) >= 0) ++places;
      if (places > 1) return "card " + std::to_string(i) + " lies in " + std::to_string(places) + " piles";
      if (places == 1 && (!card->inPlay || card->pile != solGame->GetHand(card->GetHandIndex())))
        return "card " + std::to_string(i) + " is not where its pile says";
      if (places == 0 && !card->IsHidden()) return "card " + std::to_string(i) + " shows outside every pile";
    }
    return "";
  }
  // An internal check failed since the table was entered (the shell's own
  // texts, which this world does not load, aside: the rewards tag reads
  // them when the pointer passes over it).
  bool TableAsserted() const {
    const std::string log = Log();
    for (size_t at = log.find("Assert:"); at != std::string::npos; at = log.find("Assert:", at + 1)) {
      const size_t end = log.find('\n', at);
      if (log.substr(at, end == std::string::npos ? std::string::npos : end - at).find("stringtable") == std::string::npos)
        return true;
    }
    return false;
  }
  // The cards of the deck with the rank, in deck order.
  static std::vector<SolCard*> OfRank(int rank) {
    std::vector<SolCard*> cards;
    for (int i = 0; i < solGame->deck->Size(); ++i)
      if (solGame->deck->GetCard(i)->GetRank() == rank) cards.push_back(solGame->deck->GetCard(i));
    return cards;
  }
};

}  // namespace soltest

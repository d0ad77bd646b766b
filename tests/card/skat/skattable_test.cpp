// The Skat table in the real card-games shell: where the fans lie, the bid
// and contract dialogs' choices, and a whole hand of the person's played
// through the dialogs, the tray and the card views, every card accounted
// for, with a save and restore on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Card/cardroomscript.h"
#include "Card/cardshell.h"
#include "Card/cardtext.h"
#include "Card/skat/room/skatdialogs.h"
#include "Card/skat/room/skatdisplay.h"
#include "Card/skat/room/skatroom.h"
#include "Card/skat/room/skatreview.h"
#include "Card/skat/room/skatroominterface.h"
#include "Card/skat/skatgame.h"
#include "Card/skat/skatstate.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"
#include "tests/support/cardnotation.h"
#include "tests/support/gamedriver.h"
#include "tests/card/skat/skatroomworld.h"

namespace {

using namespace shelltest;

TEST(SkatTableLayout, FansStepCentreAndOverlap) {
  struct Case {
    int position, n, size;
    bool faceUp, flip;
    int x, y;
  };
  const Case cases[] = {
      {0, 0, 12, true, false, 252, 395},  // the declarer's twelve start 20 further left
      {0, 11, 12, true, false, 472, 395},
      {0, 0, 10, true, false, 272, 395},  // ten fill the width
      {0, 0, 3, true, false, 342, 395},   // three are centred
      {1, 0, 10, true, false, 50, 127},   // a face-up side fan steps 20 from y 127
      {1, 1, 10, true, false, 50, 147},
      {1, 0, 10, false, true, 50, 147},   // face down: 15 apart, flip and back cancel
      {1, 9, 10, false, true, 50, 282},
      {3, 0, 10, false, true, 638, 282},  // the right fan runs the other way
      {3, 0, 10, true, false, 638, 307},
  };
  for (const Case& c : cases) {
    const kivPoint at = SkatDisplay::GetHandCardPosition(c.position, c.n, c.size, c.faceUp, c.flip);
    EXPECT_EQ(at.x, c.x) << c.position << " " << c.n << "/" << c.size;
    EXPECT_EQ(at.y, c.y) << c.position << " " << c.n << "/" << c.size;
  }
  // Face-down fans overlap the other way.
  EXPECT_LT(SkatDisplay::GetHandCardPriority(0, 10, true), SkatDisplay::GetHandCardPriority(1, 10, true));
  EXPECT_GT(SkatDisplay::GetHandCardPriority(0, 10, false), SkatDisplay::GetHandCardPriority(1, 10, false));
}

class SkatTableTest : public SkatRoomWorld {
 protected:
  // The person at South with the marks on.
  SkatRoom* Enter(uint32_t seed, SkatSettings settings = SkatSettings()) {
    settings.showLegalAndWinning = 1;
    return SkatRoomWorld::Enter(settings, seed);
  }
  // The table once the first deal's auction has begun.
  bool AtAuction(uint32_t seed, SkatSettings settings = SkatSettings()) {
    return Enter(seed, settings) &&
           m_oDriver.RunUntil([&] { return State().GetGameStage() >= SKAT_GS_AUCTION_FM; }, 2000);
  }
  // The person as declarer to speak at the stage, not playing hand.
  void PersonDeclaresAt(int stage) {
    State().SetDeclarer(0);
    State().SetCurrentPlayer(0);
    State().SetHandGame(false);
    State().SetGameStage(stage);
  }
  Plaque* PlaqueOf(int seat) { return cardtable::SeatCharacter(seat)->GetPlaque(); }
  SkatDisplay& Display() { return *m_poRoom->GetDisplay(); }
  bool Waiting(SkatDialog dialog) {
    return m_poRoom->GetOpenDialog() == dialog && !m_poRoom->IsBusy() && State().IsCurrentPlayerHuman();
  }
  // The shown face-up views of the person's hand.
  std::vector<SkatCardDisplay*> HandViews() {
    std::vector<SkatCardDisplay*> views;
    for (int i = 0; i < SKAT_POOL_SIZE; ++i) {
      SkatCardDisplay* view = Display().GetPoolView(i);
      if (view->IsShown() && view->GetOwner() == 0 && State().IsCardCodeInHand(0, view->GetCard(), false))
        views.push_back(view);
    }
    return views;
  }
  std::string LastMessage() {
    const auto& boxes = host::Headless().ShownBoxes();
    return boxes.empty() ? "" : boxes.back().text;
  }
  size_t Messages() { return host::Headless().ShownBoxes().size(); }
  int CardsAccounted() {
    int n = 0;
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      n += State().GetPlayerHandSize(p);
      for (int t = 1; t <= SKAT_HAND_SIZE; ++t)
        if (State().current.players[p].played[t - 1] != EMPTY_CARD) ++n;
    }
    for (CardCode card : State().current.skat)
      if (card != EMPTY_CARD) ++n;
    return n;
  }
};

// The person bids until declarer, takes the skat, lays two cards away in the
// tray, declares clubs and plays every card by its view; the hand ends in
// the score box, whose OK deals the next.
TEST_F(SkatTableTest, APersonsHandThroughDialogsTrayAndCards) {
  ASSERT_NE(Enter(11), nullptr);
  bool declared = false;
  int clicks = 0;
  bool savedMidHand = false;
  const bool ended = m_oDriver.RunUntil(
      [&] {
        SkatState& s = State();
        if (s.GetGameStage() == SKAT_GS_SCORING || m_poRoom->GetOpenDialog() == SkatDialog::Score) return true;
        if (Waiting(SkatDialog::Bid) && s.GetGameStage() <= SKAT_GS_NO_BIDS_YET) {
          SkatBidDialog* bid = Display().GetBidDialog();
          if (!bid || !bid->IsShown()) return false;
          const bool saying = s.GetGameStage() != SKAT_GS_NO_BIDS_YET && s.IsSayingBids();
          // The spin box only for the seat that names the bids, from the
          // next bid on.
          EXPECT_EQ(bid->GetSpinBox()->IsShown(), saying);
          if (saying) {
            EXPECT_EQ(bid->GetSpinBox()->GetValue(), s.GetNextBid(s.GetBid() >= 18 ? s.GetBid() : 0));
          }
          bid->ButtonClicked(SKAT_ID_BID);
        } else if (Waiting(SkatDialog::PickupSkat) && Display().GetPickupDialog()) {
          Display().GetPickupDialog()->ButtonClicked(SKAT_ID_YES);
        } else if (s.GetGameStage() == SKAT_GS_EXCHANGE_SKAT && s.IsCurrentPlayerHuman() && !m_poRoom->IsBusy() &&
                   Display().GetTray() && Display().GetTray()->IsShown()) {
          EXPECT_EQ(static_cast<int>(HandViews().size()), 12 - Display().GetTray()->GetNumberCardsInTray());
          if (Display().GetTray()->GetNumberCardsInTray() < 2) {
            // A third card would be refused; OK needs two.
            std::vector<SkatCardDisplay*> views = HandViews();
            for (SkatCardDisplay* view : views)
              if (GetRank(view->GetCard()) != JACK) {
                view->OnClick();
                break;
              }
          } else {
            m_poRoom->ButtonClicked(SKAT_BUTTON_TRAY_OK);
            EXPECT_EQ(s.GetPlayerHandSize(0), 10);
          }
        } else if (Waiting(SkatDialog::Contract) && Display().GetContractDialog() &&
                   s.GetGameStage() == SKAT_GS_CHOOSE_CONTRACT) {
          SkatContractDialog* contract = Display().GetContractDialog();
          contract->ButtonClicked(SKAT_ID_CLUBS);
          EXPECT_TRUE(contract->GetOk()->IsEnabled());
          contract->ButtonClicked(SKAT_ID_CONTRACT_OK);
          declared = true;
        } else if (s.GetGameStage() == SKAT_GS_PLAYING && s.IsCurrentPlayerHuman() && !m_poRoom->IsBusy() &&
                   s.GetLastEventSituation() == SKAT_LE_NONE && !s.IsTrickOver() &&
                   s.GetCardPlayed(0, 0) == EMPTY_CARD) {
          EXPECT_EQ(CardsAccounted(), SKAT_NUM_CARDS);
          if (!savedMidHand && s.GetTrickNumber() == 3) {
            savedMidHand = true;
            std::vector<uint8_t> saved(static_cast<size_t>(m_poRoom->GetSaveStateSize()));
            m_poRoom->SaveState(saved.data());
            const uint64_t hash = GameDriver::StateHash();
            m_poRoom->RestoreState(saved.data());
            EXPECT_EQ(GameDriver::StateHash(), hash);
            return false;
          }
          for (SkatCardDisplay* view : HandViews())
            if (s.IsLegalPlay(0, view->GetCard(), 0)) {
              view->OnClick();
              ++clicks;
              break;
            }
        }
        return false;
      },
      40000);
  ASSERT_TRUE(ended) << "stage " << State().GetGameStage();
  if (declared) {
    EXPECT_EQ(State().GetContract(), SKATCT_CLUBS);
    EXPECT_GT(clicks, 0);
    EXPECT_TRUE(savedMidHand);
  }
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return m_poRoom->GetOpenDialog() == SkatDialog::Score; }, 5000));
  ASSERT_NE(Display().GetScoreDialog(), nullptr);
  EXPECT_TRUE(Display().GetScoreDialog()->IsShown());
  const int hand = State().GetHandNumber();
  Display().GetScoreDialog()->ButtonClicked(SKAT_ID_SCORE_OK);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return State().GetHandNumber() == hand + 1; }, 2000));
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

// The contract dialog: null leaves none and open, and open then records the
// null value; a suit game without hand offers no announcement.
TEST_F(SkatTableTest, ContractDialogChoicesFollowTheContract) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  PersonDeclaresAt(SKAT_GS_CHOOSE_CONTRACT);
  s.SetSortOrder(SKATCT_NONE);
  Display().OpenContractDialog();
  SkatContractDialog* dialog = Display().GetContractDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->GetOk()->IsEnabled()) << "no contract chosen yet";
  struct Case {
    int button;
    bool enabled[4];  // none, Schneider, Schwarz, open
  };
  const Case cases[] = {{SKAT_ID_NULL, {true, false, false, true}}, {SKAT_ID_HEARTS, {false, false, false, false}}};
  for (const Case& c : cases) {
    dialog->ButtonClicked(c.button);
    EXPECT_TRUE(dialog->GetOk()->IsEnabled());
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(dialog->GetRadioButton(SKAT_ID_ANNOUNCE_NONE + i, 14)->IsEnabled(), c.enabled[i])
          << c.button << " " << i;
  }
  s.SetHandGame(true);
  dialog->ButtonClicked(SKAT_ID_NULL);
  dialog->ButtonClicked(SKAT_ID_OPEN);
  EXPECT_EQ(s.current.announcements, SKATA_NULL_OPEN);
  dialog->ButtonClicked(SKAT_ID_GRAND);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(dialog->GetRadioButton(SKAT_ID_ANNOUNCE_NONE + i, 14)->IsEnabled()) << i;
  dialog->ButtonClicked(SKAT_ID_OPEN);
  EXPECT_EQ(s.current.announcements, SKATA_OPEN);
  Display().CloseContractDialog();
}

// Each turn of the person's with the marks on: the spin box steps through
// legal bids only, a card the rules refuse is shaded and refused with its
// reason, a legal winning card is marked, nothing is marked on the person's
// lead; a pending speech refuses every card; the review button from the
// second trick, the replay button never outside a replay.
TEST_F(SkatTableTest, MarksRefusalsAndButtonsAtThePersonsTurns) {
  ASSERT_NE(Enter(4), nullptr);
  int turns = 0, leads = 0, refused = 0, stepped = 0, winning = 0;
  const bool ended = m_oDriver.RunUntil(
      [&] {
        SkatState& s = State();
        if (s.GetGameStage() == SKAT_GS_SCORING || m_poRoom->GetOpenDialog() == SkatDialog::Score) return true;
        if (Waiting(SkatDialog::Bid) && Display().GetBidDialog() && Display().GetBidDialog()->IsShown()) {
          SkatBidDialog* bid = Display().GetBidDialog();
          SkatBidSpinBox* spin = bid->GetSpinBox();
          if (spin->IsShown()) {
            ++stepped;
            const int first = spin->GetValue();
            spin->Step(SPIN_DOWN);
            EXPECT_EQ(spin->GetValue(), first) << "nothing below the next bid";
            int last = first;
            for (int i = 0; i < 80; ++i) {
              spin->Step(SPIN_UP);
              EXPECT_TRUE(SkatState::IsLegalBid(spin->GetValue())) << spin->GetValue();
              EXPECT_GE(spin->GetValue(), last);
              last = spin->GetValue();
            }
            EXPECT_EQ(last, 264);
            spin->Update(s);
          }
          bid->ButtonClicked(SKAT_ID_PASS);
          return false;
        }
        if (s.GetGameStage() != SKAT_GS_PLAYING || !s.IsCurrentPlayerHuman() || m_poRoom->IsBusy() ||
            s.GetLastEventSituation() != SKAT_LE_NONE || s.IsTrickOver() || s.GetCardPlayed(0, 0) != EMPTY_CARD ||
            m_poRoom->IsRamschEffectPending())
          return false;
        Display().Refresh(false);
        EXPECT_EQ(Display().GetButton(SKAT_BUTTON_REVIEW)->IsShown(), s.GetTrickNumber() >= 2);
        EXPECT_FALSE(Display().GetButton(SKAT_BUTTON_REPLAY)->IsShown());
        const bool leading = s.GetLeader(0) == 0;
        leads += leading;
        ++turns;
        SkatPlayerDisplay* me = Display().GetPlayer(0);
        SkatCardDisplay* illegal = nullptr;
        SkatCardDisplay* legal = nullptr;
        for (int i = 0; i < s.GetPlayerHandSize(0); ++i) {
          SkatCardDisplay* view = me->GetHandCard(i);
          if (!view) continue;
          const bool ok = s.IsLegalPlay(0, view->GetCard(), 0);
          EXPECT_EQ(view->GetY(), 395) << "no card stands raised after the exchange";
          const bool marked = !leading && (!ok || s.IsWinningCard(0, view->GetCard()));
          EXPECT_EQ(me->GetMark(i)->IsShown(), marked) << i << " trick " << s.GetTrickNumber();
          if (marked) {
            winning += ok;
            EXPECT_EQ(me->GetMark(i)->GetView(), ok ? SKAT_MARK_VIEW : SKAT_ILLEGAL_VIEW);
          }
          (ok ? legal : illegal) = view;
        }
        if (!legal) {
          ADD_FAILURE() << "no legal card";
          return true;
        }
        // A speech still to come holds every card back.
        s.current.lastEventSituation = SKAT_LE_TRICK;
        EXPECT_FALSE(legal->CanPlay());
        s.current.lastEventSituation = SKAT_LE_NONE;
        if (illegal) {
          ++refused;
          const bool trumpLed = s.GetLeadSuit(false, 0) == TRUMPS;
          const size_t before = Messages();
          illegal->OnClick();
          EXPECT_EQ(Messages(), before + 1);
          EXPECT_EQ(LastMessage(), GetString(trumpLed && !s.IsTrump(illegal->GetCard()) ? "SID_SKAT_MUSTPLAYTRUMP"
                                                                                          : "SID_SKAT_MUSTFOLLOWSUIT"));
          EXPECT_TRUE(s.IsCardCodeInHand(0, illegal->GetCard(), false));
          EXPECT_EQ(s.GetCardPlayed(0, 0), EMPTY_CARD);
        }
        legal->OnClick();
        return false;
      },
      40000);
  ASSERT_TRUE(ended) << "stage " << State().GetGameStage();
  EXPECT_GT(stepped, 0);
  EXPECT_EQ(turns, 10);
  EXPECT_GT(leads, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(winning, 0);
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

// Laying the skat away: OK needs two cards, a third is refused, and in a
// Ramsch round a jack may not be pushed on.
TEST_F(SkatTableTest, TrayRefusesOkWithOneCardAThirdCardAndAJackInRamsch) {
  ASSERT_TRUE(AtAuction(6));
  SkatState& s = State();
  s.SetDeclarer(0);
  s.SetCurrentPlayer(0);
  s.SetGameStage(SKAT_GS_PICKUP_SKAT);
  s.DeclarerPicksUpSkat();
  s.SetGameStage(SKAT_GS_EXCHANGE_SKAT);
  Display().Refresh(false);
  SkatTray* tray = Display().GetTray();
  ASSERT_TRUE(tray->IsShown());
  // The two cards just taken stand 20 higher than the rest of the twelve.
  const CardCode* taken = s.GetOriginalSkat();
  for (SkatCardDisplay* view : HandViews())
    EXPECT_EQ(view->GetY(), view->GetCard() == taken[0] || view->GetCard() == taken[1] ? 375 : 395) << view->GetCard();
  std::vector<SkatCardDisplay*> plain, jacks;
  for (SkatCardDisplay* view : HandViews()) (GetRank(view->GetCard()) == JACK ? jacks : plain).push_back(view);
  ASSERT_GE(plain.size(), 3u);
  ASSERT_FALSE(jacks.empty()) << "the deal holds a jack";
  EXPECT_TRUE(tray->AddCard(plain[0]));
  m_poRoom->ButtonClicked(SKAT_BUTTON_TRAY_OK);
  EXPECT_EQ(LastMessage(), GetString("SID_SKAT_TWOCARDSINSKAT"));
  EXPECT_EQ(s.GetPlayerHandSize(0), 12);
  EXPECT_EQ(s.GetGameStage(), SKAT_GS_EXCHANGE_SKAT);
  EXPECT_TRUE(tray->AddCard(plain[1]));
  EXPECT_FALSE(tray->AddCard(plain[2]));
  EXPECT_EQ(LastMessage(), GetString("SID_SKAT_ONLYTWOCARDSINSKAT"));
  EXPECT_EQ(tray->GetNumberCardsInTray(), 2);
  EXPECT_FALSE(tray->Holds(plain[2]->GetCard()));
  tray->Clear();
  s.SetRamschStage(RAMSCH_GS_EXCHANGE_SKAT);
  EXPECT_FALSE(tray->AddCard(jacks[0]));
  EXPECT_EQ(LastMessage(), GetString("SID_SKAT_RAMSCHNOJACKSINSKAT"));
  EXPECT_EQ(tray->GetNumberCardsInTray(), 0);
  EXPECT_TRUE(tray->AddCard(plain[0]));
  s.SetRamschStage(RAMSCH_GS_NONE);
  tray->Clear();
}

// The bid dialog by who is to speak: the seat naming bids gets the spin box
// and Bid, the seat answering gets Accept, the last seat after two passes
// bids 18 without a spin box.
TEST_F(SkatTableTest, BidDialogFollowsTheSeatToSpeak) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  struct Case {
    int stage, seatFromDealer, bid;
    bool spin;
    const char* label;
  };
  const Case cases[] = {
      {SKAT_GS_AUCTION_FM, 2, 0, true, "SID_SKAT_BID"},     // middlehand names bids to forehand
      {SKAT_GS_AUCTION_FM, 1, 20, false, "SID_SKAT_ACCEPTBID"},  // forehand answers
      {SKAT_GS_AUCTION_MR, 0, 23, true, "SID_SKAT_BID"},    // the dealer names bids to the holder
      {SKAT_GS_AUCTION_MR, 2, 23, false, "SID_SKAT_ACCEPTBID"},
      {SKAT_GS_NO_BIDS_YET, 0, 0, false, "SID_SKAT_BID"},
  };
  for (const Case& c : cases) {
    s.SetDealer((SKAT_NUM_PLAYERS - c.seatFromDealer) % SKAT_NUM_PLAYERS);  // the person sits c.seatFromDealer after
    s.SetCurrentPlayer(0);
    s.SetGameStage(c.stage);
    s.SetBid(c.bid);
    Display().OpenBidDialog();
    SkatBidDialog* dialog = Display().GetBidDialog();
    EXPECT_EQ(dialog->GetSpinBox()->IsShown(), c.spin) << c.stage << " " << c.seatFromDealer;
    EXPECT_EQ(std::string(dialog->GetBidButton()->GetLabelText()), GetString(c.label)) << c.stage;
    if (c.spin) {
      EXPECT_EQ(dialog->GetSpinBox()->GetValue(), s.GetNextBid(c.bid >= 18 ? c.bid : 0));
    }
    Display().HideBidDialog();
  }
}

// While the bid dialog waits for the person, the person's plaque keeps the
// bid said last: South, middlehand, names 20, forehand holds, and South's
// line still reads "Bid 20" beside forehand's until South passes.
TEST_F(SkatTableTest, ThePersonsBidLineStaysWhileTheBidDialogWaits) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) s.SetPassed(false, p);
  s.SetDealer(1);  // forehand 2, middlehand South
  s.SetGameStage(SKAT_GS_AUCTION_FM);
  s.current.bid = 0;
  s.SetCurrentPlayer(0);
  auto line = [&](int seat) {
    Display().Refresh(false);
    kivText* text = Display().GetPlayer(seat)->GetBidText();
    return text->IsShown() ? std::string(text->GetText()) : std::string();
  };
  const std::string bid20 = FillTextFields(GetString("SID_SKAT_BID_FORMAT"), {"20"});
  EXPECT_EQ(line(0), "") << "nothing said yet";
  s.SetBid(20);
  s.SetCurrentPlayer(2);
  EXPECT_EQ(line(0), bid20);
  s.SetPlayerSaidBid(2, true);  // forehand holds: South to speak again
  s.SetCurrentPlayer(0);
  Display().OpenBidDialog();
  EXPECT_EQ(line(0), bid20) << "kept while the dialog waits";
  EXPECT_EQ(line(2), bid20);
  Display().HideBidDialog();
  s.SetPassed(true, 0);
  EXPECT_EQ(line(0), GetString("SID_GENERIC_PASS"));
}

// Taking up the skat or playing hand; in a Schieberamsch round, keeping the
// skat or pushing it on.
TEST_F(SkatTableTest, PickupAnswersTakeTheSkatOrPlayHand) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  s.SetDeclarer(0);
  s.SetCurrentPlayer(0);
  s.SetGameStage(SKAT_GS_PICKUP_SKAT);
  s.SetHandGame(true);
  Display().OpenPickupSkatDialog();
  Display().GetPickupDialog()->ButtonClicked(SKAT_ID_YES);
  EXPECT_FALSE(s.IsHandGame());
  EXPECT_EQ(s.GetGameStage(), SKAT_GS_EXCHANGE_SKAT);

  s.SetGameStage(SKAT_GS_PICKUP_SKAT);
  s.SetCurrentPlayer(0);
  Display().OpenPickupSkatDialog();
  Display().GetPickupDialog()->ButtonClicked(SKAT_ID_NO);
  EXPECT_TRUE(s.IsHandGame());
  EXPECT_GE(s.GetGameStage(), SKAT_GS_CHOOSE_CONTRACT);
  EXPECT_EQ(s.GetPlayerHandSize(0), SKAT_HAND_SIZE) << "a hand game leaves the skat lying";
}

// The contract dialog after a Grand was bid in a Ramsch round: only grand,
// already chosen, and no Resign; outside Ramsch Resign follows the rules.
TEST_F(SkatTableTest, ContractDialogLocksRamschGrandAndOffersResignOnlyWhenAllowed) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  PersonDeclaresAt(SKAT_GS_CHOOSE_CONTRACT);
  s.SetSortOrder(SKATCT_NONE);
  s.SetRamschStage(RAMSCH_GS_GRAND_ACCEPTED);
  Display().OpenContractDialog();
  SkatContractDialog* dialog = Display().GetContractDialog();
  ASSERT_NE(dialog, nullptr);
  for (int id = SKAT_ID_DIAMONDS; id <= SKAT_ID_NULL; ++id)
    EXPECT_EQ(dialog->GetRadioButton(id, 13)->IsEnabled(), id == SKAT_ID_GRAND) << id;
  // The suits read as contracts, not as another game's spoken bids.
  const char* const labels[] = {"Diamonds", "Spades", "Hearts", "Clubs", "Grand", "Null"};
  for (int id = SKAT_ID_DIAMONDS; id <= SKAT_ID_NULL; ++id)
    EXPECT_STREQ(dialog->GetRadioButton(id, 13)->GetLabelText(), labels[id - 1]);
  EXPECT_TRUE(dialog->GetRadioButton(SKAT_ID_GRAND, 13)->IsChecked());
  EXPECT_FALSE(dialog->GetResign()->IsEnabled());
  EXPECT_TRUE(dialog->GetOk()->IsEnabled());
  dialog->ButtonClicked(SKAT_ID_HEARTS);
  EXPECT_EQ(s.GetSortOrder(), SKATCT_GRAND);
  Display().CloseContractDialog();

  s.SetRamschStage(RAMSCH_GS_NONE);
  s.SetSortOrder(SKATCT_NONE);
  for (const bool lowered : {false, true}) {
    s.current.skatLoweredMatadors = lowered ? 1 : 0;
    Display().OpenContractDialog();
    EXPECT_EQ(Display().GetContractDialog()->GetResign()->IsEnabled(), lowered);
    Display().CloseContractDialog();
  }
}

// The plaques' tags: dealer, forehand and third seat in the auction; in the
// play the declarer's announcement and the doubling reached.
TEST_F(SkatTableTest, PlaqueTagsFollowTheAuctionAndThePlay) {
  SkatSettings settings;
  settings.kontraAllowed = 1;
  ASSERT_TRUE(AtAuction(5, settings));
  SkatState& s = State();
  s.SetDealer(2);
  s.SetGameStage(SKAT_GS_AUCTION_MR);
  Display().UpdatePlaques();
  const int auctionTags[] = {SKAT_TAG_FOREHAND, SKAT_TAG_THIRD, SKAT_TAG_DEALER};
  for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat) {
    for (int tag : auctionTags) EXPECT_EQ(PlaqueOf(seat)->HasTag(tag), tag == auctionTags[seat]) << seat << " " << tag;
    EXPECT_FALSE(PlaqueOf(seat)->HasTag(CardRoom::TURN_MARKER_VIEW)) << "no turn marker in the auction: " << seat;
  }
  // And they read so: F forehand, M middlehand, R the dealer, who at three
  // seats is rear hand.
  std::ifstream recipes(std::string(PELLOR_FIXTURES) + "/../../data/card-games/images/skat.txt");
  const std::string pictures((std::istreambuf_iterator<char>(recipes)), std::istreambuf_iterator<char>());
  const std::pair<int, const char*> letters[] = {
      {SKAT_TAG_FOREHAND, "F"}, {SKAT_TAG_THIRD, "M"}, {SKAT_TAG_DEALER, "R"}};
  for (const auto& [tag, letter] : letters)
    EXPECT_NE(pictures.find(std::to_string(tag) + " badge size=20x20 letters=" + letter + "\n"), std::string::npos)
        << tag;

  struct Case {
    int announcements, kontra;
    int32_t announcementTag, kontraTag;
  };
  const Case cases[] = {
      {SKATA_NONE, 1, 0, 0},
      {SKATA_SCHNEIDER, 2, SKAT_TAG_SCHNEIDER, SKAT_TAG_KONTRA},
      {SKATA_SCHWARZ, 4, SKAT_TAG_SCHWARZ, SKAT_TAG_KONTRA + 1},
      {SKATA_OPEN, 8, SKAT_TAG_OPEN, SKAT_TAG_KONTRA + 2},
  };
  s.SetContract(SKATCT_GRAND);
  s.SetDeclarer(1);
  s.SetGameStage(SKAT_GS_PLAYING);
  for (const Case& c : cases) {
    s.SetAnnouncements(c.announcements);
    s.current.kontraMultiplier = c.kontra;
    Display().UpdatePlaques();
    for (int32_t tag : {SKAT_TAG_SCHNEIDER, SKAT_TAG_SCHWARZ, SKAT_TAG_OPEN, SKAT_TAG_KONTRA, SKAT_TAG_KONTRA + 1,
                        SKAT_TAG_KONTRA + 2, SKAT_TAG_DEALER}) {
      EXPECT_EQ(PlaqueOf(1)->HasTag(tag), tag == c.announcementTag || tag == c.kontraTag) << c.announcements << " " << tag;
      EXPECT_FALSE(PlaqueOf(0)->HasTag(tag)) << "a defender's plaque " << tag;
    }
    // In the play the turn marker tells who dealt.
    for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat)
      EXPECT_EQ(PlaqueOf(seat)->HasTag(CardRoom::TURN_MARKER_VIEW), seat == 2) << seat;
  }
}

// The score panel: seats in order before the play; from the play the
// declarer first, and with the points taken the defenders' pile between
// their two rows.
TEST_F(SkatTableTest, ScorePanelRowsBeforeAndFromThePlay) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) s.SetScore(p, 100 + p);
  SkatScoreDisplay* panel = Display().GetScorePanel();
  panel->Update();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(std::string(panel->GetScore(row)->GetText()), std::to_string(100 + row));
  EXPECT_FALSE(panel->GetPointsHeader()->IsShown());

  s.SetContract(SKATCT_HEARTS);
  s.SetDeclarer(2);
  s.SetGameStage(SKAT_GS_PLAYING);
  panel->Update();
  const int order[] = {2, s.GetNextPlayer(2), s.GetNextPlayer(s.GetNextPlayer(2))};
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(std::string(panel->GetScore(row)->GetText()), std::to_string(100 + order[row])) << row;
  EXPECT_TRUE(panel->GetPointsHeader()->IsShown());
  EXPECT_TRUE(panel->GetPoints(0)->IsShown());
  EXPECT_TRUE(panel->GetPoints(1)->IsShown());
  EXPECT_FALSE(panel->GetPoints(2)->IsShown());
  EXPECT_EQ(panel->GetPoints(1)->GetY(), (panel->GetScore(1)->GetY() + panel->GetScore(2)->GetY()) / 2);
  // "Score:" ends before "Pts:" begins, each over its own column.
  kivText* score = panel->GetScoreHeader();
  kivText* pts = panel->GetPointsHeader();
  const int ptsLeft = pts->GetX() + pts->GetWidth() - pts->GetTextWidth();
  EXPECT_LT(score->GetX() + score->GetWidth(), ptsLeft);
  EXPECT_GE(score->GetX() + score->GetWidth() - score->GetTextWidth(), score->GetX());
}

// The key's lines read as they are drawn: each entry's text followed by the
// letter of the suit picture drawn right after it, on the trump line or the
// cards line.
std::string KeyLine(SkatKeyDisplay& key, int y) {
  static const char kLetters[] = "CSHD";
  std::string line;
  int right = 0;
  for (int i = 0; i < key.GetEntriesUsed(); ++i) {
    kivText* entry = key.GetEntry(i);
    if (!entry->IsShown() || entry->GetY() != y) continue;
    EXPECT_GE(entry->GetX(), right) << "entry " << i << " overlaps the one before";
    if (!line.empty()) line += " ";
    line += entry->GetText();
    right = entry->GetX() + entry->GetTextWidth();
    for (int k = 0; k < key.GetSymbolsUsed(); ++k) {
      kivView* symbol = key.GetSymbol(k);
      if (symbol->IsShown() && symbol->GetY() == y && symbol->GetX() == right + 1) {
        const int suit = symbol->GetView() - SKAT_SUIT_VIEW - SKATCT_CLUBS;
        line += suit >= 0 && suit < 4 ? kLetters[suit] : '?';
        right = symbol->GetX() + symbol->GetWidth();
      }
    }
  }
  return line;
}

// The key's trump line: none in null; the four jacks alone in grand and
// Ramsch, each with its suit's picture; in a suit game the jacks then the
// suit's cards, each with the suit's picture, and with no sort order chosen
// the same ranks without one. The cards line: the plain order, no pictures
// (null's has the jack in its place). Nothing runs into the card values.
TEST_F(SkatTableTest, KeyPanelTrumpLineFollowsTheSortOrder) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  SkatKeyDisplay* key = Display().GetKeyPanel();
  const int trumpY = key->GetTrumpTitle()->GetY(), cardsY = key->GetCardsTitle()->GetY();
  auto show = [&](int order) {
    s.SetSortOrder(order);
    key->Show();
    for (int i = 0; i < key->GetEntriesUsed(); ++i)
      EXPECT_LE(key->GetEntry(i)->GetX() + key->GetEntry(i)->GetTextWidth(), key->GetCardValuesTitle()->GetX())
          << order << " " << i;
  };
  const std::string jacks = "JC -JS -JH -JD", plain = "A -10 -K -Q -9 -8 -7";
  show(SKATCT_NULL);
  EXPECT_EQ(KeyLine(*key, trumpY), GetString("SID_SKAT_NONE"));
  EXPECT_EQ(KeyLine(*key, cardsY), "A -K -Q -J -10 -9 -8 -7");
  EXPECT_EQ(key->GetSymbolsUsed(), 0);
  struct Case {
    int order;
    std::string trumps;
  } const cases[] = {
      {SKATCT_GRAND, jacks},
      {SKATCT_RAMSCH, jacks},
      {SKATCT_NONE, jacks + " -A -10 -K -Q -9 -8 -7"},
      {SKATCT_HEARTS, jacks + " -AH -10H -KH -QH -9H -8H -7H"},
      {SKATCT_CLUBS, jacks + " -AC -10C -KC -QC -9C -8C -7C"},
  };
  for (const Case& c : cases) {
    show(c.order);
    EXPECT_EQ(KeyLine(*key, trumpY), c.trumps) << c.order;
    EXPECT_EQ(KeyLine(*key, cardsY), plain) << c.order;
  }
  EXPECT_TRUE(key->IsShown());
}

// The card values in three columns, and the contract's value: the formula
// with each suit's picture before its base value, or null's four values.
TEST_F(SkatTableTest, KeyPanelValuesShowTheSuitsPictures) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  SkatKeyDisplay* key = Display().GetKeyPanel();
  s.SetSortOrder(SKATCT_SPADES);
  key->Show();
  EXPECT_TRUE(key->GetCardValuesTitle()->IsShown());
  const int columnXs[] = {713, 731, 760};
  for (int i = 0; i < SkatKeyDisplay::COLUMNS; ++i) {
    kivText* column = key->GetColumn(i);
    EXPECT_TRUE(column->IsShown()) << i;
    EXPECT_EQ(column->GetX(), columnXs[i]);
    EXPECT_EQ(std::string(column->GetText()),
              GetString(("SID_SKAT_CARD_VALUES_COLUMN" + std::to_string(i + 1)).c_str()));
    EXPECT_LE(column->GetX() + column->GetWrappedWidth(), i + 1 < SkatKeyDisplay::COLUMNS ? columnXs[i + 1] : 800);
  }
  EXPECT_TRUE(key->GetFormulaLine(0)->IsShown());
  EXPECT_TRUE(key->GetFormulaLine(1)->IsShown());
  // Base: then diamonds, hearts, spades and clubs, each picture before its
  // value, and the grand's after the clubs'.
  std::vector<int32_t> pictures;
  int right = 0;
  for (int i = 0; i < SkatKeyDisplay::VALUE_ITEMS; ++i) {
    kivView* symbol = key->GetValueSymbol(i);
    if (symbol->IsShown()) pictures.push_back(symbol->GetView());
    kivText* text = key->GetValueText(i);
    if (!text->IsShown()) continue;
    EXPECT_GE(text->GetX(), right) << i;
    right = text->GetX() + text->GetTextWidth();
  }
  EXPECT_EQ(pictures, (std::vector<int32_t>{3100063, 3100062, 3100061, 3100060}));
  EXPECT_NE(std::string(key->GetValueText(5)->GetText()).find(std::to_string(s.GetBaseValue(SKATCT_GRAND))),
            std::string::npos);
  EXPECT_LE(right, 703) << "the value line ends before the card values";

  s.SetSortOrder(SKATCT_NULL);
  key->Show();
  EXPECT_FALSE(key->GetFormulaLine(0)->IsShown());
  EXPECT_FALSE(key->GetValueSymbol(0)->IsShown());
  for (int i = 0; i < 4; ++i) {
    kivText* label = key->GetValueText(2 * i);
    kivText* value = key->GetValueText(2 * i + 1);
    EXPECT_TRUE(label->IsShown() && value->IsShown()) << i;
    EXPECT_EQ(std::string(value->GetText()), std::to_string(SkatState::GetNullValue(i & 1, i >= 2))) << i;
    EXPECT_GT(value->GetX(), label->GetX() + label->GetTextWidth()) << i;
    if (i % 2 == 0) {
      EXPECT_LT(value->GetX() + value->GetTextWidth(), key->GetValueText(2 * i + 2)->GetX()) << "cells overlap " << i;
    }
  }
}

// With the keys off a Ramsch round still shows its label.
TEST_F(SkatTableTest, RamschWithKeysOffShowsOnlyItsLabel) {
  SkatSettings settings;
  settings.showKeys = 0;
  ASSERT_TRUE(AtAuction(5, settings));
  State().SetContract(SKATCT_RAMSCH);
  Display().Refresh(false);
  EXPECT_FALSE(Display().GetKeyPanel()->IsShown());
  EXPECT_TRUE(Display().GetKeyPanel()->GetRamschLabel()->IsShown());
  EXPECT_EQ(Display().GetKeyPanel()->GetEntriesUsed(), 0);
  EXPECT_FALSE(Display().GetKeyPanel()->GetEntry(0)->IsShown());
}


class SkatTableInputTest : public SkatTableTest {
 protected:
  // A clubs game of seat 1's from a known deal, dealer 0 (so seat 1 leads):
  // the person holds the jack and seven of clubs and plain cards of the
  // other three suits.
  void DealClubs() {
    SkatState& s = State();
    const char* hands[] = {"JC 7C AS 10S KS AH 10H KH AD 10D", "JS JH QC KC 7S 8S 9S 7H 8H 9H",
                           "JD AC 10C 9C 8C QS QH 7D 8D 9D"};
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      cardtest::Fill(s.current.players[p].hand, SKAT_HAND_SLOTS, hands[p]);
      ClearCards(s.current.players[p].played, SKAT_HAND_SIZE);
    }
    s.SetSkat(cardtest::Card("QD"), cardtest::Card("KD"));
    s.SetDealer(0);
    s.SetContract(SKATCT_CLUBS);
    s.SetDeclarer(1);
    s.SetGameStage(SKAT_GS_PLAYING);
    s.SetTrickNumber(1);
    s.SetLastEvent(SKAT_LE_NONE, 0, false, false);
  }
  // That clubs game played to its end, seat k % 3 taking trick k.
  void PlayOutClubs() {
    SkatState& s = State();
    DealClubs();
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      SkatPlayerRecord& seat = s.current.players[p];
      for (int k = 0; k < SKAT_HAND_SIZE; ++k) seat.played[k] = seat.hand[k];
      ClearCards(seat.hand, SKAT_HAND_SLOTS);
    }
    for (int k = 1; k <= SKAT_HAND_SIZE; ++k) s.SetTrickWinner(k % SKAT_NUM_PLAYERS, k);
    s.SetTrickNumber(SKAT_HAND_SIZE + 1);
    s.SetGameStage(SKAT_GS_SCORING);
  }
  SkatCardDisplay* ViewOf(const char* card) {
    for (SkatCardDisplay* view : HandViews())
      if (view->GetCard() == cardtest::Card(card)) return view;
    return nullptr;
  }
};

// A card the rules refuse says why, both reasons in one clubs game: a plain
// card on a led jack must be a trump, a spade on a led heart must follow;
// the card stays in the hand. While an animation runs a legal card does
// nothing either.
TEST_F(SkatTableInputTest, IllegalCardsSayWhyAndNoCardPlaysDuringAnAnimation) {
  ASSERT_TRUE(AtAuction(3));
  SkatState& s = State();
  struct Case {
    const char* lead;
    const char* follow;
    const char* sid;
    const char* legal;
  };
  const Case cases[] = {{"JS", "JD", "SID_SKAT_MUSTPLAYTRUMP", "7C"}, {"7H", "QH", "SID_SKAT_MUSTFOLLOWSUIT", "KH"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sid);
    DealClubs();
    ASSERT_TRUE(s.PlayCard(1, cardtest::Card(c.lead)));
    ASSERT_TRUE(s.PlayCard(2, cardtest::Card(c.follow)));
    s.SetCurrentPlayer(0);
    Display().Refresh(false);
    SkatCardDisplay* spade = ViewOf("AS");
    ASSERT_NE(spade, nullptr);
    const size_t before = Messages();
    spade->OnClick();
    EXPECT_EQ(Messages(), before + 1);
    EXPECT_EQ(LastMessage(), GetString(c.sid));
    EXPECT_TRUE(s.IsCardCodeInHand(0, cardtest::Card("AS"), false));
    EXPECT_EQ(s.GetCardPlayed(0, 0), EMPTY_CARD);

    SkatCardDisplay* legal = ViewOf(c.legal);
    ASSERT_NE(legal, nullptr);
    m_poRoom->GetGame()->SetBusy(true);
    EXPECT_FALSE(legal->CanPlay());
    legal->OnClick();
    m_poRoom->GetGame()->SetBusy(false);
    EXPECT_EQ(Messages(), before + 1);
    EXPECT_EQ(s.GetCardPlayed(0, 0), EMPTY_CARD);
    EXPECT_TRUE(legal->CanPlay());
  }
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

// All three pass with Ramsch on: until the Ramsch banner has run, the
// person's lead is held back.
TEST_F(SkatTableInputTest, NoCardPlaysWhileTheRamschBannerIsDue) {
  SkatSettings settings;
  settings.ramschVersion = SKATR_RAMSCH;
  ASSERT_TRUE(AtAuction(5, settings));
  SkatState& s = State();
  s.SetDealer(2);  // the person is forehand
  s.SetGameStage(SKAT_GS_AUCTION_FM);
  s.current.bid = 0;
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) s.SetPassed(false, p);
  s.SetCurrentPlayer(1);
  for (int i = 0; i < 3; ++i) {
    s.SetPassed(true, s.GetCurrentPlayer());
    m_poRoom->GetGame()->ProcessBid();
  }
  ASSERT_TRUE(m_poRoom->IsRamschEffectPending());
  ASSERT_EQ(s.GetGameStage(), SKAT_GS_PLAYING);
  ASSERT_EQ(s.GetCurrentPlayer(), 0);
  s.SetLastEvent(SKAT_LE_NONE, 0, false, false);  // the pass line said
  Display().Refresh(false);
  const std::vector<SkatCardDisplay*> views = HandViews();
  ASSERT_FALSE(views.empty());
  EXPECT_FALSE(views[0]->CanPlay());
  views[0]->OnClick();
  EXPECT_EQ(s.GetCardPlayed(0, 0), EMPTY_CARD);
  EXPECT_TRUE(s.IsCardCodeInHand(0, views[0]->GetCard(), false));
}

// With the sort option off the sorted hand is laid out from its last slot,
// the mirror of the fan with the option on.
TEST_F(SkatTableInputTest, SortOptionOffWalksTheSlotsBackwards) {
  ASSERT_TRUE(AtAuction(8));
  auto fan = [&](int ascending) {
    State().Hooks().GetSettings().sortAscending = static_cast<uint8_t>(ascending);
    Display().Refresh(false);
    std::vector<std::pair<int, CardCode>> at;
    for (SkatCardDisplay* view : HandViews()) at.emplace_back(view->GetX(), view->GetCard());
    std::sort(at.begin(), at.end());
    std::vector<CardCode> cards;
    for (const auto& [x, card] : at) cards.push_back(card);
    return cards;
  };
  const std::vector<CardCode> on = fan(1);
  std::vector<CardCode> off = fan(0);
  ASSERT_EQ(on.size(), 10u);
  std::reverse(off.begin(), off.end());
  EXPECT_EQ(off, on);
  State().Hooks().GetSettings().sortAscending = 0;
}

// The two lines under each name by stage: the bid said to the seat it is
// said to, a pass, the declarer's bid with the others as defenders at the
// skat; in the play the declarer's bid with the contract's icon and "Hand".
TEST_F(SkatTableInputTest, BidAndHandTextsByStage) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  const std::string pass = GetString("SID_GENERIC_PASS"), defenders = GetString("SID_SKAT_DEFENDERS"),
                    defender = GetString("SID_SKAT_DEFENDER"), hand = GetString("SID_SKAT_SPACEHAND"),
                    pushed = GetString("SID_SKAT_PASS_SCHIEBERAMSCH_SKAT");
  auto bid = [](const char* n) { return FillTextFields(GetString("SID_SKAT_BID_FORMAT"), {n}); };
  struct Case {
    int stage, ramsch, contract, bid, current, passed, declarer;
    std::string bidTexts[SKAT_NUM_PLAYERS];
    std::string handText;
    int32_t icon;  // the declarer's contract icon, 0 for none
  };
  // Dealer 2: forehand 0, middlehand 1; passed is a mask of seats.
  const Case cases[] = {
      {SKAT_GS_AUCTION_FM, 0, SKATCT_NONE, 20, 1, 0, -1, {bid("20"), "", ""}, "", 0},
      {SKAT_GS_AUCTION_MR, 0, SKATCT_NONE, 22, 2, 2, -1, {bid("22"), pass, ""}, "", 0},
      {SKAT_GS_PICKUP_SKAT, 0, SKATCT_NONE, 23, 0, 6, 0, {bid("23"), defenders, defenders}, "", 0},
      {SKAT_GS_PLAYING, 0, SKATCT_CLUBS, 24, 0, 6, 0, {"24 ", defender, defender}, hand, SKAT_SUIT_VIEW + SKATCT_CLUBS},
      {SKAT_GS_PLAYING, 0, SKATCT_NULL, 23, 0, 6, 0, {"23 ", defender, defender}, hand, SKAT_CONTRACT_ICON + SKATCT_NULL},
      {SKAT_GS_PLAYING, 0, SKATCT_GRAND, 48, 0, 6, 0, {"48 ", defender, defender}, hand,
       SKAT_CONTRACT_ICON + SKATCT_GRAND},
      // The Ramsch Grand question: who said no; the play: nothing.
      {SKAT_GS_RAMSCH_GRAND_BID, RAMSCH_GS_GRAND_BID, SKATCT_RAMSCH, 0, 1, 1, -1, {pass, "", ""}, "", 0},
      {SKAT_GS_PLAYING, RAMSCH_GS_PLAYING, SKATCT_RAMSCH, 0, 0, 0, -1, {"", "", ""}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage * 10 + c.contract);
    s.SetDealer(2);
    s.current.ramschStage = c.ramsch;
    s.SetGameStage(c.stage);
    s.current.bid = c.bid;
    s.SetCurrentPlayer(c.current);
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) s.SetPassed((c.passed >> p & 1) != 0, p);
    s.SetDeclarer(c.declarer >= 0 ? c.declarer : 0);
    s.SetContract(c.contract);
    s.SetHandGame(c.stage == SKAT_GS_PLAYING);
    Display().Refresh(false);
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      SkatPlayerDisplay* seat = Display().GetPlayer(p);
      kivText* text = seat->GetBidText();
      EXPECT_EQ(std::string(text->GetText()), c.bidTexts[p]) << p;
      EXPECT_EQ(std::string(seat->GetHandText()->GetText()), p == 0 ? c.handText : "") << p;
      if (c.bidTexts[p].empty()) continue;
      // Drawn on the plaque's second line, over the plaque and its texts.
      Plaque* plaque = PlaqueOf(p);
      kivText* line = plaque->GetScoreText();
      EXPECT_TRUE(text->IsShown()) << p;
      EXPECT_GT(text->GetPriority(), line->GetPriority()) << p;
      EXPECT_EQ(text->GetY(), line->GetY()) << p;
      EXPECT_GE(text->GetX(), plaque->GetX()) << p;
      EXPECT_LE(text->GetX() + text->GetTextWidth(), plaque->GetX() + plaque->GetWidth()) << p;
    }
    kivView* icon = Display().GetPlayer(0)->GetContractIcon();
    EXPECT_EQ(icon->IsShown(), c.icon != 0);
    if (c.icon != 0) {
      EXPECT_EQ(icon->GetView(), c.icon);
      EXPECT_GT(icon->GetPriority(), PlaqueOf(0)->GetPriority() + 5) << "above the plaque's tags";
      EXPECT_EQ(icon->GetX(), Display().GetPlayer(0)->GetBidText()->GetX() +
                                  Display().GetPlayer(0)->GetBidText()->GetTextWidth());
      EXPECT_EQ(Display().GetPlayer(0)->GetHandText()->GetX(), icon->GetX() + icon->GetWidth());
    }
  }
  s.current.ramschStage = RAMSCH_GS_NONE;
}

// The Schenken button stands beside a suit, grand or null game the person
// defends, never in a Ramsch round nor in the Grand played to avoid one,
// where a press gives nothing up.
TEST_F(SkatTableInputTest, SchenkenIsNotOfferedInARamschGrand) {
  SkatSettings settings;
  settings.schenkenAllowed = 1;
  ASSERT_TRUE(AtAuction(5, settings));
  SkatState& s = State();
  DealClubs();
  s.SetContract(SKATCT_GRAND);
  s.SetCurrentPlayer(0);
  for (const int ramsch : {RAMSCH_GS_NONE, RAMSCH_GS_PLAYING}) {
    s.current.ramschStage = ramsch;
    Display().Refresh(false);
    EXPECT_EQ(Display().GetButton(SKAT_BUTTON_SCHENKEN)->IsShown(), ramsch == RAMSCH_GS_NONE) << ramsch;
  }
  m_poRoom->ButtonClicked(SKAT_BUTTON_SCHENKEN);
  EXPECT_EQ(s.GetConceder(), -1);
  EXPECT_EQ(s.GetGameStage(), SKAT_GS_PLAYING);
  s.current.ramschStage = RAMSCH_GS_NONE;
}

// Last Trick and End Replay stand clear of the menu bar along the window's
// foot and of each other.
TEST_F(SkatTableInputTest, TableButtonsStandClearOfTheMenuBar) {
  ASSERT_TRUE(AtAuction(5));
  const int barTop = m_poShell->GetMenuBarPosition().y;
  kivFeature* review = Display().GetButton(SKAT_BUTTON_REVIEW);
  kivFeature* replay = Display().GetButton(SKAT_BUTTON_REPLAY);
  EXPECT_LE(review->GetY() + review->GetHeight(), barTop);
  EXPECT_LE(replay->GetY() + replay->GetHeight(), review->GetY());
}

// A result line wider than the score box wraps and pushes the next lines
// down instead of being cut off at the box's edge.
TEST_F(SkatTableInputTest, ScoreBoxWrapsALongResultLine) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  char* name = m_poShell->GetUser()->GetSettings().m_szName;
  std::snprintf(name, sizeof m_poShell->GetUser()->GetSettings().m_szName, "%s", "Bartholomew Fitzgerald-Worthington");
  DealClubs();
  // The defenders take every trick: the declarer loses Schwarz.
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
    SkatPlayerRecord& seat = s.current.players[p];
    for (int k = 0; k < SKAT_HAND_SIZE; ++k) seat.played[k] = seat.hand[k];
    ClearCards(seat.hand, SKAT_HAND_SLOTS);
  }
  for (int k = 1; k <= SKAT_HAND_SIZE; ++k) s.SetTrickWinner(0, k);
  s.SetTrickNumber(SKAT_HAND_SIZE + 1);
  s.SetGameStage(SKAT_GS_SCORING);
  SkatScoreDialog* box = Display().GetScoreDialog();
  box->Open();
  int wrapped = 0;
  kivText* above = nullptr;
  for (int i = 0; i < SkatScoreDialog::LINES; ++i) {
    kivText* line = box->GetLine(i);
    if (!line->IsShown()) continue;
    EXPECT_GE(line->GetHeight(), line->GetWrappedHeight()) << i;
    if (above) {
      EXPECT_GE(line->GetY(), above->GetY() + above->GetHeight()) << i;
    }
    // A line of one sentence that the box's width breaks.
    wrapped += line->GetWrappedHeight() > SkatScoreDialog::LINE_HEIGHT &&
               std::string(line->GetText()).find('\n') == std::string::npos;
    above = line;
  }
  EXPECT_GT(wrapped, 0) << "no line was long enough to wrap";
  box->Hide();
}

// A hand played to its end: the score box's Review Tricks opens the whole
// hand at trick 1, Next steps to trick 10 and no further, each trick showing
// the three seats' cards with their card points on a plate (North's place
// stays empty), who led it, who took it and its card points, and Replay
// offered. During play the review shows the last complete trick.
TEST_F(SkatTableInputTest, ReviewTricksStepsThroughAPlayedHand) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  PlayOutClubs();
  SkatScoreDialog* box = Display().GetScoreDialog();
  box->Open();
  ASSERT_TRUE(box->GetReviewButton()->IsShown());
  box->ButtonClicked(SKAT_ID_SCORE_REVIEW);
  SkatReviewTricksDialog* review = Display().GetReview();
  ASSERT_TRUE(review->IsShown());
  EXPECT_FALSE(review->IsLastTrickOnly());
  auto name = [&](int seat) { return std::string(m_poShell->GetPlayerName(seat)); };
  std::vector<int> shown;
  for (int step = 0; step < SKAT_HAND_SIZE + 1; ++step) {
    const int t = review->GetShownTrick();
    shown.push_back(t);
    int points = 0;
    for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat) {
      SkatReviewTricksPlayer* player = review->GetPlayer(seat);
      CardDisplay* card = player->GetTrickCard();
      EXPECT_TRUE(card->IsShown()) << t << " " << seat;
      EXPECT_EQ(card->GetCard(), s.current.players[seat].played[t - 1]) << t << " " << seat;
      const int value = SkatState::GetCardPoints(GetRank(card->GetCard()));
      points += value;
      EXPECT_TRUE(player->GetPointsPlate()->IsShown()) << t << " " << seat;
      EXPECT_EQ(std::string(player->GetPointsText()->GetText()),
                FillTextFields(GetString("SID_SKAT_PTS_FORMAT"), {std::to_string(value).c_str()}));
    }
    EXPECT_FALSE(review->GetPlayer(3)->GetTrickCard()->IsShown()) << t;
    EXPECT_FALSE(review->GetPlayer(3)->GetPointsPlate()->IsShown()) << t;
    const int leader = t == 1 ? s.GetForehand() : (t - 1) % SKAT_NUM_PLAYERS;
    const std::string history = review->GetHistoryText()->GetText();
    EXPECT_EQ(history, FillTextFields(GetString("SID_SKAT_LEADER_FORMAT"), {name(leader).c_str()}) + "\n" +
                           FillTextFields(GetString("SID_SKAT_WINNER_FORMAT"), {name(t % 3).c_str()}) + "\n" +
                           FillTextFields(GetString("SID_SKAT_TRICKVALUE_FORMAT"), {std::to_string(points).c_str()}))
        << t;
    EXPECT_TRUE(review->GetReplayButton()->IsShown()) << t;
    review->ButtonClicked(CardReviewDialog::ID_NEXT);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
  review->ButtonClicked(CardReviewDialog::ID_DONE);
  EXPECT_FALSE(review->IsShown());
  box->Hide();

  s.SetGameStage(SKAT_GS_PLAYING);
  s.SetTrickNumber(4);
  Display().OpenTrickReview(true, false);
  EXPECT_TRUE(review->IsLastTrickOnly());
  EXPECT_EQ(review->GetShownTrick(), 3);
  EXPECT_EQ(review->GetPlayer(0)->GetTrickCard()->GetCard(), s.current.players[0].played[2]);
  // The three cards lie over each other there: each plate stands under its
  // seat's name, on none of the cards.
  for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat) {
    kivView* plate = review->GetPlayer(seat)->GetPointsPlate();
    ASSERT_TRUE(plate->IsShown()) << seat;
    EXPECT_EQ(plate->GetY(), review->GetPlayer(seat)->GetNamePlate()->GetY() +
                                 review->GetPlayer(seat)->GetNamePlate()->GetHeight() + 2) << seat;
    for (int other = 0; other < SKAT_NUM_PLAYERS; ++other) {
      CardDisplay* card = review->GetPlayer(other)->GetTrickCard();
      const bool apart = plate->GetX() + plate->GetWidth() <= card->GetX() ||
                         card->GetX() + card->GetWidth() <= plate->GetX() ||
                         plate->GetY() + plate->GetHeight() <= card->GetY() ||
                         card->GetY() + card->GetHeight() <= plate->GetY();
      EXPECT_TRUE(apart) << "seat " << seat << "'s plate on seat " << other << "'s card";
    }
  }
  review->ButtonClicked(CardReviewDialog::ID_DONE);
}

// The trick a defender said Kontra in, and the one the declarer said Re
// in, say so below the trick's value; the tricks before and after do not.
TEST_F(SkatTableInputTest, ReviewTricksNameKontraAndRe) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  PlayOutClubs();
  s.SetKontraTrick(2, 1);
  s.SetKontraTrick(1, 2);
  SkatReviewTricksDialog* review = Display().GetReview();
  Display().OpenTrickReview(false, false);
  const std::string kontra =
      FillTextFields(GetString("SID_SKAT_KONTRASAID_FORMAT"), {m_poShell->GetPlayerName(2)});
  const std::string re = FillTextFields(GetString("SID_SKAT_RESAID_FORMAT"), {m_poShell->GetPlayerName(1)});
  struct Case {
    int trick;
    bool kontra, re;
  } const cases[] = {{1, true, false}, {2, false, true}, {3, false, false}};
  for (const Case& c : cases) {
    review->JumpToTrick(c.trick);
    const std::string history = review->GetHistoryText()->GetText();
    EXPECT_EQ(history.find("\n" + kontra) != std::string::npos, c.kontra) << c.trick << ": " << history;
    EXPECT_EQ(history.find("\n" + re) != std::string::npos, c.re) << c.trick << ": " << history;
  }
  review->ButtonClicked(CardReviewDialog::ID_DONE);
}

// A hand given up before its end is reviewed too: the score box offers
// Review Tricks; the heading says the hand was conceded, no trick is shown
// or stepped to, and each hand shows its ten cards. Replay is offered when
// a defender gave up during the play, not for a hand the declarer resigned
// before its first card.
TEST_F(SkatTableInputTest, AConcededHandIsReviewedAsItStood) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  SkatSettings::SetSchenkenAllowed(s.Hooks(), true);
  SkatScoreDialog* box = Display().GetScoreDialog();
  SkatReviewTricksDialog* review = Display().GetReview();
  for (const bool resigned : {false, true}) {
    PlayOutClubs();
    // Given up after three tricks by a defender, or before the first card
    // by the declarer: the rest still in the hands.
    const int played = resigned ? 0 : 3;
    for (SkatPlayerRecord& seat : s.current.players)
      for (int k = played; k < SKAT_HAND_SIZE; ++k) {
        seat.hand[k - played] = seat.played[k];
        seat.played[k] = EMPTY_CARD;
      }
    s.SetTrickNumber(played + 1);
    s.SetConceder(resigned ? 1 : 0);
    if (resigned) s.ChooseResignContract();
    s.SetGameStage(SKAT_GS_SCORING);
    box->Open();
    ASSERT_TRUE(box->GetReviewButton()->IsShown()) << resigned;
    box->ButtonClicked(SKAT_ID_SCORE_REVIEW);
    ASSERT_TRUE(review->IsShown());
    EXPECT_EQ(std::string(review->GetTrickLabel()->GetText()), GetString("SID_SKAT_HAND_CONCEDED"));
    EXPECT_FALSE(review->GetPreviousButton()->IsEnabled());
    EXPECT_FALSE(review->GetNextButton()->IsEnabled());
    EXPECT_FALSE(review->GetLeaderMarker()->IsShown());
    EXPECT_FALSE(review->GetWinnerMarker()->IsShown());
    EXPECT_STREQ(review->GetHistoryText()->GetText(), "");
    for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat) {
      EXPECT_FALSE(review->GetPlayer(seat)->GetTrickCard()->IsShown()) << seat;
      EXPECT_FALSE(review->GetPlayer(seat)->GetPointsPlate()->IsShown()) << seat;
      int cards = 0;
      for (int i = 0; i < SKAT_HAND_SIZE; ++i) cards += review->GetPlayer(seat)->GetHandCard(i)->IsShown() ? 1 : 0;
      EXPECT_EQ(cards, SKAT_HAND_SIZE) << seat;
    }
    review->ButtonClicked(CardReviewDialog::ID_NEXT);
    EXPECT_EQ(review->GetShownTrick(), 1);
    // Nor does a card played before the concession lead to its trick.
    if (!resigned) {
      CardReviewCardDisplay* second = review->GetPlayer(0)->FindHandCard(s.current.players[0].played[1]);
      ASSERT_NE(second, nullptr);
      review->HandCardClicked(second);
      EXPECT_EQ(review->GetShownTrick(), 1);
    }
    EXPECT_EQ(review->GetReplayButton()->IsShown(), !resigned);
    review->ButtonClicked(CardReviewDialog::ID_DONE);
    box->Hide();
    s.SetConceder(-1);
  }
  // A hand played to its end heads its trick again.
  PlayOutClubs();
  Display().OpenTrickReview(false, false);
  EXPECT_EQ(std::string(review->GetTrickLabel()->GetText()),
            FillTextFields(GetString("SID_CARD_TRICK_FORMAT"), {"1"}));
  review->ButtonClicked(CardReviewDialog::ID_DONE);
}

// Replay from trick 3 of the review: the hand at trick 3 in replay mode with
// the score box put away and the review closed; the table's End Replay
// brings back the real record byte for byte with its score box, and the
// review at trick 3. A Ramsch or a hand game offers no Replay.
TEST_F(SkatTableInputTest, ReplayFromATrickAndItsEndBringBackTheRealHand) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  PlayOutClubs();
  // The snapshot of trick 3: two tricks taken, the rest still in the hands.
  SkatHandState atThree = s.current;
  atThree.trickNumber = 3;
  atThree.gameStage = SKAT_GS_PLAYING;
  for (SkatPlayerRecord& seat : atThree.players)
    for (int k = 2; k < SKAT_HAND_SIZE; ++k) {
      seat.hand[k - 2] = seat.played[k];
      seat.played[k] = EMPTY_CARD;
    }
  s.SetSnapshot(3, atThree);
  const std::string real = m_poRoom->GetGame()->SaveState();
  ASSERT_TRUE(m_poRoom->OpenDialog(SkatDialog::Score));
  SkatScoreDialog* box = Display().GetScoreDialog();
  box->ButtonClicked(SKAT_ID_SCORE_REVIEW);
  SkatReviewTricksDialog* review = Display().GetReview();
  review->ButtonClicked(CardReviewDialog::ID_NEXT);
  review->ButtonClicked(CardReviewDialog::ID_NEXT);
  ASSERT_EQ(review->GetShownTrick(), 3);
  review->ButtonClicked(CardReviewDialog::ID_REPLAY);
  EXPECT_TRUE(m_poRoom->IsShowingStandings());
  EXPECT_FALSE(review->IsShown());
  EXPECT_FALSE(box->IsShown());
  EXPECT_EQ(s.GetTrickNumber(), 3);
  EXPECT_EQ(s.GetGameStage(), SKAT_GS_PLAYING);
  EXPECT_TRUE(Display().GetButton(SKAT_BUTTON_REPLAY)->IsShown()) << "End Replay";
  Frames(120);
  m_poRoom->ButtonClicked(SKAT_BUTTON_REPLAY);
  EXPECT_FALSE(m_poRoom->IsShowingStandings());
  EXPECT_EQ(m_poRoom->GetGame()->SaveState(), real);
  EXPECT_TRUE(box->IsShown());
  EXPECT_EQ(m_poRoom->GetOpenDialog(), SkatDialog::Score);
  ASSERT_TRUE(review->IsShown());
  EXPECT_FALSE(review->IsLastTrickOnly());
  EXPECT_EQ(review->GetShownTrick(), 3);
  review->ButtonClicked(CardReviewDialog::ID_DONE);

  for (bool ramsch : {true, false}) {
    s.SetContract(ramsch ? SKATCT_RAMSCH : SKATCT_CLUBS);
    s.SetHandGame(!ramsch);
    Display().OpenTrickReview(false, false);
    EXPECT_FALSE(review->GetReplayButton()->IsShown()) << (ramsch ? "Ramsch" : "a hand game");
    review->ButtonClicked(CardReviewDialog::ID_DONE);
  }
  // A Schieberamsch, whose skat was kept or pushed on, may be played again.
  SkatSettings::SetRamschVersion(s.Hooks(), SKATR_SCHIEBERAMSCH);
  s.SetContract(SKATCT_RAMSCH);
  s.SetHandGame(false);
  Display().OpenTrickReview(false, false);
  EXPECT_TRUE(review->GetReplayButton()->IsShown()) << "Schieberamsch";
  review->ButtonClicked(CardReviewDialog::ID_DONE);
}

// A hand that ends before its tenth trick: a null the declarer loses at
// trick 3, an announced Schwarz the defenders break at trick 6. The
// whole hand's review steps to that trick and no further, and Replay from
// each trick it offers plays this hand again: the same deal, the tricks
// before it as they were played. Ending a replay asks first, at the
// table's button and by the menu alike: Cancel keeps the replay, OK brings
// the real hand back.
TEST_F(SkatTableInputTest, AHandEndedEarlyIsReviewedAndReplayedToItsLastTrick) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  SkatGame& game = *m_poRoom->GetGame();
  struct Case {
    const char* name;
    int contract, announcements;
    const char* hands[SKAT_NUM_PLAYERS];
    const char* skat;
    // Each trick's cards in playing order from its leader.
    std::vector<std::vector<const char*>> tricks;
  };
  const Case cases[] = {
      {"null lost at trick 3",
       SKATCT_NULL,
       SKATA_NONE,
       {"JC 10C AD AS KS QS JS 10S 9S 8S", "7C 8C KC AH KH QH JH 10H 9H 8H", "AC QC 9C 7D 8D 9D 10D JD QD KD"},
       "7S 7H",
       {{"7C", "AC", "JC"}, {"QC", "10C", "8C"}, {"9C", "AD", "KC"}}},
      {"Schwarz broken at trick 6",
       SKATCT_CLUBS,
       SKATA_SCHWARZ,
       {"7C AS 10S KS QS 9S 8S 7S QD 9D", "JC JS JH JD AC 10C KC 7H 8H 9H", "QC 9C 8C AH 10H KH QH AD 10D KD"},
       "7D 8D",
       {{"JC", "QC", "7C"}, {"JS", "9C", "7S"}, {"JH", "8C", "8S"}, {"JD", "QH", "9S"}, {"AC", "KH", "QS"},
        {"7H", "AH", "KS"}}},
  };
  SkatScoreDialog* box = Display().GetScoreDialog();
  SkatReviewTricksDialog* review = Display().GetReview();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dealt by seat 0: seat 1 leads the first trick and declares.
    s.SetGameStage(SKAT_GS_DEAL_CARDS);
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      cardtest::Fill(s.current.players[p].hand, SKAT_HAND_SLOTS, c.hands[p]);
      ClearCards(s.current.players[p].played, SKAT_HAND_SIZE);
    }
    for (int32_t& winner : s.current.trickWinner) winner = -1;
    s.RecordDealtHands();
    const std::vector<CardCode> skat = cardtest::Cards(c.skat);
    s.SetSkat(skat[0], skat[1]);
    s.SetOriginalSkat(skat[0], skat[1]);
    s.SetDealer(0);
    s.SetDeclarer(1);
    s.SetConceder(-1);
    s.SetContract(c.contract);
    s.SetHandGame(false);
    s.SetAnnouncements(c.announcements);
    s.SetSnapshot(0, s.current);
    s.SetTrickNumber(1);
    s.SetCurrentPlayer(1);
    s.SetGameStage(SKAT_GS_PLAYING);
    s.SetLastEvent(SKAT_LE_NONE, 0, false, false);
    // The tricks by the flow's own steps, the snapshots of each written as
    // the hand reaches it.
    for (const auto& trick : c.tricks) {
      for (const char* card : trick) {
        ASSERT_TRUE(s.PlayCard(s.GetCurrentPlayer(), cardtest::Card(card))) << card;
        game.OnCardPlayed();
      }
      game.TakeTrick();
      game.FinishScript({SkatScriptKind::TakeTrick});
    }
    const int last = static_cast<int>(c.tricks.size());
    ASSERT_TRUE(s.IsHandOver());
    ASSERT_EQ(s.GetGameStage(), SKAT_GS_SCORING);
    const SkatHandState real = s.current;
    const std::string saved = game.SaveState();

    ASSERT_TRUE(m_poRoom->OpenDialog(SkatDialog::Score));
    box->ButtonClicked(SKAT_ID_SCORE_REVIEW);
    ASSERT_TRUE(review->IsShown());
    for (int step = 0; step < SKAT_HAND_SIZE; ++step) review->ButtonClicked(CardReviewDialog::ID_NEXT);
    EXPECT_EQ(review->GetShownTrick(), last) << "Next stops at the last trick played";
    EXPECT_FALSE(review->GetNextButton()->IsEnabled());
    review->JumpToTrick(1);

    for (int t = 1; t <= last; ++t) {
      SCOPED_TRACE("replay from trick " + std::to_string(t));
      ASSERT_EQ(review->GetShownTrick(), t);
      ASSERT_TRUE(review->GetReplayButton()->IsShown());
      if (t == 1) host::Headless().QueueMessageBoxAnswer(host::IDR_NO);  // the auction not again
      review->ButtonClicked(CardReviewDialog::ID_REPLAY);
      ASSERT_TRUE(m_poRoom->IsShowingStandings());
      EXPECT_EQ(s.GetTrickNumber(), t);
      EXPECT_EQ(s.GetGameStage(), SKAT_GS_PLAYING);
      for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
        const SkatPlayerRecord& now = s.current.players[p];
        const SkatPlayerRecord& was = real.players[p];
        EXPECT_TRUE(std::equal(std::begin(now.dealtHand), std::end(now.dealtHand), std::begin(was.dealtHand))) << p;
        for (int k = 0; k < SKAT_HAND_SIZE; ++k)
          EXPECT_EQ(now.played[k], k < t - 1 ? was.played[k] : EMPTY_CARD) << p << " trick " << k + 1;
        std::vector<CardCode> held, dealt;
        for (CardCode card : now.hand)
          if (card != EMPTY_CARD) held.push_back(card);
        for (int k = 0; k < t - 1; ++k) held.push_back(now.played[k]);
        for (CardCode card : was.hand)
          if (card != EMPTY_CARD) dealt.push_back(card);
        for (CardCode card : was.played)
          if (card != EMPTY_CARD) dealt.push_back(card);
        std::sort(held.begin(), held.end());
        std::sort(dealt.begin(), dealt.end());
        EXPECT_EQ(held, dealt) << "seat " << p << " holds this hand's cards";
      }
      // Cancel keeps the replay; OK ends it, by the button and by the menu
      // in turn.
      const std::string replaying = game.SaveState();
      const size_t boxes = Messages();
      host::Headless().QueueMessageBoxAnswer(host::IDR_CANCEL);
      m_poRoom->ButtonClicked(SKAT_BUTTON_REPLAY);
      EXPECT_EQ(Messages(), boxes + 1);
      EXPECT_EQ(LastMessage(), GetString("SID_CARD_CONFIRMENDREPLAY"));
      EXPECT_TRUE(m_poRoom->IsShowingStandings());
      EXPECT_EQ(game.SaveState(), replaying);
      host::Headless().QueueMessageBoxAnswer(host::IDR_OK);
      if (t % 2)
        m_poRoom->ButtonClicked(SKAT_BUTTON_REPLAY);
      else
        m_poRoom->MenuCommand(100056, 0);
      EXPECT_EQ(Messages(), boxes + 2);
      EXPECT_FALSE(m_poRoom->IsShowingStandings());
      EXPECT_EQ(game.SaveState(), saved);
      ASSERT_TRUE(review->IsShown());
      EXPECT_EQ(review->GetShownTrick(), t);
      review->ButtonClicked(CardReviewDialog::ID_NEXT);
    }
    EXPECT_EQ(review->GetShownTrick(), last);
    review->ButtonClicked(CardReviewDialog::ID_DONE);
    box->Hide();
  }
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

// The score sheet's grid: the column titles, each seat's name, its score
// before the hand, the hand's and the total. Its title: the hand's score
// while the game goes on, the tie or the winner (marked on the grid) at the
// game's end, and in a replay the replay's results with its sign, End
// Replay and no Review Tricks.
TEST_F(SkatTableInputTest, ScoreSheetGridAndTitles) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  PlayOutClubs();
  int hand[SKAT_NUM_PLAYERS];
  s.ScoreHand(false, hand);
  ASSERT_NE(hand[1], 0) << "the declarer's hand scores";
  SkatScoreDialog* box = Display().GetScoreDialog();
  struct Case {
    int totals[SKAT_NUM_PLAYERS];
    bool over, replaying;
    int winner;  // -1: a tie; -2: no winner named
  };
  const Case cases[] = {
      {{10, 20, 30}, false, false, -2},
      {{50, 20, 50}, true, false, -1},
      {{10, 80, 30}, true, false, 1},
      {{10, 80, 30}, true, true, -2},
  };
  for (const Case& c : cases) {
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) s.SetScore(p, c.totals[p]);
    s.current.handNumber = c.over ? SkatSettings::GetNumHands(s.Hooks()) + 1 : 1;
    ASSERT_EQ(s.IsGameOver(), c.over);
    s.Hooks().SetReplaying(c.replaying);
    box->Open();
    const std::string title = box->GetTitle()->GetText();
    if (c.replaying) {
      EXPECT_EQ(title, GetString("SID_CARD_REPLAYHANDRESULTS"));
    } else if (!c.over) {
      EXPECT_EQ(title, GetString("SID_SKAT_HAND_SCORE"));
    } else if (c.winner < 0) {
      EXPECT_EQ(title, GetString("SID_SKAT_TIE"));
    } else {
      EXPECT_NE(title.find(m_poShell->GetPlayerName(c.winner)), std::string::npos) << title;
    }
    EXPECT_EQ(box->GetReplayBadge()->IsShown(), c.replaying) << title;
    EXPECT_EQ(box->GetReviewButton()->IsShown(), !c.replaying) << title;
    EXPECT_EQ(box->GetOkButton()->GetLabelText(),
              std::string(GetString(c.replaying ? "SID_CARD_ENDREPLAY" : "SID_GENERIC_OK")));
    ASSERT_EQ(box->GetWinnerMarker()->IsShown(), c.winner >= 0) << title;
    if (c.winner >= 0) {
      // Centred on the winner's total.
      kivText* cell = box->GetCell(c.winner + 1, 3);
      kivView* marker = box->GetWinnerMarker();
      EXPECT_EQ(2 * marker->GetX() + marker->GetWidth(), 2 * cell->GetX() + cell->GetWidth());
      EXPECT_EQ(2 * marker->GetY() + marker->GetHeight(), 2 * cell->GetY() + cell->GetHeight());
    }
    EXPECT_EQ(std::string(box->GetCell(0, 1)->GetText()), GetString("SID_SKAT_PREVIOUSSCORE_TITLE"));
    EXPECT_EQ(std::string(box->GetCell(0, 2)->GetText()), GetString("SID_SKAT_HANDSCORE_TITLE"));
    EXPECT_EQ(std::string(box->GetCell(0, 3)->GetText()), GetString("SID_SKAT_TOTALSCORE_TITLE"));
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) {
      EXPECT_EQ(std::string(box->GetCell(p + 1, 0)->GetText()), m_poShell->GetPlayerName(p));
      EXPECT_EQ(std::string(box->GetCell(p + 1, 1)->GetText()), std::to_string(c.totals[p] - hand[p])) << p;
      EXPECT_EQ(std::string(box->GetCell(p + 1, 2)->GetText()), std::to_string(hand[p])) << p;
      EXPECT_EQ(std::string(box->GetCell(p + 1, 3)->GetText()), std::to_string(c.totals[p])) << p;
    }
    // The result lines end above the grid, the grid above the buttons.
    for (int i = 0; i < SkatScoreDialog::LINES; ++i) {
      kivText* line = box->GetLine(i);
      if (line->IsShown()) {
        EXPECT_LE(line->GetY() + line->GetHeight(), box->GetCell(0, 0)->GetY()) << i;
      }
    }
    EXPECT_LT(box->GetCell(3, 0)->GetY() + box->GetCell(3, 0)->GetHeight(), box->GetOkButton()->GetY());
    box->Hide();
  }
  s.Hooks().SetReplaying(false);
}

// The result lines of each kind of hand stand one below the other, none
// hidden that has a text and none cut short: a suit game, one given up by
// Schenken, one the declarer resigned, a Ramsch Grand and a Ramsch.
TEST_F(SkatTableInputTest, ScoreSheetLinesOfEveryKindOfHand) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  SkatScoreDialog* box = Display().GetScoreDialog();
  enum Kind { Suit, Schenken, Resigned, RamschGrand, Ramsch };
  SkatSettings::SetSchenkenAllowed(s.Hooks(), true);
  for (Kind kind : {Suit, Schenken, Resigned, RamschGrand, Ramsch}) {
    PlayOutClubs();
    if (kind == Schenken || kind == Resigned) {
      s.SetConceder(kind == Schenken ? 0 : 1);
      if (kind == Resigned) s.ChooseResignContract();
    } else if (kind == RamschGrand) {
      s.SetContract(SKATCT_GRAND);
      s.SetRamschStage(RAMSCH_GS_PLAYING);
    } else if (kind == Ramsch) {
      s.SetContract(SKATCT_RAMSCH);
    }
    std::vector<std::string> lines;
    int values[SKAT_NUM_PLAYERS];
    s.ScoreHand(false, values, &lines, m_poShell->GetPlayerName(0));
    box->Open();
    ASSERT_LE(lines.size(), static_cast<size_t>(SkatScoreDialog::LINES)) << kind;
    int bottom = 0;
    for (int i = 0; i < SkatScoreDialog::LINES; ++i) {
      kivText* line = box->GetLine(i);
      const bool filled = i < static_cast<int>(lines.size()) && !lines[static_cast<size_t>(i)].empty();
      EXPECT_EQ(line->IsShown(), filled) << kind << " " << i;
      if (!filled) continue;
      EXPECT_EQ(std::string(line->GetText()), lines[static_cast<size_t>(i)]) << kind << " " << i;
      EXPECT_GE(line->GetY(), bottom) << kind << " " << i;
      EXPECT_GE(line->GetHeight(), line->GetWrappedHeight()) << kind << " " << i;
      bottom = line->GetY() + line->GetHeight();
    }
    EXPECT_GT(bottom, 0) << kind;
    // Rows by what a line tells, however short it is: a Ramsch's loser
    // two, a game's points taken two and its bid one.
    const int row = SkatScoreDialog::LINE_HEIGHT;
    if (kind == Ramsch) {
      EXPECT_EQ(box->GetLine(4)->GetHeight(), 2 * row);
    }
    if (kind == Suit) {
      EXPECT_EQ(box->GetLine(1)->GetHeight(), 2 * row);
      EXPECT_EQ(box->GetLine(static_cast<int>(lines.size()) - 2)->GetHeight(), row);
    }
    box->Hide();
    s.SetConceder(-1);
    s.SetRamschStage(RAMSCH_GS_NONE);
  }
}

// The whole hand's review beside the trick: the contract, or the Ramsch
// round, and the skat. Holding the original-skat button shows the hands and
// the skat as dealt and no trick; releasing brings the played hand back.
// The last trick shows neither.
TEST_F(SkatTableInputTest, OriginalSkatButtonShowsTheDealtHandsWhileHeld) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  PlayOutClubs();
  // Seat 1 took 8H and 9H from the skat and laid the QD and KD away.
  cardtest::Fill(s.current.players[1].dealtHand, SKAT_HAND_SIZE, "JS JH QC KC 7S 8S 9S 7H QD KD");
  for (int p : {0, 2})
    for (int i = 0; i < SKAT_HAND_SIZE; ++i) s.current.players[p].dealtHand[i] = s.current.players[p].played[i];
  s.SetOriginalSkat(cardtest::Card("8H"), cardtest::Card("9H"));
  Display().OpenTrickReview(false, false);
  SkatReviewTricksDialog* review = Display().GetReview();
  ASSERT_TRUE(review->IsShown());
  ASSERT_TRUE(review->GetOriginalSkatButton()->IsShown());
  const std::string bid = review->GetBidText()->GetText();
  EXPECT_NE(bid.find(m_poShell->GetPlayerName(1)), std::string::npos) << bid;
  EXPECT_NE(bid.find(s.GetBidText(true)), std::string::npos) << bid;
  auto skatShown = [&] {
    std::vector<CardCode> cards;
    for (int i = 0; i < 2; ++i)
      if (review->GetSkatCard(i)->IsShown()) cards.push_back(review->GetSkatCard(i)->GetCard());
    return cards;
  };
  const std::vector<CardCode> laidAway = cardtest::Cards("QD KD"), dealt = cardtest::Cards("8H 9H");
  EXPECT_EQ(skatShown(), laidAway);
  CardReviewSeat* declarer = review->GetPlayer(1);
  EXPECT_EQ(declarer->FindHandCard(cardtest::Card("QD")), nullptr);
  EXPECT_NE(declarer->FindHandCard(cardtest::Card("9H")), nullptr);

  kivButton* button = review->GetOriginalSkatButton();
  const int x = review->GetX() + button->GetX() + 8, y = review->GetY() + button->GetY() + 8;
  m_oDriver.SendAt(EVT_MOUSE_MOVE, x, y);
  m_oDriver.SendAt(EVT_MOUSE_DOWN, x, y);
  EXPECT_EQ(skatShown(), dealt);
  EXPECT_NE(declarer->FindHandCard(cardtest::Card("QD")), nullptr);
  EXPECT_EQ(declarer->FindHandCard(cardtest::Card("9H")), nullptr);
  for (int seat = 0; seat < SKAT_NUM_PLAYERS; ++seat)
    EXPECT_FALSE(review->GetPlayer(seat)->GetTrickCard()->IsShown()) << seat;
  m_oDriver.SendAt(EVT_MOUSE_UP, x, y);
  EXPECT_EQ(skatShown(), laidAway);
  EXPECT_EQ(declarer->FindHandCard(cardtest::Card("QD")), nullptr);
  EXPECT_TRUE(declarer->GetTrickCard()->IsShown());

  // A Ramsch round has nobody's contract to name.
  s.SetContract(SKATCT_RAMSCH);
  review->Update();
  EXPECT_EQ(std::string(review->GetBidText()->GetText()), GetString("SID_SKAT_RAMSCHROUND"));
  review->ButtonClicked(CardReviewDialog::ID_DONE);

  s.SetContract(SKATCT_CLUBS);
  s.SetGameStage(SKAT_GS_PLAYING);
  s.SetTrickNumber(4);
  Display().OpenTrickReview(true, false);
  EXPECT_FALSE(review->GetOriginalSkatButton()->IsShown());
  EXPECT_FALSE(review->GetBidText()->IsShown());
  EXPECT_FALSE(review->GetSkatCard(0)->IsShown());
  review->ButtonClicked(CardReviewDialog::ID_DONE);
}

// The last trick during play offers no Replay, and a Replay sent to it
// anyway (the whole hand's review left at trick 3 earlier) starts none: the
// hand in play stays as it is.
TEST_F(SkatTableInputTest, NoReplayFromTheLastTrickDuringPlay) {
  ASSERT_TRUE(AtAuction(5));
  SkatState& s = State();
  PlayOutClubs();
  SkatReviewTricksDialog* review = Display().GetReview();
  Display().OpenTrickReview(false, false);
  review->ButtonClicked(CardReviewDialog::ID_NEXT);
  review->ButtonClicked(CardReviewDialog::ID_NEXT);
  review->ButtonClicked(CardReviewDialog::ID_DONE);
  s.SetGameStage(SKAT_GS_PLAYING);
  s.SetTrickNumber(5);
  const std::string live = m_poRoom->GetGame()->SaveState();
  Display().OpenTrickReview(true, false);
  EXPECT_FALSE(review->GetReplayButton()->IsShown());
  review->ButtonClicked(CardReviewDialog::ID_REPLAY);
  EXPECT_FALSE(m_poRoom->IsShowingStandings());
  EXPECT_TRUE(m_poRoom->GetGame()->SaveState() == live) << "the hand in play changed";
}

}  // namespace

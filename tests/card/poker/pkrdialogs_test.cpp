// The user's dialogs at the poker table in the real shell: a whole hand
// played through their keys (the same twice from the same deck, dealer and
// seed), the play dialog's two layouts, the bet dialog's chips and limits,
// the discard limit, the refused sit-out, and the game-over standings.
#include <gtest/gtest.h>

#include <string>

#include "Card/poker/pkrdrwai.h"
#include "Card/poker/room/pkrgameover.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"
#include "tests/card/poker/pokerroomtesting.h"

namespace {

using namespace pokerroomtest;

// A deck that deals the user a pair of jacks and the dealer at seat 2.
const char* const kDeckSettings =
    "PokerDeck=JS 3D 8C KH JH 5C 9D QS 2H 7S 4D AC 10H 6S 9C KD 3S 8H QC 5D 2S 7H 10C 4S AH 6D "
    "JD KC 3C 9S 8D QH 5H 2C 7D 10S 4H AS 6C 9H JC KS 3H 8S QD 5S 2D 7C 10D 4C AD 6H\r\n"
    "PokerDealer=2\r\n";

// Runs the real room and its dialogs, partly through keys and frames as a user would, partly by
// opening a dialog directly and clicking its controls. The helpers below leave the shell, the room
// and the play and discard counters to the base class.
class PokerDialogsTest : public PokerRoomTest {
 protected:
  // A missing control and a control without text both read as "", so a test that cares about the
  // difference must check the pointer itself.
  std::string Text(kivText* text) { return text && text->GetText() ? text->GetText() : ""; }
  // What a hand left: each seat's bankroll and cards, the draw counts.
  std::string Record() {
    // One entry per occupied seat, in seat order: bankroll, slash, cards drawn, colon, then the
    // card codes. A seat with 5,000 chips that drew two cards begins "5000/2:".
    std::string record;
    for (int seat = 0; seat < MAX_POKER_PLAYERS; ++seat) {
      if (!Game().IsOccupied(seat)) continue;
      PokerPlayer& player = *Game().GetPlayer(seat);
      record += std::to_string(player.GetBankroll()) + "/" + std::to_string(player.nCardsDrawn) + ":";
      for (const PokerCard* card : player.GetCards()) record += std::to_string(card->GetSuitAndRank()) + ",";
      record += " ";
    }
    return record;
  }
  // Returns the record of the hand, or a short text naming the step that was not reached. Both are
  // plain strings, so a caller that only compares two runs has to check as well that a hand was
  // really played.
  std::string PlayOneHand(uint32_t seed) {
    // Each run starts on the same clock.
    host::Headless().SetMilliseconds(100000);
    host::Headless().SetCalendarSeconds(1797000000);
    Open(kDeckSettings);
    // Silent characters: what is said (and how long it takes) is the speech
    // system's own, which remembers what it said before.
    m_poShell->GetUser()->GetSettings().m_bCharactersSpeak = 0;
    m_poShell->GetUser()->GetSettings().m_bSoundEffects = 0;
    m_poShell->GetUser()->GetSettings().m_nChattiness = 0;
    if (!Enter(4)) return "no room";
    if (!UntilAnteAsked()) return "no ante";
    // The debug text keeps growing from run to run. Searching from this mark on keeps an earlier
    // hand's deck line or assertion from counting for this one.
    const size_t mark = host::Headless().DebugText().size();
    // From the seed on, the table is the seed's: the opponents' strategies
    // are drawn again from it.
    GameDriver::Seed(seed);
    // Seat 0 is the user and is left out. This has to come after the seed and before the ante:
    // strategies left over from seating would not depend on the seed, and the two runs could part
    // ways.
    for (int seat = 1; seat < 4; ++seat) Game().GetPlayer(seat)->DrawStrategy();
    Key(13);
    if (!m_oDriver.RunUntil([] { return !antePending; }, 60)) return "Enter did not ante";
    if (!UntilAnteAsked("12")) return "the hand did not end";
    const std::string log = host::Headless().DebugText().substr(mark);
    EXPECT_EQ(log.find("Assert:"), std::string::npos) << log;
    EXPECT_NE(log.find("PokerDeck=JS 3D 8C KH JH 5C"), std::string::npos) << log.substr(0, 2000);
    int32_t chips = 0;
    for (int seat = 0; seat < 4; ++seat) chips += Game().GetPlayer(seat)->GetBankroll();
    // Counted once the next ante is asked for, when the pot has been paid out. Four seats at 5,000
    // make 20,000; during the hand part of that would lie in the pot.
    EXPECT_EQ(chips, 4 * 5000) << "no chip lost";
    EXPECT_GE(m_nPlays, 1);
    EXPECT_EQ(m_nDiscards, 1);
    if (Game().GetPlayer(0)->GetPlayerStatus() != PokerPlayer::FOLDED) {
      EXPECT_EQ(Game().GetPlayer(0)->nCardsDrawn, 2);
    }
    // The record is taken while the players still exist. After the shell is deleted the room
    // pointer must not be used again, and the counters go back to 0 because the next run expects
    // exactly one discard of its own.
    const std::string record = Record();
    DeleteShell();
    m_poRoom = nullptr;
    m_nPlays = m_nDiscards = 0;
    return record;
  }
  // The game-over standings: the user broke, the last seat the richest,
  // the others level.
  void GameOver(int players) {
    Open();
    ASSERT_NE(Enter(players), nullptr);
    ASSERT_TRUE(UntilAnteAsked());
    // The name is made too wide for its column. It is cut to the size of the settings field on
    // copying, so the checks below compare with GetName() and not with this literal.
    if (players == 8) {
      std::snprintf(m_poShell->GetPlayer(2)->GetSettings().m_szName, sizeof m_poShell->GetPlayer(2)->GetSettings().m_szName,
                    "%s", "Bartholomew Maximilian Featherstonehaugh the Third");
    }
    // With eight players this gives 0, six times 1,000, and 9,000 for seat 7 from the next line.
    // The expected order of rows is then seat 7, seats 1 to 6, seat 0.
    for (int seat = 0; seat < players; ++seat) Game().GetPlayer(seat)->SetBankroll(seat == 0 ? 0 : 1000);
    Game().GetPlayer(players - 1)->SetBankroll(9000);
    m_poRoom->ShowGameOverDialog();
    PokerGameOverDialog* dialog = m_poRoom->GetGameOverDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetWidth(), players == 2 ? 258 : 336);
    EXPECT_EQ(dialog->GetOKButton()->GetX(), players == 2 ? 87 : 125);
    EXPECT_EQ(Text(dialog->GetGameOverText()), GetString("SID_POKER_GAMEOVER")) << "the user is broke";
    // Two players get a roomier list than eight: rows at 45 and 85 against rows from 35 to 189 in
    // steps of 22.
    const int firstY = players == 2 ? 45 : 35, step = players == 2 ? 40 : 22;
    for (int row = 0; row < players; ++row) {
      ASSERT_NE(dialog->GetNameText(row), nullptr) << row;
      EXPECT_EQ(dialog->GetNameText(row)->GetY(), firstY + step * row) << row;
    }
    // Rows exist only for seated players, so the index just past the last one gives null.
    EXPECT_EQ(dialog->GetNameText(players), nullptr);
    EXPECT_EQ(Text(dialog->GetMoneyText(0)), "$9,000");
    EXPECT_EQ(Text(dialog->GetMoneyText(players - 1)), "$0");
    // Equal bankrolls stay in seat order.
    EXPECT_EQ(Text(dialog->GetNameText(0)), m_poShell->GetPlayer(players - 1)->GetName());
    if (players == 8) {
      EXPECT_EQ(Text(dialog->GetNameText(1)), m_poShell->GetPlayer(1)->GetName());
      // Row 2 is seat 2, the one with the long name, because the tie at 1,000 leaves the seats in
      // order. The text must be shorter than the name and fit the column.
      const std::string cut = Text(dialog->GetNameText(2));
      EXPECT_LT(cut.size(), std::string(m_poShell->GetPlayer(2)->GetName()).size()) << cut;
      EXPECT_LE(dialog->GetNameText(2)->GetTextWidth(), PokerGameOverDialog::NAME_WIDTH);
    }
    dialog->ButtonClicked(-1);
    EXPECT_TRUE(dialog->IsHidden());
    // The user had 0 chips before the click, so 5,000 means that new stakes were handed out.
    EXPECT_EQ(Game().GetPlayer(0)->GetBankroll(), 5000) << "OK starts a new game";
  }
};

TEST_F(PokerDialogsTest, AWholeHandThroughTheDialogsKeysIsTheSameTwice) {
  // The first shell of a process sets up what the later ones share and
  // draws differently: the runs compared both come after one.
  PlayOneHand(11);
  const std::string first = PlayOneHand(11);
  const std::string second = PlayOneHand(11);
  EXPECT_EQ(first, second);
  // Two runs that both stopped at "no ante" would also be equal. The "/2:" is found only in a real
  // record in which somebody drew two cards.
  EXPECT_NE(first.find("/2:"), std::string::npos) << first;
}

TEST_F(PokerDialogsTest, TheUserBetsThroughTheBetDialogAndCancelBringsThePlayDialogBack) {
  Open();
  ASSERT_NE(Enter(3), nullptr);
  ASSERT_TRUE(UntilAnteAsked());
  Key(13);
  ASSERT_TRUE(m_oDriver.RunUntil([] { return !antePending; }, 60));
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return PlayOpen(); }, 3000));
  MakePlayDialog* play = m_poRoom->GetMakePlayDialog();
  ASSERT_TRUE(play->GetRaiseOpenButton()->IsEnabled());
  // Read after the ante has been paid, so the later comparisons see only what the bet itself
  // costs.
  const int32_t before = Game().GetPlayer(0)->GetBankroll();
  auto betOpen = [&] { return Up(m_poRoom->GetBetDialog()); };
  // This key and the 'o' further down both lead to the bet dialog from the same point of the hand,
  // whichever of the two words the button shows.
  Key('r');
  ASSERT_TRUE(m_oDriver.RunUntil(betOpen, 120));
  EXPECT_FALSE(PlayOpen());
  // Escape cancels: the play dialog must return and no chip may have moved.
  Key(27);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return PlayOpen(); }, 120)) << "Cancel brings the play dialog back";
  EXPECT_EQ(Game().GetPlayer(0)->GetBankroll(), before);
  Key('o');
  ASSERT_TRUE(m_oDriver.RunUntil(betOpen, 120));
  Key('1');
  Frames(10);
  const int32_t amount = m_poRoom->GetBetDialog()->GetAmount();
  // The minimum bet is counted in chips, so it is multiplied by the chip unit to compare with the
  // dialog's amount.
  EXPECT_EQ(amount, Game().GetMinimumBet() * Game().GetChipUnit()) << "the first chip lifts it to the minimum";
  Key(13);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return !betOpen(); }, 120));
  // The user's remark, then the bet is made.
  auto posted = [&] {
    // Either action will do, since it depends on the opponents before the user whether the bet
    // opens or raises.
    const int action = Game().GetPlayer(0)->ucPendingAction;
    return action == ACTION_OPEN || action == ACTION_RAISE;
  };
  ASSERT_TRUE(m_oDriver.RunUntil(posted, 600));
  // The action is posted first and the chips leave the bankroll later, so this is a second wait
  // and not a check straight after the first.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return Game().GetPlayer(0)->GetBankroll() < before; }, 600))
      << Game().GetPlayer(0)->lPendingActionChips;
  // An upper limit and not an exact sum: a raise also pays what was still to call. Raising by 10
  // with 10 to call, for example, costs 20.
  EXPECT_LE(Game().GetPlayer(0)->GetBankroll(), before - amount);
  ASSERT_TRUE(UntilAnteAsked());
  int32_t chips = 0;
  for (int seat = 0; seat < 3; ++seat) chips += Game().GetPlayer(seat)->GetBankroll();
  EXPECT_EQ(chips, 3 * 5000);
}

TEST_F(PokerDialogsTest, ThePlayDialogHasACheckAndACallLayout) {
  Open();
  ASSERT_NE(Enter(3), nullptr);
  ASSERT_TRUE(UntilAnteAsked());
  // Fixes the minimum so that the rows below can tell who can afford to raise.
  Game().SetMinimumBet(10);
  m_poRoom->PrepareDialog(POKER_DIALOG_MAKEPLAY);
  MakePlayDialog* dialog = m_poRoom->GetMakePlayDialog();
  ASSERT_NE(dialog, nullptr);
  struct Case {
    int32_t bankroll, toCall;
    bool raisePossible, nothingToCall;
    int allowance;
    bool check, raiseEnabled;
    const char* callText;
    const char* bankrollText;
  };
  // Raising needs the minimum of 10 left after the call: 45 chips with 40 to call leave 5, so the
  // button is off, as it is for 5 chips with nothing to call. It is also off when no raise is
  // possible, however rich the player. With 30 chips against 40 the call shows $30, all the player
  // has.
  const Case cases[] = {
      {5000, 0, true, true, -1, true, true, "", "$5,000"},
      {5, 0, true, true, -1, true, false, "", "$5"},
      {5000, 40, true, false, -1, false, true, "$40", "$5,000"},
      {5000, 40, false, false, -1, false, false, "$40", "$5,000"},
      {45, 40, true, false, -1, false, false, "$40", "$45"},
      {30, 40, true, false, 0, false, false, "$30", "$30"},
      {2000000, 1500000, true, false, -1, false, true, "$1,500,000", "$2,000,000"},
  };
  for (const Case& c : cases) {
    dialog->Open(c.bankroll, c.toCall, c.raisePossible, c.nothingToCall, c.allowance);
    const std::string where = std::to_string(c.bankroll) + "/" + std::to_string(c.toCall);
    EXPECT_FALSE(dialog->IsHidden()) << where;
    EXPECT_EQ(dialog->IsCheckLayout(), c.check) << where;
    EXPECT_STREQ(dialog->GetCallCheckButton()->GetLabelText(), c.check ? "Check" : "Call") << where;
    EXPECT_STREQ(dialog->GetRaiseOpenButton()->GetLabelText(), c.check ? "Open..." : "Raise...") << where;
    EXPECT_EQ(dialog->GetRaiseOpenButton()->IsEnabled(), c.raiseEnabled) << where;
    EXPECT_EQ(dialog->GetAmountToCallText()->IsShown(), !c.check) << where;
    EXPECT_EQ(Text(dialog->GetAmountToCallText()), c.callText) << where;
    EXPECT_EQ(Text(dialog->GetBankrollText()), c.bankrollText) << where;
    // One button serves as both Check and Call, and moves as well as changing its label when the
    // layout changes.
    EXPECT_EQ(dialog->GetCallCheckButton()->GetY(), c.check ? 84 : 155) << where;
  }
  dialog->HideControls();
  dialog->Hide();
}

TEST_F(PokerDialogsTest, TheBetDialogsChipsKeepToTheLimits) {
  Open();
  ASSERT_NE(Enter(3), nullptr);
  ASSERT_TRUE(UntilAnteAsked());
  m_poRoom->PrepareDialog(POKER_DIALOG_BET);
  BetDialog* dialog = m_poRoom->GetBetDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->SetBetMode();
  EXPECT_EQ(Text(dialog->GetLabelText()), "Your bet:");
  // In order: the chips available, the minimum, the maximum and the starting amount. A maximum of
  // 0, used further down, sets no upper limit.
  dialog->Open(1000, 10, 40, 0);
  EXPECT_EQ(Text(dialog->GetPotText()).rfind("Pot: $", 0), 0u) << Text(dialog->GetPotText());
  BetDollarButton* chip25 = dialog->GetChipButton(2);
  chip25->Click();
  EXPECT_EQ(Text(dialog->GetAmountText()), "$25");
  // 25 and 25 would be 50; the amount stops at the maximum of 40 and the bankroll text shows the
  // 960 left over.
  chip25->Click();
  EXPECT_EQ(Text(dialog->GetAmountText()), "$40 (max)");
  EXPECT_EQ(Text(dialog->GetBankrollText()), "$960");
  chip25->RightClick();
  EXPECT_EQ(Text(dialog->GetAmountText()), "$15");
  // Taking 25 from 15 stops at 0 and does not go negative. At 0 the amount is shown as an empty
  // text, not as "$0".
  chip25->RightClick();
  EXPECT_EQ(dialog->GetAmount(), 0);
  EXPECT_EQ(Text(dialog->GetAmountText()), "");
  EXPECT_EQ(Text(dialog->GetBankrollText()), "$1,000");
  dialog->GetChipButton(0)->Click();
  EXPECT_EQ(Text(dialog->GetAmountText()), "$10 (min)") << "the first chip lifts the amount to the minimum";
  dialog->GetClearButton()->Click();
  EXPECT_EQ(dialog->GetAmount(), 0);

  // Seven left: a chip of 25 adds only 7, which OK refuses below the minimum.
  dialog->SetRaiseMode();
  dialog->Open(7, 10, 0, 0);
  EXPECT_EQ(Text(dialog->GetLabelText()), "Raise by:");
  chip25->Click();
  EXPECT_EQ(dialog->GetAmount(), 7);
  EXPECT_EQ(Text(dialog->GetBankrollText()), "$0");
  dialog->GetOKButton()->Click();
  EXPECT_FALSE(dialog->IsHidden()) << "below the minimum the dialog stays";
  // More than is available to start with: all of it.
  dialog->Open(500, 10, 0, 900);
  EXPECT_EQ(dialog->GetAmount(), 500);
  EXPECT_EQ(Text(dialog->GetBankrollText()), "$0");
  // One million, the maximum, with its tag.
  dialog->Open(2000000, 10, 1000000, 1000000);
  dialog->UpdateAmountText();
  EXPECT_EQ(Text(dialog->GetAmountText()), "$1,000,000 (max)");
  // Escape always closes it (nothing waits for the answer here).
  const size_t mark = host::Headless().DebugText().size();
  Key(27);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return dialog->IsHidden(); }, 60));
  EXPECT_EQ(m_poRoom->GetDialogAnswer(POKER_DIALOG_BET), BET_ANSWER_CANCEL);
  // With no script waiting, closing the dialog still records the answer and leaves this line in
  // the debug text.
  EXPECT_NE(host::Headless().DebugText().find("roomPoker->script->script", mark), std::string::npos);
}

TEST_F(PokerDialogsTest, TheChipsRepeatWhileHeldAndTheirShiftedKeysTakeOneBack) {
  Open();
  ASSERT_NE(Enter(3), nullptr);
  ASSERT_TRUE(UntilAnteAsked());
  m_poRoom->PrepareDialog(POKER_DIALOG_BET);
  BetDialog* dialog = m_poRoom->GetBetDialog();
  dialog->SetBetMode();
  dialog->Open(1000, 1, 0, 0);
  for (int i = 0; i < BetDialog::CHIPS; ++i) {
    EXPECT_EQ(dialog->GetChipButton(i)->GetRepeatDelay(), 60);
    EXPECT_EQ(dialog->GetChipButton(i)->GetRepeatInterval(), 6);
    // Keys count from '1' and chips from 0, so '3' presses chip 2, the one worth 25.
    EXPECT_EQ(dialog->GetChipButton(i)->GetHotKey(), '1' + i);
  }
  Key('3');
  Frames(10);
  EXPECT_EQ(dialog->GetAmount(), 25);
  // The shifted 3 on a US keyboard. It takes back the 25 that '3' has just added.
  Key('#');
  Frames(10);
  EXPECT_EQ(dialog->GetAmount(), 0);
  dialog->Hide();
}

TEST_F(PokerDialogsTest, AtMostThreeCardsAreMarkedForDiscardAndOKWithNoneStandsPat) {
  Open();
  ASSERT_NE(Enter(3), nullptr);
  ASSERT_TRUE(UntilAnteAsked());
  Key(13);
  // The discard dialog shows the user's own hand, so the cards must have been dealt before it is
  // opened by hand here.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return PlayOpen(); }, 3000));
  m_poRoom->PrepareDialog(POKER_DIALOG_DISCARD);
  DiscardDialog* dialog = m_poRoom->GetDiscardDialog();
  dialog->Open(Game().GetPlayer(0), 3, nullptr);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(Text(dialog->GetCardLabel(k)), "Hold");
    // Cards are numbered from the right: button 0 is the rightmost and answers to '5', button 4 is
    // the leftmost and answers to '1'.
    EXPECT_EQ(dialog->GetCardButton(k)->GetHotKey(), '1' + (4 - k)) << "keys 1 to 5 go left to right";
    EXPECT_EQ(dialog->GetCardButton(k)->GetX() < dialog->GetCardButton(0)->GetX(), k > 0);
  }
  // Cards 0, 1 and 2 fill the limit of three, so the click on card 3 changes nothing.
  for (int k = 0; k < 4; ++k) dialog->GetCardButton(k)->Click();
  EXPECT_EQ(dialog->GetDiscardCount(), 3);
  EXPECT_EQ(m_poRoom->discardSelection[3], 0) << "the fourth is refused";
  EXPECT_EQ(Text(dialog->GetCardLabel(0)), "Discard");
  EXPECT_TRUE(dialog->GetDiscardMark(0)->IsShown());
  // A second click releases card 0, which makes room for card 3; cards 1, 2 and 3 are then marked.
  dialog->GetCardButton(0)->Click();
  dialog->GetCardButton(3)->Click();
  EXPECT_EQ(m_poRoom->discardSelection[3], 1) << "once one is released";
  EXPECT_EQ(Text(dialog->GetCardLabel(0)), "Hold");
  // The selection is kept in the room and not in the dialog, so opening again has to clear it or
  // the last choice would carry over.
  dialog->Open(Game().GetPlayer(0), 3, nullptr);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(m_poRoom->discardSelection[k], 0);
  dialog->HideControls();
  dialog->Hide();
}

TEST_F(PokerDialogsTest, SittingOutNeedsTwoOpponents) {
  Open();
  // Two players means the user and one opponent, who would be left alone at the table if the user
  // sat out.
  ASSERT_NE(Enter(2), nullptr);
  ASSERT_TRUE(UntilAnteAsked());
  const size_t boxes = host::Headless().ShownBoxes().size();
  m_poRoom->GetAnteDialog()->GetSitOutButton()->Click();
  // The refusal shows one message box and changes nothing else: the ante is still being asked for
  // and no hand has been counted.
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  EXPECT_TRUE(antePending);
  EXPECT_EQ(Game().GetHandCount(), 0);
}

TEST_F(PokerDialogsTest, TheGameOverDialogForTwoListsThePlayersRichestFirst) { GameOver(2); }

TEST_F(PokerDialogsTest, TheGameOverDialogForEightCutsLongNamesAndKeepsSeatOrder) { GameOver(8); }

}  // namespace

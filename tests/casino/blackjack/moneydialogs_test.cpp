// The money and results dialogs at the blackjack table: the out-of-money
// choice and its options, the loans desk's four cases, the repayment notice
// that holds a settlement until the player agrees, the credit-card award's
// typing, the results panel's Continue, and a seat's statistics.
#include "casino/moneydialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "casino/blackjack/room/blackjackroom.h"
#include "casino/blackjack/room/blackjackroominterface.h"
#include "casino/casinoplayer.h"
#include "casino/resultsdialogs.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/plaque.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "tests/casino/casinotesting.h"
#include "tools/common/texbytes.h"

namespace {

// The credit cards' pictures: a cel per card level, each its own width, so
// the cel shown can be told.
void AddCardPictures() {
  // Each view gets a single set of seven cels, one for each card level from 0 to 6, so a test can
  // ask for the cel whose number is the player's level.
  for (int number : {CreditCardDialog::CARD_VIEW, GamblerStatsDialog::CARD_ICON_VIEW}) {
    std::vector<texbytes::Cel> cels;
    for (int level = 0; level < 7; ++level) {
      // Level 0 is 20 pixels wide and level 6 is 26, all 12 high.
      const int w = 20 + level, h = 12;
      // One flat palette index with full alpha: the cels differ in width alone, never in what is
      // painted on them.
      std::vector<uint8_t> index(static_cast<size_t>(w * h), 40), alpha(index.size(), 255);
      cels.push_back(texbytes::EncodeCel(index.data(), alpha.data(), w, h, DM_BLEND, 0, 0));
    }
    std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
    gApp->m_poResourceManager->AddResource(
        new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), gApp->m_poResourceManager));
  }
}

// A missing plane, a missing text and a text without a string all read as "", so a comparison
// against the expected words fails with a message instead of crashing the test.
std::string Text(kivPlane* plane, int id) {
  kivText* text = plane ? plane->GetText(id) : nullptr;
  return text && text->GetText() ? text->GetText() : "";
}

// Compute needs no shell or room, so this runs as a plain test outside the fixture. The label
// already says won or lost, so the last hand's amount is printed without its sign, while the
// session's amount keeps it: a hand of -25 reads "$25.00" and a session of -25 reads "-$25.00".
TEST(GamblerStatsFigures, LabelsAndAmountsFollowTheLastHandAndTheSession) {
  struct Case {
    Money lastHand, session;
    bool hideBet;
    const char* label;
    const char* lastHandText;
    const char* sessionText;
    const char* betText;
  };
  // Below zero both parts carry the sign: MakeMoney(-125, -50) is -$125.50. The row with 0 dollars
  // and -50 cents checks that a loss of cents alone still counts as a loss.
  const Case cases[] = {
      {MakeMoney(-25, 0), MakeMoney(-25, 0), false, "SID_CASINO_JUSTLOST_COLON", "$25.00", "-$25.00", "$10.00"},
      {Money(), MakeMoney(40, 0), false, "SID_CASINO_LASTNET_COLON", "$0.00", "$40.00", "$10.00"},
      {MakeMoney(15, 50), MakeMoney(-125, -50), false, "SID_CASINO_JUSTWON_COLON", "$15.50", "-$125.50", "$10.00"},
      // A tournament's hidden seat shows no bet.
      {MakeMoney(0, -50), Money(), true, "SID_CASINO_JUSTLOST_COLON", "$0.50", "$0.00", ""},
  };
  for (const Case& c : cases) {
    // The bankroll of $1,234.05 and the bet of $10 are the same in every case. They come back as
    // values[0] and values[1], followed by the last hand and the session.
    const GamblerStatsDialog::Figures f =
        GamblerStatsDialog::Compute(MakeMoney(1234, 5), MakeMoney(10, 0), c.hideBet, c.lastHand, c.session);
    EXPECT_STREQ(f.lastHandLabel, c.label) << c.lastHandText;
    EXPECT_EQ(f.values[0], "$1,234.05");
    EXPECT_EQ(f.values[1], c.betText);
    EXPECT_EQ(f.values[2], c.lastHandText);
    EXPECT_EQ(f.values[3], c.sessionText);
  }
}

// Puts Maud at seat 0 with 5,000 dollars and stops in the setup room. Tests of a dialog alone open
// it there through epoCasinoRoom; tests that need a round set her money first where it matters and
// then call EnterTable.
class MoneyDialogsTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    // The window class that takes the host's queued messages.
    m_bRealWindow = true;
    shell = MakeCasino();
    Start(shell);
    AddCardPictures();
    maud = shell->GetCasinoPlayer(0);
    maud->Init(0, PLAYER_PORTRAIT);
    Name("Maud");
    maud->SetBankroll(MakeMoney(5000, 0));
    // With a minimum of 5, the 3 dollars that several tests give her are less than the smallest
    // bet.
    shell->GetState().tableMinimum = 5;
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 3);
    TakeReportedAsserts();
  }
  void TearDown() override {
    // The loans desk test ends on a case with this flag set and does not clear it itself, and a
    // failed ASSERT could leave it set as well, so it is cleared here for every test.
    shell->GetState().tournamentStarting = false;
    CasinoWorld::TearDown();
  }

  // The name goes in as an argument to "%s", so percent signs in it are copied as they are. A name
  // longer than the field is cut and still ends in a null.
  void Name(const std::string& name) {
    std::snprintf(maud->GetSettings().m_szName, sizeof maud->GetSettings().m_szName, "%s", name.c_str());
  }
  // The record is edited as a local copy, so the change reaches the player only through StoreBank.
  // Only the loan flag is changed here; a test that needs a certain bankroll sets it separately.
  void SetLoan(bool on) {
    CasinoPlayerBank bank = maud->GetBank();
    bank.loanOutstanding = on ? 1 : 0;
    maud->StoreBank(bank);
  }
  BlackjackRoom* EnterTable(uint32_t seed) {
    m_oDriver.EnterGame(0, seed);
    TakeReportedAsserts();
    return epoBlackjackRoom;
  }
  // Goes into the host's own queue and not through m_oDriver, because the repayment notice runs
  // its own loop and takes its keys from there. The cast keeps a char above 127 from turning
  // negative when it is widened.
  static void QueueChar(char key) {
    host::Headless().QueueMessage(host::Message{host::WM_CHAR, static_cast<unsigned char>(key), 1});
  }
  // The ASSERT leaves only this helper, not the test that called it. The option has to be set
  // before the click, since the click closes the panel.
  void Continue(BlackjackRoom& room, bool dontAskAgain) {
    FinishedViewingResultsDialog* panel = room.GetResultsDialog();
    ASSERT_NE(panel, nullptr);
    panel->SetDontAskAgain(dontAskAgain);
    panel->ButtonClicked(FinishedViewingResultsDialog::CONTINUE_BUTTON);
  }

  CasinoShell* shell = nullptr;
  CasinoPlayer* maud = nullptr;
};

// 999 and 1000 are the two sides of the limit: the loan option is there for the first and absent
// for the second.
TEST_F(MoneyDialogsTest, TheOutOfMoneyChoicesOfferTheLoanBelowAThousandAndPreselectSittingOut) {
  const struct {
    int dollars;
    bool loan;
  } cases[] = {{999, true}, {1000, false}, {3, true}};
  for (const auto& c : cases) {
    maud->SetBankroll(MakeMoney(c.dollars, 0));
    CasinoRoom* room = epoCasinoRoom;
    room->OpenOutOfMoneyDialog(*maud);
    OutOfMoneyDialog* dialog = room->GetOutOfMoneyDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetRadioButton(OutOfMoneyDialog::TAKE_LOAN, OutOfMoneyDialog::OPTIONS_GROUP) != nullptr, c.loan)
        << c.dollars;
    EXPECT_NE(dialog->GetRadioButton(OutOfMoneyDialog::RESET, OutOfMoneyDialog::OPTIONS_GROUP), nullptr);
    // Sitting out is chosen beforehand, so pressing OK without touching the options changes
    // neither money nor level.
    EXPECT_EQ(dialog->GetChoice(), OutOfMoneyDialog::SIT_OUT) << c.dollars;
    // A click on an option chooses it and nothing more.
    dialog->ButtonClicked(OutOfMoneyDialog::RESET);
    EXPECT_EQ(room->GetOutOfMoneyDialog(), dialog);
    room->CloseOutOfMoneyDialog();
    m_oDriver.Frame();
  }
}

TEST_F(MoneyDialogsTest, AtTheTableThreeDollarsOpenTheChoiceAndTheLoanShowsOnThePlaque) {
  maud->SetBankroll(MakeMoney(3, 0));
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  // The dialog is opened by the round itself when the betting reaches seat 0, so the test only
  // runs the table until it appears.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return room->GetOutOfMoneyDialog() != nullptr; }));
  EXPECT_EQ(state.GetNextBettingSeat(), 0);
  // The round waits under the dialog.
  const uint64_t before = GameDriver::StateHash();
  m_oDriver.Frames(30);
  EXPECT_EQ(GameDriver::StateHash(), before);
  OutOfMoneyDialog* dialog = room->GetOutOfMoneyDialog();
  // Check only selects the option; the loan is taken when OK is clicked.
  dialog->GetRadioButton(OutOfMoneyDialog::TAKE_LOAN, OutOfMoneyDialog::OPTIONS_GROUP)->Check();
  dialog->ButtonClicked(OutOfMoneyDialog::OK_BUTTON);
  EXPECT_EQ(room->GetOutOfMoneyDialog(), nullptr);
  // The 3 dollars she had and the loan of 2,500 make 2,503.
  EXPECT_EQ(maud->GetBankrollDollars(), 2503);
  EXPECT_TRUE(maud->HasLoan());
  Plaque* plaque = maud->GetCharacter() ? maud->GetCharacter()->GetPlaque() : nullptr;
  ASSERT_NE(plaque, nullptr);
  // The plaque must show the new sum at once, before another frame runs.
  EXPECT_STREQ(plaque->GetScoreText()->GetText(), "$2,503.00");
  // With money the person is asked for a bet, not out of money again.
  m_oDriver.Frames(20);
  EXPECT_EQ(room->GetOutOfMoneyDialog(), nullptr);
  // The betting is still at seat 0: taking the loan does not use up her turn.
  EXPECT_EQ(state.GetNextBettingSeat(), 0);
  EXPECT_FALSE(room->GetRoundFlags(0).sittingOut);
}

TEST_F(MoneyDialogsTest, SittingOutDealsAroundTheSeatAndARefusedResetKeepsEverything) {
  maud->SetBankroll(MakeMoney(3, 0));
  // A level above 0 gives the refused reset something to lose, so the check below can tell that it
  // was kept.
  maud->SetLevel(2);
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return room->GetOutOfMoneyDialog() != nullptr; }));
  // Start over? No: everything stays and the choice comes again.
  room->GetOutOfMoneyDialog()->GetRadioButton(OutOfMoneyDialog::RESET, OutOfMoneyDialog::OPTIONS_GROUP)->Check();
  // The answer is queued before the click because the question is asked and answered inside
  // ButtonClicked.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  room->GetOutOfMoneyDialog()->ButtonClicked(OutOfMoneyDialog::OK_BUTTON);
  EXPECT_EQ(maud->GetBankrollDollars(), 3);
  EXPECT_EQ(maud->GetLevel(), 2);
  EXPECT_FALSE(maud->HasLoan());
  // Refusing closed the dialog without settling the matter, so the betting comes back to the same
  // seat and asks again.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return room->GetOutOfMoneyDialog() != nullptr; }, 60));
  // Sitting out: the round is dealt without the person.
  room->GetOutOfMoneyDialog()->ButtonClicked(OutOfMoneyDialog::OK_BUTTON);
  EXPECT_EQ(maud->GetBankrollDollars(), 3);
  BlackjackState& state = *room->GetState();
  // Two cards in the dealer's hand show that the deal has gone all the way round, so an empty hand
  // at seat 0 means it was skipped and not merely waiting.
  ASSERT_TRUE(m_oDriver.RunUntil([&] { return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 2; }, 2000));
  EXPECT_EQ(state.GetNumCardsPlayerHasInHand(0, 0), 0);
  EXPECT_TRUE(room->GetRoundFlags(0).sittingOut);
}

// The heading follows from the loan flag, the level, the bankroll and whether a tournament is
// starting. The third and fifth rows differ only in that last flag, which alone takes the Accept
// button away.
TEST_F(MoneyDialogsTest, TheLoansDeskShowsItsFourCases) {
  const struct Case {
    bool loan;
    int level, dollars;
    bool starting;
    const char* heading;
    bool accept;
  } cases[] = {
      {false, 0, 500, false, "SID_CASINO_LOANAVAILABLE", true},
      {false, 0, 5000, false, "SID_CASINO_LOANNOTAVAILABLE", false},
      {true, 1, 6000, false, "SID_CASINO_PAYOFFLOAN", true},
      // Owing 5,000 with 4,000 in the bank: no way to pay it back.
      {true, 1, 4000, false, "SID_CASINO_UNABLETOPAYOFFLOAN", false},
      // Never while a tournament starts.
      {true, 1, 6000, true, "SID_CASINO_UNABLETOPAYOFFLOAN", false},
  };
  for (const Case& c : cases) {
    // Everything is set afresh for each case because accepting changes the player: the first case
    // leaves her with 3,000 dollars and a loan, while the second needs 5,000 and none.
    maud->SetLevel(c.level);
    SetLoan(c.loan);
    maud->SetBankroll(MakeMoney(c.dollars, 0));
    shell->GetState().tournamentStarting = c.starting;
    epoCasinoRoom->OpenLoanDialog();
    LoanDialog* dialog = epoCasinoRoom->GetLoanDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, LoanDialog::HEADING), GetString(c.heading)) << c.dollars;
    EXPECT_EQ(dialog->GetButton(LoanDialog::ACCEPT_BUTTON) != nullptr, c.accept) << c.heading << " " << c.dollars;
    EXPECT_NE(dialog->GetButton(LoanDialog::CANCEL_BUTTON), nullptr);
    // Where there is no Accept button the dialog is left through Cancel, which must change
    // nothing.
    dialog->ButtonClicked(c.accept ? LoanDialog::ACCEPT_BUTTON : LoanDialog::CANCEL_BUTTON);
    EXPECT_EQ(epoCasinoRoom->GetLoanDialog(), nullptr);
    // Accepting takes the loan or pays it back.
    const int after = !c.accept ? c.dollars : c.loan ? c.dollars - 5000 : c.dollars + 2500;
    EXPECT_EQ(maud->GetBankrollDollars(), after) << c.heading;
    // Accepting turns the loan flag over in both directions; cancelling leaves it as it was.
    EXPECT_EQ(maud->HasLoan(), c.accept ? !c.loan : c.loan) << c.heading;
    m_oDriver.Frame();
  }
}

// The offer names the player and the amount as they are: a name with
// percent signs is shown, never read as a format.
TEST_F(MoneyDialogsTest, TheLoanOfferFillsInTheNameAndAmountAsPlainText) {
  const std::string offer = LoanDialog::Message(false, false, true, "Maud %s%n 100%", "$2,500.00");
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // these words.
  EXPECT_EQ(offer.rfind("Welcome, Maud %s%n 100%.  The casino would like to offer you a loan in the amount of "
                        "$2,500.00.  By accepting this loan",
                        0),
            0u)
      << offer;
  EXPECT_NE(offer.find("new Credit Card.\n\nFeel free to return here"), std::string::npos) << offer;
  // The same check through the dialog itself, where the name comes from the player's settings. Ten
  // dollars and no loan bring up the offer.
  Name("Maud %s%n");
  maud->SetBankroll(MakeMoney(10, 0));
  epoCasinoRoom->OpenLoanDialog();
  const std::string shown = Text(epoCasinoRoom->GetLoanDialog(), LoanDialog::MESSAGE);
  EXPECT_NE(shown.find("Welcome, Maud %s%n."), std::string::npos) << shown;
  EXPECT_NE(shown.find("$2,500.00"), std::string::npos) << shown;
}

// A win that reaches the next card pays the loan back from inside the
// settlement: the notice holds it until Agreed, and nothing of the round
// moves meanwhile.
TEST_F(MoneyDialogsTest, TheRepaymentNoticeHoldsTheSettlementUntilAgreed) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  m_oDriver.Frames(3);
  SetLoan(true);
  // The win of 20 takes 9,990 to 10,010, just past 10,000, which is what sets off the repayment.
  maud->SetBankroll(MakeMoney(9990, 0));
  // Taken after the loan and the bankroll are set, so that only what happens during the settlement
  // could change it. The script's next state and wake tick are kept for the same reason.
  const uint64_t before = GameDriver::StateHash();
  const int nextState = room->GetScript()->GetNextState();
  const int wake = room->GetScript()->GetWakeTick();
  // Keys that do not answer, then Enter.
  QueueChar('x');
  QueueChar(' ');
  // Enter must already be in the queue: AddToBankroll does not return until the notice has ended,
  // so the test has no chance to answer it later.
  QueueChar('\r');
  room->AddToBankroll(0, MakeMoney(20, 0));
  // An empty queue proves that the notice's loop ran and read all three keys, the two without
  // effect included.
  EXPECT_EQ(host::Headless().PendingMessages(), 0u);
  EXPECT_EQ(room->GetRepayLoanDialog(), nullptr);
  EXPECT_EQ(KIVshell->GetModalPlane(), nullptr);
  EXPECT_FALSE(maud->HasLoan());
  // 10,010 less the 2,500 owed leaves 7,510, so the win is credited and the loan is taken from the
  // new sum.
  EXPECT_EQ(maud->GetBankrollDollars(), 10010 - 2500);
  EXPECT_EQ(GameDriver::StateHash(), before);
  EXPECT_EQ(room->GetScript()->GetNextState(), nextState);
  EXPECT_EQ(room->GetScript()->GetWakeTick(), wake);
}

TEST_F(MoneyDialogsTest, TheNoticeWaitsForAgreedAndKeepsAWholeLongName) {
  // 51 letters, long enough to show whether the notice cuts the name it keeps or the one in its
  // text.
  const std::string name(51, 'N');
  const struct {
    const char* keys;
    bool agreed;
  } cases[] = {{"x \r", true}, {"xy", false}};
  for (const auto& c : cases) {
    // The shell deletes the disposed notice after the next frame.
    auto* notice = new RepayLoanDialog;
    notice->Init(name.c_str());
    for (const char* k = c.keys; *k; ++k) QueueChar(*k);
    // Returns on Enter, or when the queue runs dry as it does after "xy". In that second case the
    // notice is disposed of as well, but does not count as agreed.
    notice->Run();
    EXPECT_EQ(notice->WasAgreed(), c.agreed) << c.keys;
    EXPECT_TRUE(notice->IsDisposed());
    EXPECT_EQ(notice->GetName(), name);
    EXPECT_NE(Text(notice, RepayLoanDialog::TIME_TEXT).find(name), std::string::npos);
    m_oDriver.Frame();
  }
}

TEST_F(MoneyDialogsTest, TheCardAwardShowsTheLevelsCardAndTypesALetterEveryTenTicks) {
  Name("Ada");
  maud->SetLevel(3);
  epoCasinoRoom->OpenCreditCardDialog(*maud);
  CreditCardDialog* award = epoCasinoRoom->GetCreditCardDialog();
  ASSERT_NE(award, nullptr);
  ASSERT_NE(award->GetCard(), nullptr);
  EXPECT_EQ(award->GetCard()->GetView(), CreditCardDialog::CARD_VIEW);
  // The level's cel is read on the program's own card picture (the test
  // below): this world has none, so a cel is clamped to what it holds.
  EXPECT_EQ(std::string(Text(award, CreditCardDialog::NUMBER_TEXT)).rfind("7777", 0), 0u);
  kivButton* ok = award->GetButton(CreditCardDialog::OK_BUTTON);
  ASSERT_NE(ok, nullptr);
  // The player can't close the award with OK while the name is still being typed.
  EXPECT_FALSE(ok->IsShown());
  std::string typed;
  int frames = 0, changes = 0;
  // The limit of 80 ends the loop if the button never appears; the checks on the frame count below
  // then fail.
  for (; frames < 80 && !ok->IsShown(); ++frames) {
    m_oDriver.Frame();
    if (award->GetTyped() != typed) {
      typed = award->GetTyped();
      ++changes;
      // The length must equal the number of changes, so each change adds exactly one letter: "A",
      // "Ad", "Ada".
      EXPECT_EQ(static_cast<int>(typed.size()), changes);
    }
  }
  EXPECT_EQ(typed, "Ada");
  EXPECT_EQ(Text(award, CreditCardDialog::NAME_TEXT), "Ada");
  // Ten ticks to the first letter, ten between letters, ten to the button.
  EXPECT_GE(frames, 40);
  // Four waits of ten make 40 for the three letters of "Ada"; two more frames are allowed for
  // where the count begins and ends.
  EXPECT_LE(frames, 42);
  ok->Click();
  EXPECT_EQ(epoCasinoRoom->GetCreditCardDialog(), nullptr);
  // The room has let go of the award, but no frame has run since the click, so the object can
  // still be read here.
  EXPECT_TRUE(award->IsFinished());
}

// On the program's own pictures, texts and fonts: a name wider than the
// card stops the typing at the first letter that does not fit.
class CardAwardOnProgramDataTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    // Removes the test world's own resources so that the pictures come from the program's
    // archives, which are linked into the user folder before the shell is made.
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    for (const char* pod : {"Pellor Casino.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    AddArchiveName("Pellor Casino.pod");
    shell = MakeCasino();
    Start(shell);
    maud = shell->GetCasinoPlayer(0);
    maud->Init(0, PLAYER_PORTRAIT);
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 3);
    TakeReportedAsserts();
  }
  CasinoShell* shell = nullptr;
  CasinoPlayer* maud = nullptr;
};

TEST_F(CardAwardOnProgramDataTest, TheTypingStopsAtTheFirstLetterThatDoesNotFit) {
  // W is among the widest letters, so the name outgrows the card long before its 51 letters are
  // typed.
  const std::string name(51, 'W');
  std::snprintf(maud->GetSettings().m_szName, sizeof maud->GetSettings().m_szName, "%s", name.c_str());
  maud->SetLevel(5);
  ASSERT_NE(epoCasinoRoom, nullptr);
  epoCasinoRoom->OpenCreditCardDialog(*maud);
  CreditCardDialog* award = epoCasinoRoom->GetCreditCardDialog();
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->GetCard()->GetCel(), 5);
  // Typing is driven by direct calls, with no frames in between. StartTyping sets the first
  // letter, which is why the count begins at 1.
  award->StartTyping();
  int letters = 1;
  while (award->TypeNextLetter()) ++letters;
  kivText* shown = award->GetNameText();
  ASSERT_NE(shown, nullptr);
  // The card holds what fits of the name; the typing ends with the first
  // letter that is cut.
  EXPECT_GT(letters, 1);
  EXPECT_LT(letters, 51);
  EXPECT_EQ(static_cast<int>(award->GetTyped().size()), letters);
  EXPECT_LE(shown->GetTextWidth(), CreditCardDialog::NAME_WIDTH);
  // The typed name includes the letter that did not fit, while the card shows the name without it.
  // If the twelfth letter is the first too many, 12 are typed and 11 shown.
  EXPECT_EQ(std::string(shown->GetText()).size() + 1, award->GetTyped().size());
}

TEST_F(MoneyDialogsTest, ContinueStartsTheNextRoundAndDontAskAgainStopsThePanel) {
  BlackjackRoom* room = EnterTable(5);
  ASSERT_NE(room, nullptr);
  BlackjackState& state = *room->GetState();
  // Called on every poll, this plays seat 0 by the simplest choices: the space key bets when it is
  // her turn, she stands on whatever she holds and declines insurance. Without it the round would
  // wait for her for ever.
  auto playPerson = [&] {
    if (state.GetNextBettingSeat() == 0 && state.GetCurrentSeat() == 0) m_oDriver.SendAt(EVT_KEY_PRESS, 0, 0, ' ');
    if (room->IsActionAsked()) room->ChooseAction(BJ_STAND);
    if (room->IsInsuranceAsked()) room->AnswerInsurance(false);
  };
  auto untilPanel = [&] {
    return m_oDriver.RunUntil([&] {
      playPerson();
      return room->GetResultsDialog() != nullptr;
    }, 3000);
  };
  ASSERT_TRUE(untilPanel());
  // The settled table waits under the panel.
  const uint64_t settled = GameDriver::StateHash();
  m_oDriver.Frames(60);
  EXPECT_EQ(GameDriver::StateHash(), settled);
  EXPECT_TRUE(state.IsBettingOpen() || state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) >= 2);
  Continue(*room, false);
  EXPECT_EQ(room->GetResultsDialog(), nullptr);
  EXPECT_EQ(state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0), 0) << "the table is cleared";
  ASSERT_TRUE(untilPanel()) << "the option still on: the panel after the next round";
  Continue(*room, true);
  BlackjackRules rules;
  // Read back from the player's stored settings record, so the choice is checked where it is kept
  // and not just in the room.
  ASSERT_TRUE(ReadGameSettingsRecord(maud->GetGameSettings(0), BlackjackRules::SIZE, rules));
  EXPECT_EQ(rules.continueOn, 0);
  // The round after that ends without the panel and the next one starts.
  ASSERT_TRUE(m_oDriver.RunUntil([&] {
    playPerson();
    return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) >= 2;
  }, 3000));
  // The wait for cards has to come first: Continue has just cleared the table, so a wait for an
  // empty hand alone would be over at once. If the panel did open, the table would stay as it is
  // beneath it and this wait would run out.
  ASSERT_TRUE(m_oDriver.RunUntil([&] {
    playPerson();
    return state.GetNumCardsPlayerHasInHand(BJ_DEALER, 0) == 0;
  }, 3000));
  EXPECT_EQ(room->GetResultsDialog(), nullptr);
}

TEST_F(MoneyDialogsTest, ASeatsStatisticsNameThePlayerAndShowAPersonsCard) {
  BlackjackRoom* room = EnterTable(3);
  ASSERT_NE(room, nullptr);
  maud->SetLevel(2);
  // One lost hand feeds both figures: it is the last hand, shown as "$25.00", and the whole
  // session so far, shown as "-$25.00".
  maud->AddHandResult(MakeMoney(-25, 0));
  ASSERT_NE(maud->GetCharacter(), nullptr);
  room->OpenGamblerStats(maud->GetCharacter());
  GamblerStatsDialog* stats = room->GetGamblerStats();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(Text(stats, GamblerStatsDialog::NAME_TEXT), "Maud");
  EXPECT_EQ(Text(stats, 2), GetString("SID_CASINO_JUSTLOST_COLON"));
  EXPECT_EQ(Text(stats, 6), "$25.00");
  EXPECT_EQ(Text(stats, 7), "-$25.00");
  kivView* card = stats->GetView(GamblerStatsDialog::CARD_ICON);
  ASSERT_NE(card, nullptr);
  // The cel is the player's level, and the pictures added in SetUp have one for each level.
  EXPECT_EQ(card->GetCel(), 2);
  int x = 0, y = 0;
  // The panel opens at the position of the seat it describes, not at a fixed place.
  room->GetSeatPosition(x, y, 0);
  EXPECT_EQ(stats->GetX(), x);
  EXPECT_EQ(stats->GetY(), y);
  // A computer gambler's panel has no card.
  CasinoPlayer* computer = shell->GetCasinoPlayer(2);
  ASSERT_TRUE(computer && computer->IsComputer() && computer->GetCharacter());
  room->OpenGamblerStats(computer->GetCharacter());
  // Asking for another seat fills the open panel again instead of making a second one, so the card
  // left from Maud's figures has to be taken away.
  EXPECT_EQ(room->GetGamblerStats(), stats);
  EXPECT_EQ(stats->GetView(GamblerStatsDialog::CARD_ICON), nullptr);
  EXPECT_EQ(Text(stats, GamblerStatsDialog::NAME_TEXT), computer->GetName());
  kivEvent release;
  // A click on the seat whose figures are already showing closes the panel.
  room->OnSeatClicked(release, computer->GetCharacter());
  EXPECT_EQ(room->GetGamblerStats(), nullptr);
}

}  // namespace

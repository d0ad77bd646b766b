// One bidding question written as text, run through the real bidding frame:
// the hand ("S:AKJ52 H:Q3 D:K84 C:J2", x for any low card), our side's calls
// so far with the opponents passing ("1H 2H"), the seat of our side's first
// call (or of the caller when there is none), both vulnerabilities and our
// part score. Or, for a contested auction, every call from the dealer's on
// ("1H X P": both sides' calls, North to call next). The tests' case tables
// and pellor-bridge-bid share it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Card/bridge/bridgeaistandard.h"

struct BridgeBidCase {
  std::string m_sHand;
  std::string m_sCalls;
  int m_nSeat = 1;
  bool m_bVulnerable = false;
  bool m_bOpponentsVulnerable = false;
  int m_nPartScore = 0;
  std::string m_sAuction;  // when given, the calls and the seat are not used
};

struct BridgeBidAnswer {
  int m_nCorrect = 0;  // the number of calls marked CORRECT
  int m_nCall = -1;    // the lowest call code marked CORRECT
  int m_nMarks[BridgeAIPlayer::CALLCODE_COUNT] = {};
  bool m_bSettled = false;
  BridgeAIPlayerSAYC::RuleEntry m_nEntry = BridgeAIPlayerSAYC::RuleEntry::None;  // the entry that chose
};

// "1C" .. "7N", "Pass" or "P", "X" or "Dbl", "XX" or "Rdbl" as a call code;
// -1 for anything else.
inline int BridgeBidCallCode(const std::string& word) {
  if (word == "Pass" || word == "P") return BridgeAIPlayer::CALLCODE_PASS;
  if (word == "X" || word == "Dbl") return BridgeAIPlayer::CALLCODE_DOUBLE;
  if (word == "XX" || word == "Rdbl") return BridgeAIPlayer::CALLCODE_REDOUBLE;
  const std::string strains = "CDHSN";
  if (word.size() != 2 || word[0] < '1' || word[0] > '7' || strains.find(word[1]) == std::string::npos) return -1;
  return 5 * (word[0] - '1') + static_cast<int>(strains.find(word[1])) + 1;
}

inline std::string BridgeBidCallName(int code) {
  if (code == BridgeAIPlayer::CALLCODE_PASS) return "Pass";
  if (code == BridgeAIPlayer::CALLCODE_DOUBLE) return "Dbl";
  if (code == BridgeAIPlayer::CALLCODE_REDOUBLE) return "Rdbl";
  return std::string(1, static_cast<char>('1' + (code - 1) / 5)) + "CDHSN"[(code - 1) % 5];
}

// The hand of "S:AKJ52 H:Q3 D:K84 C:J2"; false unless it names 13 different cards.
inline bool BridgeBidHand(const std::string& text, BridgeAIHand& hand) {
  const std::string ranks = "AKQJT98765432";
  bool used[4][13] = {};
  std::vector<std::pair<int, int>> cards;  // suit code, rank index (0 the ace)
  std::istringstream in(text);
  for (std::string group; in >> group;) {
    const size_t suit = std::string("CDHS").find(group[0]);
    if (group.size() < 2 || group[1] != ':' || suit == std::string::npos) return false;
    int low = 0;
    for (size_t i = 2; i < group.size(); ++i) {
      if (group[i] == 'x') {
        ++low;
        continue;
      }
      const size_t rank = ranks.find(group[i] == '1' ? 'T' : group[i]);
      if (rank == std::string::npos || used[suit][rank]) return false;
      if (group[i] == '1' && (i + 1 >= group.size() || group[++i] != '0')) return false;
      used[suit][rank] = true;
      cards.push_back({static_cast<int>(suit), static_cast<int>(rank)});
    }
    // Low cards: the lowest spots not named.
    for (int rank = 12; rank >= 0 && low > 0; --rank) {
      if (used[suit][rank]) continue;
      used[suit][rank] = true;
      cards.push_back({static_cast<int>(suit), rank});
      --low;
    }
    if (low > 0) return false;
  }
  if (cards.size() != 13) return false;
  hand = BridgeAIHand();
  for (const auto& [suit, rank] : cards)
    hand.AddCard(BridgeAICard(*BridgeAICard::Rank::Find(1 + rank), BridgeAIPlayer::GetSuitFromCode(suit)));
  return true;
}

// Runs the question for North; false (with the reason) when the text cannot
// make it.
inline bool BridgeBidAsk(const BridgeBidCase& c, BridgeBidAnswer& answer, std::string& why) {
  BridgeAIHand hand;
  if (!BridgeBidHand(c.m_sHand, hand)) {
    why = "the hand \"" + c.m_sHand + "\" is not 13 cards written S:AKJ52 H:Q3 D:K84 C:J2";
    return false;
  }
  std::vector<int> calls;
  BridgeAIAuction auction;
  if (!c.m_sAuction.empty()) {
    std::istringstream in(c.m_sAuction);
    for (std::string word; in >> word;) {
      const int code = BridgeBidCallCode(word);
      if (code < 0) {
        why = "\"" + word + "\" is not a call (P, X, XX, 1C .. 7N)";
        return false;
      }
      calls.push_back(code);
    }
    // The dealer is the seat that leaves North to call next.
    auction.StartAuction(BridgeAISeat::FromIndex(static_cast<int>((4 - calls.size() % 4) % 4)));
  } else {
    std::vector<int> ours;
    std::istringstream in(c.m_sCalls);
    for (std::string word; in >> word;) {
      const int code = BridgeBidCallCode(word);
      if (code <= 0 || code > 35) {
        why = "\"" + word + "\" is not a bid (1C .. 7N)";
        return false;
      }
      ours.push_back(code);
    }
    if (c.m_nSeat < 1 || c.m_nSeat > 4) {
      why = "the seat is 1 (the dealer) to 4";
      return false;
    }
    // North calls next; our first call came from North or South.
    const int first = ours.size() % 2 == 0 ? 0 : 2;
    auction.StartAuction(BridgeAISeat::FromIndex((first - (c.m_nSeat - 1) + 8) % 4));
    calls.assign(static_cast<size_t>(c.m_nSeat - 1), BridgeAIPlayer::CALLCODE_PASS);
    for (int code : ours) {
      calls.push_back(code);
      calls.push_back(BridgeAIPlayer::CALLCODE_PASS);
    }
  }
  for (int code : calls) {
    const BridgeAICall call = BridgeAIPlayer::GetCallFromCode(code);
    if (!auction.IsAuctionInProgress() || !auction.IsCallLegal(call)) {
      why = "the calls \"" + (c.m_sAuction.empty() ? c.m_sCalls : c.m_sAuction) + "\" are not a legal auction";
      return false;
    }
    auction.AddCall(call);
  }
  if (!auction.IsAuctionInProgress()) {
    why = "the auction is over";
    return false;
  }
  BridgeAIScore score;
  const BridgeAIPartnership& us = BridgeAISeat::North.GetPartnership();
  const BridgeAIPartnership& them = BridgeAISeat::East.GetPartnership();
  score.SetVulnerable(us, c.m_bVulnerable);
  score.SetVulnerable(them, c.m_bOpponentsVulnerable);
  score.SetPartScore(us, c.m_nPartScore);
  BridgeAIPlayerSAYC player(BridgeAIPlayer::INTERMEDIATE);
  BridgeAIAuctionSituation s;
  s.m_pbhHand = &hand;
  s.m_pbaAuction = &auction;
  s.m_pbsScore = &score;
  s.m_pbpaiOpponentUnderstanding = &player;
  BridgeAIPlayerSAYC::EvaluateHand(s);
  FillScoreSituation(s);
  // AssertCorrectCallCount step by step, to learn which entry chose.
  BridgeAIPlayerSAYC::MarkLegalCalls(s);
  answer.m_nEntry = BridgeAIPlayerSAYC::DispatchToRules(s);
  BridgeAIPlayerSAYC::SettleMarkedCalls(s);
  answer.m_nCorrect = BridgeAIPlayerSAYC::CountCorrectCalls(s);
  answer.m_nCall = -1;
  for (int code = 0; code < BridgeAIPlayer::CALLCODE_COUNT; ++code) {
    answer.m_nMarks[code] = s.m_nCallPlausibility[code];
    if (answer.m_nCall < 0 && s.m_nCallPlausibility[code] == BridgeAIPlayer::CORRECT) answer.m_nCall = code;
  }
  answer.m_bSettled = s.m_bNoPartScoreAdjustment;
  return true;
}

// The lesser marks as "1S:2 Pass:1", in call order.
inline std::string BridgeBidLesserMarks(const BridgeBidAnswer& answer) {
  std::string text;
  for (int code = 0; code < BridgeAIPlayer::CALLCODE_COUNT; ++code) {
    if (answer.m_nMarks[code] != 1 && answer.m_nMarks[code] != 2) continue;
    if (!text.empty()) text += ' ';
    text += BridgeBidCallName(code) + ":" + std::to_string(answer.m_nMarks[code]);
  }
  return text;
}

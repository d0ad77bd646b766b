#include "casino/casinodealer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "casino/casinoroom.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/services.h"
#include "kivlib/platform/soundmanager.h"
#include "shell/shell.h"

namespace {

// The dealer's lines as runs of keys: keys first, first + step, ... up to
// last, each with `variants` recorded variants.
struct LineRun {
  int32_t first;
  int32_t last;
  int32_t step;
  int32_t variants;
};

// Blackjack's own lines: the totals (hard four to twenty-one, then the soft
// two-or-twelve to nine-or-nineteen), the call for bets, a seat's loss and
// blackjack, the dealer's bust, insurance, a push, the dealer's blackjack,
// a seat's win, a double down, two situations blackjack never names, and a
// seat's bust; then the other tables' keys.
constexpr LineRun kLineRuns[] = {
    {52000, 52026, 1, 1},   {52050, 52050, 1, 6},   {52075, 52075, 1, 16},  {52101, 52101, 1, 5},
    {52125, 52125, 1, 10},  {52150, 52150, 1, 3},   {52175, 52175, 1, 5},   {52200, 52200, 1, 5},
    {52225, 52225, 1, 15},  {52250, 52250, 1, 5},   {52275, 52275, 1, 10},  {52300, 52300, 1, 10},
    {52325, 52325, 1, 15},

    {50000, 50070, 2, 2},   {50072, 50073, 1, 1},   {50100, 50125, 25, 10},

    {53000, 53000, 1, 25},  {53025, 53025, 1, 10},  {53050, 53050, 1, 5},   {53075, 53125, 25, 2},
    {53150, 53150, 1, 5},   {53175, 53175, 1, 6},   {53200, 53200, 1, 4},   {53225, 53225, 1, 10},
    {53250, 53250, 1, 25},  {53275, 53275, 1, 10},  {53300, 53300, 1, 15},  {53325, 53325, 1, 10},
    {53350, 54075, 25, 4},  {54100, 54225, 25, 2},  {54250, 54250, 1, 5},   {54275, 54275, 1, 2},
    {54300, 54300, 1, 4},   {54325, 54325, 1, 2},   {54350, 54375, 25, 4},  {54400, 54425, 25, 2},
    {54450, 54475, 25, 5},  {54500, 54525, 25, 3},  {54550, 54550, 1, 10},

    {150000, 150033, 3, 3}, {150036, 150052, 4, 4}, {150056, 150071, 5, 5}, {150076, 150076, 1, 3},
    {150079, 150089, 5, 5}, {150094, 150098, 1, 1}, {150099, 150099, 1, 5},

    {160000, 160033, 3, 3}, {160036, 160052, 4, 4}, {160056, 160071, 5, 5}, {160076, 160076, 1, 3},
    {160079, 160089, 5, 5}, {160094, 160098, 1, 1}, {160099, 160099, 1, 5},

    {170000, 170000, 1, 6}, {170006, 170006, 1, 5}, {170011, 170013, 2, 2}, {170015, 170030, 3, 3},
    {170033, 170033, 1, 2}, {170035, 170035, 1, 3},
};

struct LineRow {
  int32_t key;
  int32_t variants;
  bool operator<(const LineRow& other) const { return key < other.key; }
};

// The table of rows, sorted by key, spelled out from the runs once.
const std::vector<LineRow>& LineTable() {
  static const std::vector<LineRow> rows = [] {
    std::vector<LineRow> table;
    for (const LineRun& run : kLineRuns)
      for (int32_t key = run.first; key <= run.last; key += run.step) table.push_back({key, run.variants});
    std::sort(table.begin(), table.end());
    return table;
  }();
  return rows;
}

void CueNowOrLater(kivScript* script, int cue) {
  if (script) script->CueAfter(cue);
}

}  // namespace

CasinoDealer::CasinoDealer() = default;

CasinoDealer::~CasinoDealer() = default;

int CasinoDealer::GetLineCount(int32_t key) {
  const std::vector<LineRow>& table = LineTable();
  auto row = std::lower_bound(table.begin(), table.end(), LineRow{key, 0});
  return row != table.end() && row->key == key ? row->variants : 0;
}

int CasinoDealer::GetLineKeyCount() { return static_cast<int>(LineTable().size()); }

int CasinoDealer::SayLine(int32_t key, int variant, kivScript* script, int cue) {
  const int32_t number = key + variant;
  if (number != NEVER_SPOKEN && KIVshell && ShouldSpeak() && HasLine(key)) {
    m_nVoiceNumber = number;
    return KIVshell->PlayOggSound(number, script, true, VOICE_PRIORITY, true, 1.0f, 0.5f, &m_poVoice);
  }
  CueNowOrLater(script, cue);
  return 0;
}

int CasinoDealer::SayRandomLine(int32_t key, kivScript* script, int cue) {
  return SayLine(key, RandomNumber(GetLineCount(key)), script, cue);
}

bool CasinoDealer::ShouldSpeak() {
  // Without a room there is no table to speak at.
  if (!epoCasinoRoom || !epoCasinoRoom->MayDealerTalk()) return false;
  if (m_bSpeakNext) {
    m_bSpeakNext = false;
    return true;
  }
  Shell* shell = GetShell();
  const int chattiness = shell ? shell->GetCharacterChattiness() : 0;
  if (chattiness <= 0) return false;
  if (chattiness >= 10) return true;
  return RandomNumber(10) < chattiness;
}

bool CasinoDealer::IsSpeaking() {
  VSoundManager* sound = kivShell::SoundManager();
  if (!m_poVoice || !sound) return false;
  // The handle is only the dealer's while its channel still plays his line:
  // a finished line's resource may since have gone to another sound.
  const int channel = sound->FindChannelOfResource(m_poVoice);
  return channel != -1 && channel == sound->FindChannelOfNumber(m_nVoiceNumber) && sound->IsChannelPlaying(channel);
}

void CasinoDealer::HandleEvent(kivEvent& event) {
  if (event.m_nType != EVT_MOUSE_DOWN) return;
  if (KIVshell && IsSpeaking()) KIVshell->StopSoundResource(m_poVoice, true);
  m_poVoice = nullptr;
}

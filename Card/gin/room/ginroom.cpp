#include "Card/gin/room/ginroom.h"

#include "Card/gin/room/ginscripts.h"
#include "host/host.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "shell/character.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int STEP_STATE = 1;

// The room script: its state 1 is the turn step.
class GinRoomScript : public kivScript {
 public:
  explicit GinRoomScript(GinGame& game) : m_rGame(game) {}
  void DoState() override {
    if (GetState() == STEP_STATE) m_rGame.NextStep();
  }

 private:
  GinGame& m_rGame;
};

}  // namespace

GinRoom::GinRoom(Random& random)
    : m_rRandom(random), m_oState(m_oHooks, random), m_oAI(m_oState, random), m_oGame(m_oState, m_oAI, *this, random) {
  m_oState.Init();
}

GinRoom::GinRoom()
    : m_rRandom(GetRandom()),
      m_oState(m_oHooks, m_rRandom),
      m_oAI(m_oState, m_rRandom),
      m_oGame(m_oState, m_oAI, *this, m_rRandom) {
  m_oState.Init();
}

// The room script goes first: it calls into the turn flow.
GinRoom::~GinRoom() { SetScript(nullptr); }

void GinRoom::StartGame() {
  if (!m_poRoomScript) {
    SetScript(new GinRoomScript(m_oGame));
    m_poRoomScript = GetScript();
  }
  m_oGame.StartMatch();
}

void GinRoom::StartChildScript(GinScript* script) {
  std::unique_ptr<GinScript> owned(script);
  owned->Arrive();
}

void GinRoom::CueStep(int ticks) {
  if (m_poRoomScript) m_poRoomScript->CueIn(STEP_STATE, ticks < 0 ? 0 : ticks);
}

void GinRoom::WaitForCue() {
  if (m_poRoomScript) m_poRoomScript->CueIn(STEP_STATE, -1);
}

bool GinRoom::IsPlayerHuman(int seat) {
  Shell* shell = GetShell();
  return shell && shell->IsPlayerHuman(seat);
}

int GinRoom::GetGameSpeed(int kind) {
  Shell* shell = GetShell();
  return shell ? shell->GetGameSpeed(kind) : 0;
}

void GinRoom::Say(const GinChatLine& line, int cueTicks) {
  Shell* shell = GetShell();
  if (!shell) {
    CueStep(cueTicks);
    return;
  }
  shell->DoLipSyncComplete(LipSyncRequestOf(line), m_poRoomScript, cueTicks, true);
}

// The standings dialog arrives with the table; until then it closes at once.
void GinRoom::ShowStandings() { CueStep(0); }

void GinRoom::PlayWinAnimation(int winner) { Room::PlayWinAnimation(m_poRoomScript, winner, -1); }

bool GinRoom::AreRewardsEnabled() {
  Shell* shell = GetShell();
  return shell && shell->AreRewardsEnabled();
}

void GinRoom::GiveReward(int seat, int trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void GinRoom::SaveUser() {
  if (Shell* shell = GetShell()) shell->SaveUser();
}

void GinRoom::ShowMessage(const std::string& text, const char* captionKey) {
  ::ShowMessageBox(text.c_str(), ::GetString(captionKey), host::MBS_OK);
}

const char* GinRoom::GetString(const char* sid) { return ::GetString(sid); }

int GinRoom::GetIniInt(const char* key, int fallback) {
  VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
  return settings ? settings->GetInt(key, fallback) : fallback;
}

std::string GinRoom::GetIniString(const char* key, size_t maxLength) {
  VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
  if (!settings) return std::string();
  char text[513] = {};
  const int size = static_cast<int>(maxLength + 1 < sizeof text ? maxLength + 1 : sizeof text);
  settings->GetString(key, "", text, size);
  return text;
}

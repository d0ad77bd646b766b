#include "shell/player.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/codepage.h"
#include "host/host.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "shell/character.h"
#include "shell/facecreator.h"
#include "kivlib/platform/recordstream.h"
#include "shell/rewards.h"
#include "shell/roominterface.h"
#include "shell/roomqueries.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

int GameRoomCount(Shell* shell) {
  int count = shell ? shell->GetNumberOfGameRooms() : 0;
  return count < 0 ? 0 : count;
}

// The size of a game's block now. A game number without a descriptor holds a
// one-byte block, as the shell answers for it, without asking (and
// asserting) for every profile read.
int GameBlockSize(Shell* shell, int game) {
  if (!shell || !shell->GetRoomInterface(game)) return 1;
  int size = shell->GetSizeOfGameSettings(game);
  return size < 0 ? 0 : size;
}

int DefaultNumPlayers(Shell* shell, int game) {
  if (!shell || !shell->GetRoomInterface(game)) return 4;
  return shell->GetDefaultNumPlayers(game);
}

int ProductBlockSize(Shell* shell) {
  int size = shell ? shell->GetSizeOfProductSpecificSettings() : 0;
  return size < 0 ? 0 : size;
}

// A fresh block of the game's size with the game's defaults.
void DefaultGameBlock(Shell* shell, int game, std::vector<uint8_t>& block) {
  block.assign(static_cast<size_t>(GameBlockSize(shell, game)), 0);
  if (shell && !block.empty()) shell->InitGameSettings(game, AsGameSettingsBlock(block.data()));
}

// The defaults of the settings record (after it was cleared).
void DefaultSettings(Shell* shell, GameSettings& s) {
  s.m_bWinAnimation = 1;
  s.m_bSoundEffects = 1;
  s.m_bCharactersSpeak = 1;
  s.m_nGameSpeed = 3;
  s.m_nChattiness = 5;
  int rooms = GameRoomCount(shell);
  if (rooms > GameSettings::GAME_ROOMS) rooms = GameSettings::GAME_ROOMS;
  for (int g = 0; g < rooms; ++g) {
    s.m_aNumPlayers[g] = static_cast<uint8_t>(DefaultNumPlayers(shell, g));
    s.m_aShowGettingStarted[g] = 1;
  }
  s.m_nRewardsPage = 20000;
  s.m_nCatalogPage = 1;
  s.m_nChecklistPage = 1;
  s.m_bShowRewardsWarning = 1;
  s.m_bMusicOn = 1;
  s.m_nMusicVolume = 5;
  s.m_nSong = shell && shell->GetNumSongs() > 0 ? shell->GetSongId(0) : 0;
  s.m_bRewardTagOpen = 1;
  s.m_nCardBack = shell ? shell->GetDefaultCardBack() : 0;
  s.m_nCardFront = 1;
  s.m_nBackground = -1;
  s.m_bBackgroundNoise = shell && shell->ProductHasBackgroundNoise() ? 1 : 0;
  if (shell) shell->SetProductDefaultSettings(s);
}

void CheckNotEmpty(const Player& player) {
  if (player.IsEmpty()) Assert("!IsEmpty()", __FILE__, __LINE__);
}

}  // namespace

// ---------------------------------------------------------------------------
Player::Player() = default;

Player::~Player() {
  DeleteCharacter();
  FreeSettings();
}

void Player::ResetGameStatistics(int game) {
  Shell* shell = GetShell();
  if (!shell) return;
  if (game == -1) game = shell->GetCurRoom();
  if (GameSettingsBlock* block = GetGameSettings(game)) shell->ResetGameStatistics(game, block);
}

void Player::ResetProductSettings() {}

void Player::Init(int seat, int32_t type) {
  m_nSeat = seat;
  m_nCharacter = -1;
  m_nThird = -1;
  m_szProfilePath.clear();
  ResetSettings();
  m_oSettings.m_nPlayerType = type;
  Shell* shell = GetShell();
  for (int g = 0; g < GameRoomCount(shell); ++g) ResetGameSettings(g);
  m_oProductBlock.assign(static_cast<size_t>(ProductBlockSize(shell)), 0);
  ResetProductSettings();
}

void Player::ResetSettings() {
  Shell* shell = GetShell();
  m_oSettings.ClearForReset();
  DefaultSettings(shell, m_oSettings);
  if (shell && shell->AreRewardsEnabled() && !m_poRewards) m_poRewards = new Rewards(this);
}

void Player::ResetGameSettings(int game) {
  Shell* shell = GetShell();
  int rooms = GameRoomCount(shell);
  if (game < 0 || game >= rooms) return;
  if (m_oGameBlocks.size() < static_cast<size_t>(rooms)) m_oGameBlocks.resize(static_cast<size_t>(rooms));
  DefaultGameBlock(shell, game, m_oGameBlocks[static_cast<size_t>(game)]);
}

void Player::FreeSettings() {
  m_oProductBlock.clear();
  m_oGameBlocks.clear();
  m_oSettings.Clear();
  if (!m_bSharedRewards) delete m_poRewards;
  m_poRewards = nullptr;
  m_bSharedRewards = false;
}

void Player::ShareRewards(Rewards* rewards) {
  if (!m_bSharedRewards) delete m_poRewards;
  m_poRewards = rewards;
  m_bSharedRewards = rewards != nullptr;
}

void Player::CopyFrom(Player& other) {
  if (&other == this) return;
  m_nSeat = other.m_nSeat;
  m_nCharacter = other.m_nCharacter;
  std::string path = other.m_szProfilePath;
  m_szProfilePath = path;
  DeleteCharacter();
  if (!path.empty()) {
    Load(path.c_str());
    return;
  }
  FreeSettings();
  m_oSettings = other.m_oSettings;
}

void Player::CopyBlocksFrom(const Player& other) {
  if (&other == this) return;
  m_oProductBlock = other.m_oProductBlock;
  m_oGameBlocks = other.m_oGameBlocks;
}

// ---------------------------------------------------------------------------
// The profile file.

namespace {

// What a profile holds, and what reading it had to default because the file
// holds a block of another layout than the program's now.
struct ProfileRecord {
  GameSettings settings;
  std::vector<uint8_t> product;
  std::vector<std::vector<uint8_t>> games;
  bool settingsDefaulted = false;
  bool productDefaulted = false;
  bool gameBlockDefaulted = false;
};

// A size read before a block, skipped whole when the block is not taken; a
// size that does not fit the file fails the stream.
void SkipBlock(RecordStream& s, int32_t size) { s.Skip(size >= 0 ? static_cast<size_t>(size) : SIZE_MAX); }

// The whole profile, both ways: the settings record, the product's block and
// one block per game room, each after its size. Reading takes a block only at
// the size the program has for it now; a block of another size is skipped
// whole (so what follows it is still found) and defaulted.
void SyncProfile(RecordStream& s, Shell* shell, ProfileRecord& r) {
  const int32_t layout = shell ? shell->GetSettingsRecordSize() : GameSettings::SIZE;
  int32_t size = layout;
  s.Sync(size);
  if (s.Failed()) return;
  if (size == layout) {
    if (shell)
      shell->SyncSettingsRecord(s, r.settings);
    else
      r.settings.Sync(s);
  } else {
    DefaultSettings(shell, r.settings);
    r.settingsDefaulted = true;
    SkipBlock(s, size);
  }

  if (s.IsReading()) r.product.assign(static_cast<size_t>(ProductBlockSize(shell)), 0);
  int32_t productSize = static_cast<int32_t>(r.product.size());
  s.Sync(productSize);
  if (s.Failed()) return;
  if (productSize >= 0 && static_cast<size_t>(productSize) == r.product.size()) {
    s.SyncBytes(r.product.data(), r.product.size());
  } else {
    r.productDefaulted = true;
    SkipBlock(s, productSize);
  }

  const int rooms = GameRoomCount(shell);
  r.games.resize(static_cast<size_t>(rooms));
  for (int g = 0; g < rooms && !s.Failed(); ++g) {
    auto& block = r.games[static_cast<size_t>(g)];
    int32_t blockSize = static_cast<int32_t>(block.size());
    s.Sync(blockSize);
    if (s.Failed()) break;
    const int32_t taken = s.IsReading() ? GameBlockSize(shell, g) : blockSize;
    if (blockSize >= 0 && blockSize == taken) {
      if (s.IsReading()) block.assign(static_cast<size_t>(blockSize), 0);
      s.SyncBytes(block.data(), block.size());
    } else {
      SkipBlock(s, blockSize);
      DefaultGameBlock(shell, g, block);
      r.gameBlockDefaulted = true;
    }
  }
}

// What a profile read whole holds when the program wrote it: a person, with
// a name a player could type, one of the program's portraits, a card front
// and the rewards pages the dialogs set, and a product block the product
// finds sound. Anything else came from damage. Settings of another layout
// were defaulted and are not judged; written back, they are an empty seat
// without a name, which reads again.
bool IsSoundProfile(Shell* shell, const ProfileRecord& r) {
  if (!r.settingsDefaulted) {
    const GameSettings& g = r.settings;
    const bool defaulted = g.m_nPlayerType == PLAYER_EMPTY && !g.m_szName[0];
    if ((!IsHumanType(g.m_nPlayerType) && !defaulted) || !host::IsPrintable1252(g.m_szName)) return false;
    const int portraits = shell ? shell->GetNumPortraits() : 0;
    if (g.m_nPlayerType == PLAYER_PORTRAIT && (g.m_nPortraitIndex < 0 || (portraits > 0 && g.m_nPortraitIndex >= portraits)))
      return false;
    if (g.m_nCardFront < 0 || g.m_nCardFront > 3) return false;
    if (shell && shell->AreRewardsEnabled() &&
        (g.m_nRewardsPage < 20000 || g.m_nRewardsPage > 20004 || g.m_nChecklistSortColumn < 0 ||
         g.m_nChecklistSortColumn > 2 || g.m_nChecklistSortDirection < 0 || g.m_nChecklistSortDirection > 1))
      return false;
  }
  return r.productDefaulted || !shell || shell->IsProductBlockSound(r.product);
}

}  // namespace

bool Player::Load(const char* path) {
  if (!path || !path[0]) return false;
  std::string bytes;
  if (!ReadWholeFileBytes(path, bytes)) return false;
  // Everything is read into a candidate first, so a damaged file changes
  // neither the player nor the file.
  Shell* shell = GetShell();
  RecordStream in(bytes);
  ProfileRecord record;
  SyncProfile(in, shell, record);
  if (in.Failed() && in.GetPosition() == 0) {
    // Too short to hold even its first size: not a profile of ours, or one
    // cut short. It is left on disk as it is.
    DebugPrintf("Player::Load(): %s is too short to be a profile\n", path);
    return false;
  }
  if (in.Failed()) {
    DebugPrintf("Player::Load(): %s is damaged near byte %zu; it is left as it is\n", path, in.GetPosition());
    return false;
  }
  if (!IsSoundProfile(shell, record)) {
    DebugPrintf("Player::Load(): %s holds values no profile has; it is left as it is\n", path);
    return false;
  }

  m_szProfilePath = path;
  FreeSettings();
  m_oSettings = record.settings;
  m_oProductBlock = std::move(record.product);
  m_oGameBlocks = std::move(record.games);
  if (record.settingsDefaulted) {
    Assert("i == sizeof(GameSettings)", __FILE__, __LINE__);
    if (shell && shell->AreRewardsEnabled() && !m_poRewards) m_poRewards = new Rewards(this);
  }
  if (record.productDefaulted && !m_oProductBlock.empty()) {
    ResetProductSettings();
    Assert("i == shell->GetSizeOfProductSpecificSettings()", __FILE__, __LINE__);
  }
  if (record.gameBlockDefaulted) Save();

  if (shell && shell->AreRewardsEnabled() && IsHuman()) {
    if (!m_poRewards) m_poRewards = new Rewards(this);
    m_poRewards->Load(this);
    int massive = gApp && gApp->m_poSettings ? gApp->m_poSettings->GetInt("MassiveBucks", -1) : -1;
    if (massive > 0) m_poRewards->SetBalance(100000);
  }
  return true;
}

bool Player::Save() {
  if (m_szProfilePath.empty()) {
    Assert("false", __FILE__, __LINE__);
    return false;
  }
  ProfileRecord record;
  record.settings = m_oSettings;
  record.product = m_oProductBlock;
  record.games = m_oGameBlocks;
  RecordStream out;
  SyncProfile(out, GetShell(), record);
  host::WriteFailure why = host::WriteFailure::NONE;
  Shell* shell = GetShell();
  if (!WriteFileReplacing(m_szProfilePath.c_str(), out.Bytes(), &why)) {
    DebugPrintf("Player::Save(): cannot write %s\n", m_szProfilePath.c_str());
    // Saves follow every change of a setting, and several players may
    // stand for one file: one message for a run of failures is enough.
    if (!shell || shell->GetSaveFailures().FirstOfRun(m_szProfilePath, why)) TellProfileNotSaved(why);
    return false;
  }
  if (shell) shell->GetSaveFailures().Written(m_szProfilePath);
  return true;
}

void Player::TellProfileNotSaved(host::WriteFailure why) {
  TellNotSaved(GetString("SID_SHELL_PROFILESAVEFAILED"), why, "SID_SHELL_PROFILESAVEFAILED_TITLE");
}

// ---------------------------------------------------------------------------
GameSettingsBlock* Player::GetGameSettings(int game) {
  if (game == -1) game = KIVshell ? KIVshell->GetCurRoom() : -1;
  if (game < 0 || static_cast<size_t>(game) >= m_oGameBlocks.size()) return nullptr;
  auto& block = m_oGameBlocks[static_cast<size_t>(game)];
  return block.empty() ? nullptr : AsGameSettingsBlock(block.data());
}

int Player::GetGameSettingsSize(int game) const {
  if (game < 0 || static_cast<size_t>(game) >= m_oGameBlocks.size()) return 0;
  return static_cast<int>(m_oGameBlocks[static_cast<size_t>(game)].size());
}

int Player::GetSettingByte(int game) {
  if (game < 0 || game >= GameSettings::GAME_ROOMS) return 0;
  return m_oSettings.m_aNumPlayers[game];
}

int32_t Player::GetCardBack() {
  CheckNotEmpty(*this);
  return m_oSettings.m_nCardBack;
}

int Player::GetCardFront() {
  CheckNotEmpty(*this);
  return m_oSettings.m_nCardFront;
}

int32_t Player::GetBackground() {
  CheckNotEmpty(*this);
  return m_oSettings.m_nBackground;
}

int32_t Player::GetSong() {
  CheckNotEmpty(*this);
  return m_oSettings.m_nSong;
}

int Player::GetShowGettingStarted(int game) {
  CheckNotEmpty(*this);
  if (game < 0 || game >= GameSettings::GAME_ROOMS) return 0;
  return m_oSettings.m_aShowGettingStarted[game];
}

const char* Player::GetFaceFile() {
  CheckNotEmpty(*this);
  return m_oSettings.m_szFaceFile;
}

int32_t Player::GetPortraitIndex() {
  CheckNotEmpty(*this);
  return m_oSettings.m_nPortraitIndex;
}

// ---------------------------------------------------------------------------
// The figure.

void Player::SetCharacter(int32_t character) {
  if (m_poCharacter) m_poCharacter->StopTalking(false);
  m_nCharacter = character;
  if (character == -1) return;
  if (Shell* shell = GetShell()) shell->GetCharacterNameCopy(character, m_oSettings.m_szName, GameSettings::NAME_SIZE);
}

void Player::CreateCharacter(int32_t character, kivPlane* plane, bool a, bool b, bool c) {
  if (character != -1) {
    m_oSettings.m_nPlayerType = PLAYER_COMPUTER;
    SetCharacter(character);
  }
  DeleteCharacter();
  m_poCharacter = new Character;
  if (!plane && KIVshell) plane = KIVshell->pMainPlane;
  m_poCharacter->Init(this, plane, a, b, c);
  Shell* shell = GetShell();
  if (!shell || !shell->IsGameRoom(-1)) return;
  if (m_nSeat < shell->GetMaxPlayers(shell->GetCurRoom())) {
    int x = CurrentRoomSeatX(m_nSeat);
    m_poCharacter->MoveTo(x, CurrentRoomSeatY(m_nSeat));
    if (CurrentRoomShowsCharacters() && x != -1) m_poCharacter->Show(false, 0);
  }
}

void Player::DeleteCharacter() {
  // The balloon lies on the character's plane: it goes with the character.
  delete m_poBalloonText;
  m_poBalloonText = nullptr;
  delete m_poBalloonRect;
  m_poBalloonRect = nullptr;
  if (!m_poCharacter) return;
  m_poCharacter->Hide(true);
  delete m_poCharacter;
  m_poCharacter = nullptr;
}

bool Player::IsTalking() const { return m_poCharacter && m_poCharacter->IsTalking(); }
bool Player::IsSpeaking() const { return m_poCharacter && m_poCharacter->IsSpeaking(); }

bool Player::CanSpeakAsHuman() const {
  if (!IsHuman() || !m_poCharacter) return false;
  FaceCreatorFace face;
  return face.Load(m_oSettings.m_szFaceFile) && face.CanSpeak();
}

void Player::SetPlaqueText(const char* text) {
  if (!m_poCharacter || !m_poCharacter->GetPlaque()) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  m_poCharacter->GetPlaque()->SetText(text);
}

void Player::SetBalloonText(const char* text) {
  if (!m_poCharacter) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  if (!text || !*text) {
    if (m_poBalloonRect) m_poBalloonRect->Hide();
    if (m_poBalloonText) m_poBalloonText->Hide();
    return;
  }
  // Drawn as a plaque tag's balloon: pale yellow, font 4, 125 pixels wide,
  // a 20-pixel line per 23 characters, over the cards.
  constexpr int WIDTH = 125, PRIORITY = 1000, FONT = 4, JUSTIFICATION = 48;
  kivPlane* plane = m_poCharacter->GetPlane();
  if (!m_poBalloonRect) {
    m_poBalloonRect = MakeWidgetPart(new kivRect);
    m_poBalloonRect->SetPlane(plane);
    m_poBalloonRect->InitAt(0, 0, PRIORITY, -1);
    m_poBalloonRect->SetFillColor(252, 248, 199);
    m_poBalloonText = MakeWidgetPart(new kivText);
    m_poBalloonText->SetPlane(plane);
    m_poBalloonText->Init(text, FONT, 0, 0, 0, 0, PRIORITY + 1, JUSTIFICATION, -1);
  }
  const int length = static_cast<int>(std::strlen(text));
  const int height = (length / 23) * 20 + 20;
  const int roomWidth = KIVshell && KIVshell->pMainPlane ? KIVshell->pMainPlane->GetWidth() : 800;
  const int anchorX = m_poCharacter->GetAnchorX(), anchorY = m_poCharacter->GetAnchorY();
  int x = m_poCharacter->IsOnLeftSide() ? anchorX + 10 : anchorX - WIDTH - 10;
  x = std::max(0, std::min(x, roomWidth - WIDTH));
  const int y = std::max(0, anchorY - height - 4);
  m_poBalloonRect->SetSize(WIDTH, height);
  m_poBalloonRect->MoveTo(x, y);
  m_poBalloonRect->Show();
  m_poBalloonText->SetText(text);
  m_poBalloonText->SetWidth(WIDTH - 6);
  m_poBalloonText->SetHeight(height - 7);
  m_poBalloonText->MoveTo(x + 3, y + 4);
  m_poBalloonText->Show();
}

bool Player::IsPreferredOpponent(int32_t character) {
  CheckNotEmpty(*this);
  Shell* shell = GetShell();
  int index = shell ? shell->FindAICharacterIndex(character) : 0;
  if (index < 0 || index >= GameSettings::CHARACTERS) return false;
  return m_oSettings.m_aPreferredOpponent[index] != 0;
}

void Player::SetPreferredOpponent(int32_t character, bool flag) {
  Shell* shell = GetShell();
  int index = shell ? shell->FindAICharacterIndex(character) : 0;
  if (index < 0 || index >= GameSettings::CHARACTERS) return;
  m_oSettings.m_aPreferredOpponent[index] = flag ? 1 : 0;
}

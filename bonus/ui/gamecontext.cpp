/*
 * Builds and holds the services the screens share: effects, log, profile, fonts, sound, dictionary
 * and rules. Init makes them in an order where later parts use earlier ones, and a failed sound or
 * dictionary does not stop it. Profile loading and saving work only after Init has made the
 * profile block. The music and sound pointers stay null without a sound device, and the code here
 * tests them before use.
 */
#include "bonus/ui/gamecontext.h"

#include <cctype>
#include <cstdio>

#include "bonus/engine/application.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/oggengine.h"
#include "bonus/engine/oggplayer.h"
#include "bonus/engine/sound.h"
#include "bonus/engine/timer.h"
#include "bonus/ui/particlefx.h"
#include "bonus/ui/particlesystem.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/ruleset.h"

#ifndef SELVO_VERSION_TEXT
#define SELVO_VERSION_TEXT "unknown"
#endif

namespace {

// Systems are numbered from 1, so number n lies at m_systems[n - 1]. One effect can feed a range:
// the mark for 100 drives systems 10 to 15.
struct EffectRow {
  const char* file;
  int32_t firstSystem, lastSystem;  // 0: bound later, by the screen that needs it
};

// A row's place is the index that EffectFile and GetEffect take, so moving a row changes which
// effect their callers get.
constexpr EffectRow EFFECTS[CGameContext::kEffects] = {
    {"800x600/PARTICLES/PtclFX_Expl_Colorstars.lij", 1, 1},
    {"800x600/PARTICLES/PtclFX_Impl_Colorstars.lij", 2, 2},
    {"800x600/PARTICLES/PtclFX_Strew_Colorstars.lij", 0, 0},
    {"800x600/PARTICLES/PtclFX_ExplHot_Colorstars.lij", 4, 4},
    {"800x600/PARTICLES/PtclFX_Time_mark.lij", 6, 6},
    {"800x600/PARTICLES/PtclFX_Hint_mark.lij", 5, 5},
    {"800x600/PARTICLES/PtclFX_Remover_mark.lij", 8, 8},
    {"800x600/PARTICLES/PtclFX_Redeal_mark.lij", 9, 9},
    {"800x600/PARTICLES/PtclFX_Joker_mark.lij", 7, 7},
    {"800x600/PARTICLES/PtclFX_mark_100.lij", 10, 15},
    {"800x600/PARTICLES/PtclFX_mark_150.lij", 0, 0},
    {"800x600/PARTICLES/PtclFX_mark_200.lij", 0, 0},
    {"800x600/PARTICLES/PtclFX_mark_250.lij", 0, 0},
    {"800x600/PARTICLES/PtclFX_mark_500.lij", 0, 0},
    {"800x600/PARTICLES/PtclFX_mark_800.lij", 0, 0},
};

}  // namespace

CGameContext::CGameContext() : m_library(std::make_unique<CParticleFxLibrary>()) {
  // The systems exist from the constructor on, but they get their image pack only in Init.
  for (auto& system : m_systems) system = std::make_unique<CParticleSystem>();
  random.Seed(static_cast<int32_t>(GetTickCountMs()));
}

// The sound goes before the systems and the library its descriptions live in.
CGameContext::~CGameContext() {
  // Both objects were made by the sound engine, so the pointers are dropped before it goes and are
  // not deleted here.
  m_music = nullptr;
  m_sounds = nullptr;
  m_ogg.reset();
  for (auto& system : m_systems) system.reset();
  m_library.reset();
}

const char* CGameContext::EffectFile(int32_t i) { return i >= 0 && i < kEffects ? EFFECTS[i].file : nullptr; }

int32_t CGameContext::Init(CApplication* application, CImagePack* pack) {
  m_application = application;
  m_pack = pack;
  // A separate effect pack, when one is set, serves the library and the systems alike; otherwise
  // both draw from the interface pack.
  CImagePack* effectPack = m_effectPack ? m_effectPack : pack;
  m_library->imagePack = effectPack;
  for (int32_t i = 0; i < kEffects; ++i) m_effects[i] = m_library->LoadEffect(EFFECTS[i].file);

  // The log is made before the sound and the dictionary, because their failures are written to it.
  m_log = std::make_unique<CHtmlLog>(kLogName);
  m_log->Print("Project: %s", CFontSet::GetTitle());
  m_log->Print("Version: %s", SELVO_VERSION_TEXT);

  m_profile = std::make_unique<ProfileBlock>();

  m_fonts.Init(pack);
  m_factory.Init(pack, &m_fonts, &random);
  for (auto& system : m_systems) system->imagePack = effectPack;

  m_ogg = std::make_unique<COggEngine>();
  // When the sound does not open, both pointers stay null and the rest of Init goes on.
  if (OpenSound(*m_ogg)) {
    m_music = m_ogg->CreateMusicPlayer("OGG\\");
    m_sounds = m_ogg->CreateSoundEngine(kSounds, "SOUNDS\\");
  }
  // A missing or damaged effect plays silence; the log says which.
  for (int32_t i = 0; m_sounds && i < kSounds; ++i) {
    if (m_sounds->IndexOf(i) < 0) m_log->Error("The effect SOUNDS/%d.ogg could not be read; it plays silence", i);
  }

  m_dictionary = std::make_unique<CDictionary>();
  if (m_dictionary->Load(0, "DICTIONARY", filekeys::DICTIONARY, 1) != DICT_OK) {
    m_log->Error("The dictionary could not be read (error %d at %d)", m_dictionary->GetError(),
                 m_dictionary->GetErrorPos());
  }

  // The work image takes the window's size, so none is made without an application.
  if (application) m_fonts.CreateWorkImage(application->GetWidth(), application->GetHeight());

  m_ruleset = std::make_unique<CRuleset>();
  // The result speaks for the rules alone; a caller learns of a bad dictionary from the
  // dictionary's own error.
  return m_ruleset->Load(m_log.get());
}

int32_t CGameContext::OpenSound(COggEngine& engine) { return engine.Init(); }

void CGameContext::RestSoundIfSilent() {
  if (host::SoundDevice* device = m_ogg ? m_ogg->GetDevice() : nullptr) device->RestIfSilent();
}

// False means that the defaults are in use, or that Init has not made a block yet. A failure with
// an empty text is not logged and leaves setAside as it was, so the caller can tell a file that
// was kept from a start with nothing to report.
bool CGameContext::LoadProfile(std::string* setAside, bool* folder) {
  if (!m_profile) return false;
  std::string failure;
  if (m_profile->Load(kProfileFolder, &failure)) return true;
  if (folder) *folder = failure == ProfileBlock::kFolderInPlace;
  // Nothing is lost: the damaged file waits beside the new one.
  if (!failure.empty() && m_log) {
    m_log->Error("The profile %s/%08d.bin %s; it is kept as %08d.bad and the players start afresh", kProfileFolder,
                 ProfileBlock::kFileNumber, failure.c_str(), ProfileBlock::kFileNumber);
  }
  if (!failure.empty() && setAside) {
    // The number is padded to eight digits: 7 would give 00000007.bad.
    char kept[64];
    std::snprintf(kept, sizeof kept, "%s/%08d.bad", kProfileFolder, ProfileBlock::kFileNumber);
    *setAside = kept;
  }
  // The block is set up afresh after every failed load, so play does not start from a half-read
  // one.
  m_profile->Init();
  return false;
}

namespace {

// Why the profile was not written, in the words of the log and the alerts.
std::string ProfileNotSavedReason(host::WriteFailure why) {
  // The reasons begin in lower case and have no full stop, because they are set into longer
  // sentences.
  char file[64];
  std::snprintf(file, sizeof file, "%s/%08d.bin", CGameContext::kProfileFolder, ProfileBlock::kFileNumber);
  switch (why) {
    case host::WriteFailure::NO_ROOM:
      return "there is no room left on the disk";
    case host::WriteFailure::NOT_ALLOWED:
      return std::string("the folder ") + CGameContext::kProfileFolder + " is read-only";
    case host::WriteFailure::FOLDER_IN_THE_WAY:
      return std::string("a folder stands where the file ") + file + " belongs";
    default:
      return "the disk would not take the file";
  }
}

}  // namespace

bool CGameContext::SaveProfile(host::WriteFailure* failure) {
  // OTHER is stored before anything is tried, so a call without a profile block reports a reason
  // too. It also stays there after a successful save, so the value counts only when the result is
  // false.
  if (failure) *failure = host::WriteFailure::OTHER;
  if (!m_profile) return false;
  host::WriteFailure why = host::WriteFailure::NONE;
  if (m_profile->Save(kProfileFolder, &why)) return true;
  if (m_log) {
    m_log->Error("The profile %s/%08d.bin could not be written: %s; the file keeps what was saved before",
                 kProfileFolder, ProfileBlock::kFileNumber, ProfileNotSavedReason(why).c_str());
  }
  if (failure) *failure = why;
  return false;
}

std::string CGameContext::ProfileNotSavedText(host::WriteFailure why) {
  std::string reason = ProfileNotSavedReason(why);
  // The cast matters because toupper is not defined for a negative char.
  reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  return "Your progress could not be saved. " + reason +
         ", so the players' profile keeps what was saved before.";
}

// Gives each system its effect and ties it to the screen. The effects are looked up in the
// library, so Init must have loaded them. Rows with first system 0 are passed over; the systems of
// a range share one effect.
void CGameContext::BindStartEffects(CScreen* screen) {
  for (const EffectRow& row : EFFECTS) {
    if (row.firstSystem == 0) continue;
    CParticleFx* fx = m_library->FindEffect(row.file);
    for (int32_t n = row.firstSystem; n <= row.lastSystem; ++n) {
      m_systems[n - 1]->SetEffect(fx);
      m_systems[n - 1]->AttachToScreen(screen);
    }
  }
}

CParticleFx* CGameContext::GetEffect(int32_t i) const { return i >= 0 && i < kEffects ? m_effects[i] : nullptr; }

CParticleSystem* CGameContext::GetEffectSystem(int32_t n) const {
  return n >= 1 && n <= kEffects ? m_systems[n - 1].get() : nullptr;
}

// Without a sound device there is no player, and the music stays silent.
void CGameContext::SelectTune(int32_t menu, int32_t alternate) {
  if (!m_profile || m_profile->Current().musicOn != 1 || !m_music) return;
  // The menu wins over alternate: it gets tune 0 either way.
  const int32_t tune = menu ? 0 : alternate ? 3 : 4;
  m_music->ClearPlaylist();
  m_music->AddToPlaylist(tune);
  PlayTune(tune, 1);
  m_music->SetVolume(m_profile->Current().musicVolume);
  m_music->SetRandom(0);
}

// A tune that is already playing is not started again; only its mode and volume are set, so
// choosing it twice causes no break. Another tune is stopped first.
void CGameContext::PlayTune(int32_t tune, int32_t loop) {
  if (!m_music) return;
  m_music->SetMode(loop ? COggPlayer::MODE_REPEAT : COggPlayer::MODE_ONCE);
  bool played = true;
  if (!m_music->IsPlaying()) {
    played = m_music->Play(tune);
  } else if (m_music->GetCurrentTune() != tune) {
    m_music->Stop();
    played = m_music->Play(tune);
  }
  // A missing or damaged tune leaves the music silent; the log says which.
  if (!played && m_log) m_log->Error("The tune OGG/%d.ogg could not be played; the music is silent", tune);
  if (m_profile) m_music->SetVolume(m_profile->Current().musicVolume);
}

void CGameContext::SetTuneCounter(int32_t n) {
  // A negative number keeps the counter and just plays its tune. The counter is kept even while
  // the music is off.
  if (n >= 0) m_tuneCounter = n;
  if (m_profile && m_profile->Current().musicOn == 1) PlayTune(m_tuneCounter, 1);
}

// What every screen shares: the profile, the random numbers, the sound and
// the music, the fonts, the texts of the dictionary, the log, the ruleset and
// the fifteen particle effect systems.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "bonus/engine/sinetable.h"
#include "bonus/game/subtractiverandom.h"
#include "bonus/ui/controlfactory.h"
#include "bonus/ui/fontset.h"
#include "host/writefailure.h"

class CApplication;
class CDictionary;
class CHtmlLog;
class CImagePack;
class COggEngine;
class COggPlayer;
class CParticleFx;
class CParticleFxLibrary;
class CParticleSystem;
class CRuleset;
class CScreen;
class CSoundEngine;
class ProfileBlock;

class CGameContext {
 public:
  static constexpr int32_t kEffects = 15;
  static constexpr int32_t kSounds = 36;
  static constexpr const char* kLogName = "PELLOR_SELVO_SOLITAIRE.HTML";
  static constexpr const char* kProfileFolder = "PROFILES";

  CGameContext();
  virtual ~CGameContext();
  CGameContext(const CGameContext&) = delete;
  CGameContext& operator=(const CGameContext&) = delete;

  // Keeps the application and its interface pack and makes every shared
  // service, in this order: effect descriptions, log, profile, fonts, effect
  // systems, sound and music, dictionary, work image, ruleset. The ruleset's
  // result.
  int32_t Init(CApplication* application, CImagePack* pack);
  // Before Init: the pack the effects draw from, when it is not the
  // interface pack (the demo keeps the game's pictures in a pack of their
  // own).
  void SetEffectPack(CImagePack* pack) { m_effectPack = pack; }

  // Reads the profile file; a damaged one (or a folder in its place) has
  // been moved aside and the defaults kept, which the log then says,
  // `setAside` names what it is kept as and `folder` tells whether it was a
  // folder. False when the defaults stand.
  bool LoadProfile(std::string* setAside = nullptr, bool* folder = nullptr);
  // Writes the profile file; a write that fails leaves the old file whole,
  // is an error in the log, and says why in failure when one is given.
  bool SaveProfile(host::WriteFailure* failure = nullptr);
  // What the player is told when the profile could not be written.
  static std::string ProfileNotSavedText(host::WriteFailure why);

  // Binds the systems to their descriptions as the program starts and
  // attaches them to the screen: 1, 2 and 4 to 15; 3 waits for the level
  // completed screen.
  void BindStartEffects(CScreen* screen);

  // The menu tune (0), the alternate one (3) or the game's (4), looping,
  // when the player wants music.
  void SelectTune(int32_t menu, int32_t alternate);
  // Plays the tune (repeating it when loop), unless it plays already.
  void PlayTune(int32_t tune, int32_t loop);
  // A value of 0 or more becomes the tune counter; then, when the player
  // wants music, that tune plays.
  void SetTuneCounter(int32_t n);
  int32_t GetTuneCounter() const { return m_tuneCounter; }

  // The effect description of row i of the table (0 to 14), or null.
  CParticleFx* GetEffect(int32_t i) const;
  // Effect system 1 to 15, or null.
  CParticleSystem* GetEffectSystem(int32_t n) const;

  int32_t started = 0;
  CSubtractiveRandom random;
  CSineTable sineTable;

  ProfileBlock* GetProfile() const { return m_profile.get(); }
  CApplication* GetApplication() const { return m_application; }
  CImagePack* GetImagePack() const { return m_pack; }
  CFontSet* GetFonts() { return &m_fonts; }
  // Builds the dialogs' controls from the pack, the fonts and the random
  // numbers.
  CControlFactory* GetControlFactory() { return &m_factory; }
  CDictionary* GetDictionary() const { return m_dictionary.get(); }
  CHtmlLog* GetLog() const { return m_log.get(); }
  CRuleset* GetRuleset() const { return m_ruleset.get(); }
  // Null without a sound device.
  COggPlayer* GetMusicPlayer() const { return m_music; }
  CSoundEngine* GetSoundEngine() const { return m_sounds; }
  // Once a frame: the sound device stops mixing while nothing plays.
  void RestSoundIfSilent();

  // The file of the effect table's row i.
  static const char* EffectFile(int32_t i);

 protected:
  // Opens the sound device; 0 when there is none, and the game is silent.
  virtual int32_t OpenSound(COggEngine& engine);

 private:
  CApplication* m_application = nullptr;
  CImagePack* m_pack = nullptr;
  CImagePack* m_effectPack = nullptr;
  std::unique_ptr<ProfileBlock> m_profile;
  std::unique_ptr<COggEngine> m_ogg;
  COggPlayer* m_music = nullptr;
  CSoundEngine* m_sounds = nullptr;
  CFontSet m_fonts;
  CControlFactory m_factory;
  std::unique_ptr<CDictionary> m_dictionary;
  std::unique_ptr<CHtmlLog> m_log;
  std::unique_ptr<CRuleset> m_ruleset;
  std::unique_ptr<CParticleFxLibrary> m_library;
  std::unique_ptr<CParticleSystem> m_systems[kEffects];
  CParticleFx* m_effects[kEffects] = {};
  int32_t m_tuneCounter = 1;
};

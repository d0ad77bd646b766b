/*
 * Plays one numbered Ogg Vorbis file from a folder and holds the process until playback ends. Both
 * commands take the same course: check the arguments, build the folder prefix, open the device,
 * load, start, then poll in WaitWhile. The engine is a local of each command and hands out the
 * pointer used for playing, so the wait has to come before the return.
 */
#include "tools/selvotool/soundcommand.h"

#include <chrono>
#include <thread>

#include "bonus/engine/oggengine.h"
#include "bonus/engine/oggplayer.h"
#include "bonus/engine/sound.h"

namespace {

// Nine digits at most keep std::stoi from overflowing, and signs and spaces are refused. The range
// test comes after out is written, so out counts only when the result is true.
bool ParseNumber(const std::string& text, int32_t low, int32_t high, int32_t& out) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoi(text);
  return out >= low && out <= high;
}

// The engine's file names are folder + "%d.ogg".
std::string FolderPrefix(std::string folder) {
  // An empty folder stays empty, which leaves the names relative to the current directory.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

bool OpenDevice(COggEngine& engine, std::ostream& err) {
  if (engine.Init()) return true;
  err << "no sound device: nothing can be heard\n";
  return false;
}

void WaitWhile(const auto& playing) {
  while (playing()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace

int RunPlaySoundCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int32_t number = 0;
  if (args.size() != 2 || !ParseNumber(args[1], 0, CSoundEngine::MAX_SOUNDS - 1, number)) {
    err << "usage: selvo-tool play-sound FOLDER N (N from 0 to 255)\n";
    return 2;
  }
  std::string prefix = FolderPrefix(args[0]);
  COggEngine engine;
  if (!OpenDevice(engine, err)) return 1;
  // Effects are numbered from 0, so number 5 needs a count of 6.
  CSoundEngine* sounds = engine.CreateSoundEngine(number + 1, prefix.c_str());
  if (!sounds || sounds->IndexOf(number) < 0) {
    err << prefix << number << ".ogg is missing or is not an Ogg Vorbis sound\n";
    return 1;
  }
  out << "playing " << prefix << number << ".ogg\n";
  sounds->PlaySound(number, 1);
  WaitWhile([&] { return sounds->IsPlaying(number); });
  return 0;
}

int RunPlayTuneCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  int32_t number = 0, mode = COggPlayer::MODE_REPEAT;
  bool ok = (args.size() == 2 || (args.size() == 4 && args[2] == "--mode" && ParseNumber(args[3], 0, 2, mode))) &&
            ParseNumber(args[1], 0, 32767, number);
  if (!ok) {
    err << "usage: selvo-tool play-tune FOLDER N [--mode 0|1|2]\n";
    return 2;
  }
  std::string prefix = FolderPrefix(args[0]);
  COggEngine engine;
  if (!OpenDevice(engine, err)) return 1;
  COggPlayer* music = engine.CreateMusicPlayer(prefix.c_str());
  if (!music) {
    err << "the music player cannot start\n";
    return 1;
  }
  music->SetMode(mode);
  if (!music->Play(number)) {
    err << prefix << number << ".ogg is missing or is not an Ogg Vorbis tune\n";
    return 1;
  }
  out << "playing " << prefix << number << ".ogg" << (mode == 0 ? "" : " (Ctrl+C stops it)") << "\n";
  // Flushed before the wait, since Ctrl+C could otherwise end the tool with the line still
  // buffered.
  out.flush();
  WaitWhile([&] { return music->IsPlaying(); });
  return 0;
}

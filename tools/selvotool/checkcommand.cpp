// selvo-tool check BIN_FOLDER: reads the built data tree with the program's
// own readers, as the program will at start-up.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <cstdlib>
#include <string>
#include <vector>

#include "bonus/engine/cfg.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/font.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/oggfile.h"
#include "bonus/game/gamesprites.h"
#include "bonus/game/subtractiverandom.h"
#include "bonus/engine/image.h"
#include "bonus/ui/drawcontext.h"
#include "bonus/ui/fontset.h"
#include "bonus/ui/htmlrenderer.h"
#include "bonus/ui/particlefx.h"
#include "tools/selvotool/buildcommand.h"
#include "bonus/engine/fontlist.h"

namespace {

// Each name is the middle of a path: "mark_100" stands for 800x600/PARTICLES/PtclFX_mark_100.lij.
const char* const kEffects[] = {"Expl_Colorstars", "Impl_Colorstars", "Strew_Colorstars", "ExplHot_Colorstars",
                                "Time_mark",       "Hint_mark",       "Remover_mark",     "Redeal_mark",
                                "Joker_mark",      "mark_100",        "mark_150",         "mark_200",
                                "mark_250",        "mark_500",        "mark_800"};

// Runs the checks over the current folder, so the caller must have changed into the data tree
// first. A problem is told and counted, and the check goes on where it can, so one run shows as
// much as possible. Game must run before Effects, which looks its pictures up in m_game.
class Checker {
 public:
  explicit Checker(std::ostream& err) : m_err(err) {}
  int Problems() const { return m_problems; }

  // Returns nothing, which lets the void checks leave with "return Fail(...)".
  void Fail(const std::string& what) {
    m_err << what << "\n";
    ++m_problems;
  }

  void Fonts() {
    CImagePack pack;
    PackFailure failure;
    // Without the pack each sheet below would be told as missing as well, so one message stands
    // for all.
    if (!pack.TryLoad("800x600/INTERFACE", 0, 0, &failure)) return Fail("800x600/INTERFACE: " + failure.message);
    for (const auto& f : SELVO_FONTS) {
      const int32_t slot = pack.FindImage(f.name, 0, 0x8000);
      if (slot < 0) {
        Fail(std::string("800x600/INTERFACE: no glyph sheet ") + f.name);
        continue;
      }
      CFont font;
      font.Init(pack.GetImage(slot), f.space, 255, 32);
      // Every letter of the alphabets the texts use must have ink.
      const char* sample = "AZaz09\xC4\xE9\xF6\xDF";
      // The four bytes above 0x7F are Ä, é, ö and ß in Windows-1252, the code page of the texts.
      for (const char* c = sample; *c; ++c) {
        // The font measures a text, so the letter is passed as a string of length one.
        const char one[2] = {*c, 0};
        if (font.GetHeight() <= 0 || font.GetTextWidth(one) <= 0)
          Fail(std::string("800x600/INTERFACE: ") + f.name + " has no glyph for '" + one + "'");
      }
    }
  }

  // Fills m_game, which stays loaded for Effects.
  void Game() {
    PackFailure failure;
    if (!m_game.TryLoad("800x600/GAME", 0, 0, &failure)) return Fail("800x600/GAME: " + failure.message);
    // A fixed seed, so that each run of the check starts the store alike.
    CSubtractiveRandom random(1);
    CGameSprites sprites;
    sprites.Bind(&m_game, &random);
    if (!sprites.Load()) Fail("800x600/GAME: the card sprite store cannot load its pictures");
    const int32_t first = m_game.FindImage("CARD_SUITE_1", 0, 0x8000);
    // The runs below are measured against this card, so without it there is no size to compare
    // with.
    if (first < 0) return;
    const CImage* card = m_game.GetImage(first);
    // Runs of pictures that are found by counting from their first.
    const struct {
      const char* first;
      int count;
      bool cardSized;
    } runs[] = {{"CARD_SUITE_1", 52, true}, {"CARD_BACK_1", 16, true}, {"CARD_PLACE_1", 7, true},
                {"BUTTON_DEAL_1", 3, true}, {"DIGIT_0", 10, false},    {"DIGIT_FON", 2, false}};
    for (const auto& run : runs) {
      const int32_t at = m_game.FindImage(run.first, 0, 0x8000);
      for (int i = 0; i < run.count; ++i) {
        // A run whose first picture is not found gives null for each of its places, so a missing
        // "DIGIT_0" counts as ten problems.
        const CImage* p = at < 0 ? nullptr : m_game.GetImage(at + i);
        // The null test must come first, as the size test reads through p.
        if (!p || (run.cardSized && (p->width != card->width || p->height != card->height)))
          Fail(std::string("800x600/GAME: ") + run.first + " + " + std::to_string(i) +
               " is missing or not of the card's size");
      }
    }
  }

  // Parses each effect itself, to name the faulty line and the pictures it asks for, then loads it
  // through the library as a second test.
  void Effects() {
    CParticleFxLibrary library;
    library.imagePack = &m_game;
    for (const char* name : kEffects) {
      const std::string path = std::string("800x600/PARTICLES/PtclFX_") + name + ".lij";
      CCfg cfg;
      // ReadEffect has already told the problem.
      if (!ReadEffect(path, cfg)) continue;
      CString label, palette;
      cfg.GetS(label, "ParticleFx.SyntaxUnits.ipAnimationStrtg.tune.LabelRes", "");
      cfg.GetS(palette, "ParticleFx.SyntaxUnits.ipColorStrtg.palette", "");
      // An empty name means that the effect asks for no picture there, so it is not looked up.
      for (const CString* picture : {&label, &palette})
        if (picture->GetLength() && m_game.FindImage(picture->GetText(), 0, 0x8000) < 0)
          Fail(path + ": the game pack has no picture " + picture->GetText());
      if (!library.LoadEffect(path.c_str())) Fail(path + ": the effect library cannot read it");
    }
  }

  void Dictionary() {
    CDictionary dictionary;
    const int32_t error = dictionary.Load(0, "DICTIONARY", filekeys::DICTIONARY, 1);
    // An empty dictionary is a problem too; it is told as "error 0", since the load itself went
    // well.
    if (error != 0 || dictionary.GetCount() == 0) Fail("DICTIONARY/Data0.dat: error " + std::to_string(error));
  }

  // Every help page lays out and draws at a wide and a narrow width, with
  // the pictures it names in the packs and its links leading to pages of
  // its folder, back, or to the web.
  int Pages() {
    namespace fs = std::filesystem;
    CImagePack pack;
    PackFailure failure;
    // The comma lets a failure be told and 0 pages returned in one statement.
    if (!pack.TryLoad("800x600/INTERFACE", 0, 7000, &failure)) return Fail("800x600/INTERFACE: " + failure.message), 0;
    // The game pictures join the interface ones in the same pack, so a page may name a picture of
    // either. Success here is the value 1, not just any nonzero value.
    if (pack.TryLoadRange("800x600/GAME", 3000, -1, &failure) != 1) return Fail("800x600/GAME: " + failure.message), 0;
    CFontSet fonts;
    fonts.Init(&pack);
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception, and is then told as having no pages.
    for (const auto& entry : fs::directory_iterator("800x600/HELP", error))
      if (entry.path().extension() == ".hlp") names.push_back(entry.path().filename().string());
    // A folder is listed in no fixed order; sorting keeps the order of the messages the same from
    // run to run.
    std::sort(names.begin(), names.end());
    if (names.empty()) return Fail("800x600/HELP: no pages"), 0;
    // Group 1 is the tag and group 2 the picture's name. [^>]* keeps the search for N= inside the
    // one tag.
    const std::regex picture("<(IMG|LI)\\b[^>]*\\bN=([A-Za-z0-9_]+)", std::regex::icase);
    for (const std::string& name : names) {
      const std::string path = "800x600/HELP/" + name;
      std::string text;
      if (!ReadScrambled(path, filekeys::PAGE, text)) continue;
      for (std::sregex_iterator m(text.begin(), text.end(), picture), end; m != end; ++m) {
        std::string image = (*m)[2].str();
        // List markers are stored under a prefix: "<li N=STAR>" asks for HTML_MARKER_STAR. The
        // letter is raised first because the pattern also matches small letters.
        if (CharToUpper((*m)[1].str()[0]) == 'L') image = "HTML_MARKER_" + image;
        if (pack.FindImage(image.c_str(), 0, 0x8000) < 0) Fail(path + ": no picture " + image);
      }
      for (const int16_t width : {560, 300}) {
        CFontStyle style(&fonts);
        std::unique_ptr<CDrawContext> context(CDrawContext::Create(width, 400, &pack, &style));
        CHtmlRenderer renderer(context.get(), &style);
        // The renderer hands out its own buffer for the text; the extra byte holds the closing
        // zero, which the copy includes.
        std::memcpy(renderer.SetTextCapacity(static_cast<int32_t>(text.size()) + 1), text.c_str(), text.size() + 1);
        renderer.Layout();
        if (renderer.GetLines().empty() || renderer.GetPageHeight() <= 0) {
          Fail(path + ": lays out no line");
          // Leaves the loop over the widths, so a page that fails at 560 is not told again at 300.
          break;
        }
        std::unique_ptr<CImage> target(CreateImage(width, 400, 0, 0, nullptr, nullptr));
        context->SetTarget(target.get());
        // The result is not looked at; this step shows that the page can be drawn at this width.
        renderer.Draw(0, 0, false, false);
        // Links are checked in the wide pass alone, so that a bad one is told once.
        if (width != 560) continue;
        for (size_t i = 0; i < renderer.GetLinks().size(); ++i) {
          const std::string link = renderer.LinkTarget(static_cast<int32_t>(i));
          // rfind with position 0 tests whether the link starts with the word. Other links must
          // equal the file name of a page exactly, capitals included.
          const bool known = link.rfind("goback", 0) == 0 || link.rfind("http://", 0) == 0 ||
                             link.rfind("https://", 0) == 0 || std::find(names.begin(), names.end(), link) != names.end();
          if (!known) Fail(path + ": a link to " + link + ", which is no page");
        }
      }
    }
    // Counts the pages found, including those with problems.
    return static_cast<int>(names.size());
  }

  // Every sound decodes whole, with sound in it and none of it clipped.
  void Sounds(const char* folder, int count) {
    // Files are numbered from 0: a count of 36 covers 0.ogg to 35.ogg.
    for (int n = 0; n < count; ++n) {
      const std::string path = std::string(folder) + "/" + std::to_string(n) + ".ogg";
      COggFile file;
      // The total sizes the buffer below, so it is limited to 64 MiB (67108864 bytes) before
      // memory is taken.
      if (file.Open(path.c_str()) != 0 || file.GetTotal() <= 0 || file.GetTotal() > (64 << 20)) {
        Fail(path + ": not an Ogg Vorbis sound");
        continue;
      }
      std::vector<uint8_t> pcm(static_cast<size_t>(file.GetTotal()));
      int32_t read = 0;
      file.ReadAll(pcm.data(), static_cast<int32_t>(pcm.size()), &read);
      int peak = 0;
      // Samples are 16-bit, low byte first: the bytes 34 12 (hex) give 0x1234, or 4660. The cast
      // to int16_t restores the sign, and an odd last byte is left out.
      for (int32_t i = 0; i + 1 < read; i += 2)
        peak = std::max(peak, std::abs(static_cast<int16_t>(pcm[static_cast<size_t>(i)] | pcm[static_cast<size_t>(i) + 1] << 8)));
      // Fewer bytes than announced means damage. A peak of 999 counts as silent and 32700 as
      // clipped, close to the 16-bit limit of 32767.
      if (read != static_cast<int32_t>(pcm.size()) || peak < 1000 || peak >= 32700)
        Fail(path + ": damaged, silent or clipped (peak " + std::to_string(peak) + ")");
    }
  }

 private:
  // Reads the whole file and unscrambles it in place with the key of its kind. False means that
  // the file could not be opened, which is already told.
  bool ReadScrambled(const std::string& path, uint8_t key, std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
      Fail(path + ": missing");
      return false;
    }
    bytes.clear();
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    UnscrambleBuffer(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), key);
    return true;
  }

  bool ReadEffect(const std::string& path, CCfg& cfg) {
    std::string bytes;
    if (!ReadScrambled(path, filekeys::EFFECT, bytes)) return false;
    if (!cfg.Parse(bytes.c_str(), static_cast<int32_t>(bytes.size()))) {
      // Taken before CfgErrorLine works on the text, so that it belongs to the parse that just
      // failed.
      const std::string error = CCfg::ErrorText(CCfg::GetLastError());
      Fail(path + ":" + std::to_string(CfgErrorLine(bytes)) + ": " + error);
      return false;
    }
    return true;
  }

  std::ostream& m_err;
  int m_problems = 0;
  // Filled by Game and read by Effects, whose library keeps a pointer to it.
  CImagePack m_game;
};

}  // namespace

// Returns 2 for a bad command line, 1 for a folder that cannot be entered or any problem found,
// and 0 otherwise.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: selvo-tool check BIN_FOLDER\n";
    return 2;
  }
  // The checks use paths relative to the tree. The process stays in that folder afterwards.
  if (chdir(args[0].c_str()) != 0) {
    err << args[0] << ": no such folder\n";
    return 1;
  }
  Checker check(err);
  check.Fonts();
  // Comes before Effects, which needs the game pack loaded here.
  check.Game();
  check.Effects();
  check.Dictionary();
  check.Sounds("SOUNDS", 36);
  check.Sounds("OGG", 5);
  const int pages = check.Pages();
  if (check.Problems()) {
    err << check.Problems() << " problem(s) in " << args[0] << "\n";
    return 1;
  }
  out << args[0] << ": fonts, game pack, effects, dictionary, sounds and " << pages << " help pages read well\n";
  return 0;
}

/*
 * Runs a small scene language line by line against the bonus program's screen and saves the back
 * buffer as a PNG. The command strips comments and blank lines and hands each other line to a
 * scene object, which keeps the pack, the screen and the objects between lines. A pack must be
 * loaded before objects, changes or frames. The first bad line ends the run with its number and
 * reason, and no picture is written. The two special forms, test sprites and showcase, are passed
 * on to their own functions.
 */
#include "tools/selvotool/rendercommand.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "bonus/engine/application.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"
#include "tools/common/pngwrite.h"

namespace {

// Base 0 takes decimal, 0x and leading-zero octal numbers: "0x1E5A32" is read whole, while
// "1E5A32" stops at the E and is refused. On failure out keeps its value, which lets callers
// preset defaults.
bool ParseInt(const std::string& text, long low, long high, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

// Positions are kept in 256ths: 10.5 becomes 2688. The limit of 30000 keeps the product within 32
// bits, and the comparison is negated so that "nan", which strtod accepts, is refused too.
bool ParsePosition(const std::string& text, CFixed& out) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(std::fabs(value) < 30000)) return false;
  out = CFixed::FromRaw(static_cast<int32_t>(std::lround(value * 256)));
  return true;
}

// A relative path is taken from the scene's folder, not the working folder: "pack" named in
// "scenes/a.txt" becomes "scenes/pack". An absolute path is left alone.
std::string Beside(const std::string& scene, const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  const size_t slash = scene.find_last_of('/');
  return slash == std::string::npos ? path : scene.substr(0, slash + 1) + path;
}

// State kept from line to line. The screen is given plain pointers to the pack and the objects,
// while this class owns both.
class Scene {
 public:
  explicit Scene(std::ostream& out) : m_out(out), m_objects(10000), m_dirty(10000) {}

  // One line of the scene; false with the reason.
  bool Run(const std::string& path, std::istringstream& line, std::string& error) {
    std::string word;
    line >> word;
    std::vector<std::string> a;
    for (std::string w; line >> w;) a.push_back(w);
    // Only these first two words work without a pack; the check below guards the others, which use
    // the pack or the attached screen.
    if (word == "pack" && a.size() == 1) return LoadPack(Beside(path, a[0]), error);
    if (word == "background" && a.size() == 1) {
      int colour = 0;
      if (!ParseInt(a[0], 0, 0xFFFFFF, colour)) return Fail(error, "the colour is 0xRRGGBB");
      m_screen.backgroundColour = colour;
      return true;
    }
    if (!m_pack) return Fail(error, "no pack yet: \"pack FOLDER\" comes first");
    if (word == "object" && a.size() >= 5 && a.size() <= 8) return AddObject(a, error);
    if (word == "set" && a.size() == 3) return Set(a, error);
    if (word == "frame" && a.empty()) {
      CRect r;
      // The counter is raised in the test itself, so the first frame sees 0 here and is reported
      // as 1 below.
      if (m_frames++ == 0) m_screen.Draw(0);  // a screen starts with a whole repaint
      if (m_screen.DrawFrame(0, r)) {
        m_out << "frame " << m_frames << ": repainted " << r.left << "," << r.top << " to " << r.right << ","
              << r.bottom << "\n";
      } else {
        m_out << "frame " << m_frames << ": nothing changed\n";
      }
      return true;
    }
    return Fail(error, "not a scene line");
  }

  bool Write(const std::string& png) {
    // Once there was a "frame" line nothing is drawn here, so changes made after the last one do
    // not show in the PNG.
    if (m_frames == 0) m_screen.Draw(0);
    return WriteBackBufferPng(*m_app.GetBackBuffer(), png);
  }

 private:
  static bool Fail(std::string& error, const std::string& why) {
    error = why;
    return false;
  }

  bool LoadPack(const std::string& folder, std::string& error) {
    m_pack = std::make_unique<CImagePack>();
    PackFailure failure;
    if (!m_pack->TryLoad(folder.c_str(), 0, 0, &failure)) {
      m_pack.reset();
      return Fail(error, failure.message.empty() ? folder + " holds no pictures" : failure.message);
    }
    m_screen.Attach(&m_app, m_pack.get(), &m_objects, &m_dirty);
    // Without this the colour set by a background line would have no use; it is kept in the
    // screen, so that line may come before or after the pack.
    m_screen.fillBackground = 1;
    return true;
  }

  bool Picture(const std::string& text, CFixed& frame, std::string& error) {
    int number = 0;
    // A number is tried first, so a picture whose name reads as a number can be reached only by
    // its slot. The upper bound is the largest whole number that still fits 32 bits when counted
    // in 256ths.
    if (!ParseInt(text, 0, 0x7FFFFF, number)) number = m_pack->FindImage(text.c_str(), 0, 0x8000);
    if (number < 0 || !m_pack->GetImage(number)) return Fail(error, "the pack has no picture " + text);
    frame = number;
    return true;
  }

  bool AddObject(const std::vector<std::string>& a, std::string& error) {
    // The object is filled apart from the scene and dropped if a word is wrong, so a half-read one
    // never reaches the screen.
    auto object = std::make_unique<CScreenObject>();
    int kind = 0, anchor = 0, mirror = 0, opacity = 255;
    if (!Picture(a[0], object->frame, error)) return false;
    // Each optional word is parsed only if it is there; otherwise the presets stay, not mirrored
    // and fully opaque. To give the opacity, the mirror must be given too.
    if (!ParseInt(a[1], 0, 255, kind) || !ParseInt(a[2], 0, 255, anchor) || !ParsePosition(a[3], object->x) ||
        !ParsePosition(a[4], object->y) || (a.size() > 5 && !ParseInt(a[5], 0, 3, mirror)) ||
        (a.size() > 6 && !ParseInt(a[6], 0, 255, opacity)) || (a.size() > 7 && a[7] != "subpixel")) {
      return Fail(error, "object PICTURE KIND ANCHOR X Y [MIRROR 0-3 [OPACITY 0-255 [subpixel]]]");
    }
    object->visible = 1;
    object->kind = static_cast<uint8_t>(kind);
    object->anchor = static_cast<uint8_t>(anchor);
    object->mirror = static_cast<uint8_t>(mirror);
    object->alpha = static_cast<uint8_t>(opacity);
    object->subpixel = a.size() > 7;
    if (!m_screen.AddObject(object.get())) return Fail(error, "too many objects");
    // Moving the pointer does not move the object, so the address the screen was given stays good.
    // The place in this vector is the number that "set" uses.
    m_owned.push_back(std::move(object));
    return true;
  }

  bool Set(const std::vector<std::string>& a, std::string& error) {
    int n = 0, value = 0;
    // With no objects yet the upper bound is -1, so every number is refused, 0 included.
    if (!ParseInt(a[0], 0, static_cast<long>(m_owned.size()) - 1, n)) return Fail(error, "no object " + a[0]);
    CScreenObject& o = *m_owned[n];
    const std::string& field = a[1];
    if (field == "x" || field == "y") {
      if (!ParsePosition(a[2], field == "x" ? o.x : o.y)) return Fail(error, "a position like 10 or 10.5");
      return true;
    }
    if (field == "picture") return Picture(a[2], o.frame, error);
    if (!ParseInt(a[2], 0, 255, value)) return Fail(error, "a value from 0 to 255");
    const auto byte = static_cast<uint8_t>(value);
    // Mirror keeps only the two low bits, so 5 acts as 1, whereas an object line refuses anything
    // above 3.
    if (field == "visible") o.visible = byte;
    else if (field == "kind") o.kind = byte;
    else if (field == "anchor") o.anchor = byte;
    else if (field == "mirror") o.mirror = byte & 3;
    else if (field == "opacity") o.alpha = byte;
    else return Fail(error, "no field " + field);
    return true;
  }

  std::ostream& m_out;
  CDrawingApplication m_app;
  CObjectList m_objects;
  CRectList m_dirty;
  CScreen m_screen;
  std::unique_ptr<CImagePack> m_pack;
  std::vector<std::unique_ptr<CScreenObject>> m_owned;
  int m_frames = 0;
};

}  // namespace

bool WriteBackBufferPng(const CDibImage& buffer, const std::string& png) {
  std::vector<uint8_t> rgb(static_cast<size_t>(buffer.width) * buffer.height * 3);
  for (int y = 0; y < buffer.height; ++y) {
    // Rows are stepped by the pitch, which may be more than three bytes per pixel times the width;
    // the PNG rows are packed without gaps.
    const uint8_t* row = buffer.GetBits() + static_cast<size_t>(y) * buffer.GetPitch();
    for (int x = 0; x < buffer.width; ++x) {
      uint8_t* o = &rgb[(static_cast<size_t>(y) * buffer.width + x) * 3];
      // The buffer holds blue, green, red and the PNG wants red, green, blue, so the outer two
      // change places.
      o[0] = row[x * 3 + 2];
      o[1] = row[x * 3 + 1];
      o[2] = row[x * 3];
    }
  }
  return WritePng(png, buffer.width, buffer.height, 3, rgb.data());
}

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Both special forms are tested before the count, since "--sprites OUT.png" also has two words
  // and would pass as a scene and its output.
  if (args.size() == 2 && args[0] == "--sprites") return RunSpritesRender(args[1], out, err);
  if (args.size() == 3 && args[0] == "--showcase") return RunShowcaseRender(args[1], args[2], out, err);
  if (args.size() != 2) {
    err << "usage: selvo-tool render SCENE OUT.png | --sprites OUT.png | --showcase BIN_FOLDER OUT.png\n";
    return 2;
  }
  std::ifstream in(args[0]);
  if (!in) {
    err << "cannot open " << args[0] << "\n";
    return 1;
  }
  Scene scene(out);
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    // A comment may follow a command on the same line, so no name in a scene can contain '#'. The
    // carriage return counts as blank, which lets files with Windows line ends through.
    const size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream line(text);
    std::string error;
    if (!scene.Run(args[0], line, error)) {
      err << args[0] << ":" << number << ": " << error << "\n";
      return 1;
    }
  }
  if (!scene.Write(args[1])) return 1;
  out << "wrote " << args[1] << "\n";
  return 0;
}

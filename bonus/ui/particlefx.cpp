/*
 * Turns effect files into CParticleFx objects and keeps them for reuse by path. The library is
 * itself the cfg that each file is parsed into, so LoadEffect must copy all it needs into the
 * effect before another file is read. ReadSlot builds one strategy for a slot when the name there
 * matches the wanted one, and a slot left null is an aspect the effect does without. The library
 * owns its effects, and each effect owns its strategies.
 */
#include "bonus/ui/particlefx.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bonus/engine/alert.h"
#include "bonus/engine/datafile.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"

namespace {

std::string Key(const char* slot, const char* leaf) {
  return std::string("ParticleFx.SyntaxUnits.") + slot + "." + leaf;
}

}  // namespace

// Slots that were never filled are null, which delete accepts. The movement and jet shape go
// through base pointers and rely on the virtual destructors of those bases.
CParticleFx::~CParticleFx() {
  delete alpha;
  delete age;
  delete colour;
  delete movement;
  delete jetShape;
  delete animation;
}

template <class T>
T* CParticleFxLibrary::ReadSlot(const char* slot, const char* expected, bool circle) {
  CString name;
  GetS(name, Key(slot, "name").c_str(), "");
  name.MakeUpper();
  if (std::strcmp(name.GetText(), expected) != 0) return nullptr;
  T* strategy = new T();
  CArray<int32_t> tune;
  const std::string tuneKey = Key(slot, "tune");
  GetIArray(tuneKey.c_str(), tune);
  // Six numbers are the strategy's own parameters. Any other existing tune is taken as a picture
  // label with a frame count: the image index and the count become the first two parameters and
  // the filler the rest. If the image isn't found, the strategy is still returned, with its
  // default values.
  if (tune.GetCount() == 6) {
    strategy->Init(tune[0], tune[1], tune[2], tune[3], tune[4], tune[5]);
  } else if (Exists(tuneKey.c_str())) {
    CString label;
    GetS(label, (tuneKey + ".LabelRes").c_str(), "");
    const int32_t image = imagePack ? imagePack->FindImage(label.GetText(), 0, 0x8000) : -1;
    if (image < 0) {
      char text[200];
      std::snprintf(text, sizeof text, "Can't find particle animation! Check bmi.xls \n Label:%s ", label.GetText());
      ShowAlert(text);
    } else {
      const int32_t frames = GetI((tuneKey + ".NumOfFrames").c_str(), 0);
      const int32_t filler = circle ? -1 : 255;
      strategy->Init(image, frames, filler, filler, filler, filler);
    }
  }
  return strategy;
}

CParticleFx* CParticleFxLibrary::LoadEffect(const char* path) {
  if (!imagePack || !path) return nullptr;
  // Looked up before Clear, so asking again for a loaded path costs no file access and gives the
  // same object.
  if (CParticleFx* loaded = FindEffect(path)) return loaded;
  Clear();
  int32_t size = 0;
  std::unique_ptr<char[]> text(LoadFile(path, &size));
  if (!text || size <= 0) return nullptr;
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(text.get()), size, filekeys::EFFECT);
  if (!Parse(text.get(), size)) return nullptr;
  if (!Exists("ParticleFx")) return nullptr;
  auto* fx = new CParticleFx();
  std::snprintf(fx->name, sizeof fx->name, "%s", path);
  effects.Add(fx);
  fx->particlesPerJet = GetI("ParticleFx.Total.iOnesJetNum", 0);
  fx->maxParticles = GetI("ParticleFx.Total.iMaxNumOfParticles", 0);
  fx->alpha = ReadSlot<CLinealStrategy>("ipAlphaStrtg", "LINEALALPHA", false);
  fx->age = ReadSlot<CLinealStrategy>("ipAgeStrtg", "LINEALAGE", false);
  fx->jetShape = ReadSlot<CCircleJetShape>("ipJtShStrtg", "CIRCLE", true);
  fx->colour = ReadSlot<CMonochromeStrategy>("ipColorStrtg", "MONOCHROME", false);
  fx->movement = ReadSlot<CLineMovement>("ipMvmntStrtg", "LINEMVMNT", false);
  // Both movements share one slot under different names, so the second is tried only when the
  // first did not match.
  if (!fx->movement) fx->movement = ReadSlot<CReLineMovement>("ipMvmntStrtg", "RELINEMVMNT", false);
  fx->animation = ReadSlot<CClassicAnimation>("ipAnimationStrtg", "CLASSICANIMATION", false);
  if (fx->animation) {
    // Has to come after ReadSlot, because the animation's Init sets the random range back to 0.
    fx->animation->SetRandom(GetI("ParticleFx.Total.Rnd_X", 0), GetI("ParticleFx.Total.Offset_X", 0));
    fx->animation->scaling = GetI("ParticleFx.Total.isNeedScaling", 0);
  }
  CString palette;
  GetS(palette, Key("ipColorStrtg", "palette").c_str(), "");
  if (palette.GetLength() > 0) {
    const int32_t image = imagePack->FindImage(palette.GetText(), 0, 0x8000);
    if (image >= 0 && imagePack->GetImage(image)) {
      paletteImage = imagePack->GetImage(image);
      // Replaces the tables that Init made from the tune, so it must follow the reading of the
      // colour slot. SetPalette also uses the tone flag that Init stored.
      if (fx->colour) fx->colour->SetPalette(*paletteImage);
    }
  }
  return fx;
}

CParticleFx* CParticleFxLibrary::FindEffect(const char* path) const {
  for (int32_t i = effects.GetCount() - 1; i >= 0; --i) {
    if (std::strcmp(effects[i]->name, path) == 0) return effects[i];
  }
  return nullptr;
}

// Ends the life of every pointer that LoadEffect or FindEffect has returned; whoever still holds
// one must drop it first.
void CParticleFxLibrary::FreeAll() {
  for (int32_t i = 0; i < effects.GetCount(); ++i) delete effects[i];
  effects.RemoveAll();
}

#include "casino/facemaker.h"

#include <cstdio>
#include <cstring>

#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourceinifile.h"

namespace {

// The sections of the plain lists, from the head on.
const char* const kListSections[FACE_FEATURE_KINDS] = {"",     "",      "HEAD",  "LEYE",       "REYE",   "HAIR",
                                                        "NOSE", "MOUTH", "LBROW", "RBROW", "FACIALHAIR", "GLASSES"};

bool IsKind(int kind) { return kind >= 0 && kind < FACE_FEATURE_KINDS; }

// From the top down: glasses, the hair's front, facial hair, the eyes, the
// mouth, the brows, the nose, the head, clothing, the torso and the backs.
constexpr int CASINO_PRIORITY_STEPS[FaceCreatorFace::VIEW_COUNT] = {10, 1,  15, 20, 2,  62, 61, 60, 62,
                                                                    61, 60, 110, 6, 32, 31, 30, 52, 51,
                                                                    50, 45, 44, 43, 42, 41, 40, 80, 120};

// The face maker on the casino's 640 by 456 panel: the grid along the top,
// the page numbers under it, the kind title, the side choice, the moves and
// the commands that keep the face clear on the lower left, the face in the
// middle with its voice under it and its skin tones beside it, the kind tabs
// and the commands on the right.
constexpr FaceCreatorLayout CASINO_LAYOUT = {
    640,
    456,
    // Random, none, reset, new, help, load, save, close, previous and next
    // page.
    {{440, 330}, {20, 420}, {146, 420}, {530, 330}, {440, 420}, {440, 364}, {530, 364}, {530, 420}, {1, 176},
     {614, 176}},
    {{68, 296}, {68, 360}, {32, 328}, {104, 328}},
    {390, 296},
    {0, 36},
    {TORSO, CLOTHING, HEAD, LEYE, HAIR, NOSE, MOUTH, LBROW, FACIALHAIR, GLASSES, -1},
    2000301,
    {440, 204},
    {90, 22},
    5,
    {12, 204},
    {26, 178},
    {271, 202},
    {20, 236},
    {20, 256},
    {260, 417},
    {235, 389},
    {270, 298},
    12,
    4,
    91,
    100031,
    "SID_SHELL_FACEMAKER",
    TORSO,
};

}  // namespace

// ---------------------------------------------------------------------------
FaceMakerCatalogue::FaceMakerCatalogue() : FMResourceManager(NoLoad{}) {
  for (int n = CATALOGUE_RESOURCES - 1; n >= 0 && !m_nResource; --n) {
    ResourceIniFile probe(FIRST_CATALOGUE_RESOURCE + n, nullptr, false);
    if (probe.IsLoaded()) m_nResource = FIRST_CATALOGUE_RESOURCE + n;
  }
  if (!m_nResource) {
    ASSERT(false);
    return;
  }
  ExtractIniCopy();
  ResourceIniFile ini(m_nResource, nullptr, false);
  char key[16];
  ini.SetSection("TORSO");
  for (int n = 1;; ++n) {
    std::snprintf(key, sizeof key, "%d", n);
    const int32_t piece = ini.GetInt(key, 0);
    if (piece == 0) break;
    char text[MAX_TORSO_TEXT + 1] = {};
    ini.GetString(key, "", text, sizeof text);
    m_aTorsos.push_back({piece, {}});
    for (int clothingKey : ParseClothingKeys(text)) {
      // Read one key at a time: the section is chosen again each time.
      ini.SetSection("CLOTHING");
      char clothing[16];
      std::snprintf(clothing, sizeof clothing, "%d", clothingKey);
      if (const int32_t value = ini.GetInt(clothing, 0); value != 0) m_aTorsos.back().clothing.push_back(value);
    }
    ini.SetSection("TORSO");
  }
  for (int kind = HEAD; kind < FACE_FEATURE_KINDS; ++kind) {
    ini.SetSection(kListSections[kind]);
    for (int n = 1;; ++n) {
      std::snprintf(key, sizeof key, "%d", n);
      const int32_t piece = ini.GetInt(key, 0);
      if (piece == 0) break;
      m_aLists[kind].push_back(piece);
    }
  }
}

std::vector<int> FaceMakerCatalogue::ParseClothingKeys(const char* text) {
  std::vector<int> keys;
  if (!text) return keys;
  const char* rest = text;
  while (*rest >= '0' && *rest <= '9') ++rest;
  if (*rest) ++rest;
  while (true) {
    const char* blank = std::strchr(rest, ' ');
    const size_t length = blank ? static_cast<size_t>(blank - rest) : std::strlen(rest);
    char entry[MAX_ENTRY + 1] = {};
    std::memcpy(entry, rest, length < MAX_ENTRY ? length : MAX_ENTRY);
    int first = 0;
    int last = 0;
    const int read = std::sscanf(entry, "%d-%d", &first, &last);
    if (read == 2) {
      // A range runs upwards; a reversed or huge one names nothing more than
      // the keys a section can hold.
      for (int k = first; k <= last && k - first < 10000; ++k) keys.push_back(k);
    } else if (read == 1) {
      keys.push_back(first);
    }
    if (!blank) break;
    rest = blank + 1;
  }
  return keys;
}

int FaceMakerCatalogue::FindTorso(int32_t torso) const {
  for (size_t i = 0; i < m_aTorsos.size(); ++i)
    if (m_aTorsos[i].piece % 100000 == torso % 100000) return static_cast<int>(i);
  return -1;
}

const std::vector<int32_t>* FaceMakerCatalogue::ListOf(int kind, int32_t torso) const {
  if (!IsKind(kind)) return nullptr;
  if (kind == CLOTHING) {
    const int i = FindTorso(torso);
    return i < 0 ? nullptr : &m_aTorsos[static_cast<size_t>(i)].clothing;
  }
  return &m_aLists[kind];
}

bool FaceMakerCatalogue::HasAnyPieces() const {
  if (!m_aTorsos.empty()) return true;
  for (int kind = HEAD; kind < FACE_FEATURE_KINDS; ++kind)
    if (!m_aLists[kind].empty()) return true;
  return false;
}

int FaceMakerCatalogue::GetCount(int kind, int32_t torso) const {
  if (kind == TORSO) return static_cast<int>(m_aTorsos.size());
  const std::vector<int32_t>* list = ListOf(kind, torso);
  return list ? static_cast<int>(list->size()) : 0;
}

int32_t FaceMakerCatalogue::GetPiece(int kind, int index, int32_t torso) const {
  if (index < 0 || index >= GetCount(kind, torso)) return -1;
  if (kind == TORSO) return m_aTorsos[static_cast<size_t>(index)].piece;
  return (*ListOf(kind, torso))[static_cast<size_t>(index)];
}

int FaceMakerCatalogue::FindIndex(int kind, int32_t piece, int32_t torso) const {
  for (int i = 0; i < GetCount(kind, torso); ++i)
    if (GetPiece(kind, i, torso) == piece) return i;
  return -1;
}

bool FaceMakerCatalogue::IsPieceAvailable(int, int, Player*, int32_t) const { return true; }

// ---------------------------------------------------------------------------
int FaceMakerFace::CasinoPriorityStep(int view) {
  return view >= 0 && view < VIEW_COUNT ? CASINO_PRIORITY_STEPS[view] : 0;
}

int FaceMakerFace::GetPriorityStep(int view) const { return CasinoPriorityStep(view); }

// ---------------------------------------------------------------------------
FaceMakerDialog::FaceMakerDialog(FMResourceManager* catalogue, const char* faceFile)
    : FaceCreatorDialog(catalogue, faceFile, CASINO_LAYOUT), m_poOwnedCatalogue(catalogue) {}

FaceMakerDialog::~FaceMakerDialog() = default;

const FaceCreatorLayout& FaceMakerDialog::CasinoLayout() { return CASINO_LAYOUT; }

kivRadioButton* FaceMakerDialog::MakePageButton() { return new FaceMakerDialogPageRadioButton; }

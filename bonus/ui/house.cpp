/*
 * Keeps the elements of the player's house, each hidden, chosen or bought, and carries purchases
 * over into the player's records. SetRecords has to come before Load, which reads places, prices,
 * names and prerequisites from the element file but takes the bought flags from the records.
 * Choosing an element changes only the element; buying also sets the flag in its record. The
 * records are borrowed, so they must outlive their use here.
 */
#include "bonus/ui/house.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "bonus/engine/array.h"
#include "bonus/engine/blitters.h"
#include "bonus/engine/cfg.h"
#include "bonus/engine/datafile.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"

// ---- One element ------------------------------------------------------------

CHouseElement::CHouseElement() {
  kind = KIND_FROM_PICTURE;
  alpha = 255;
  visible = 0;
  frame = CFixed(-1);
}

// The record is stored first because Buy and Hide write to it. They write back the state just
// read, so a flag of 0 or 1 comes out unchanged.
void CHouseElement::Bind(HouseElementRecord* record) {
  if (!record) return;
  m_record = record;
  if (record->bought) Buy();
  else Hide();
}

// Leaves the element invisible without touching its state, so a bought element needs another Bind
// before it shows again.
int32_t CHouseElement::SetImages(int32_t imageBought, int32_t imageChosen) {
  if (imageBought < 0 || imageChosen < 0) return 0;
  m_imageBought = imageBought;
  m_imageChosen = imageChosen;
  frame = CFixed(imageBought);
  visible = 0;
  return 1;
}

void CHouseElement::Place() {
  const bool chosen = m_state == CHOSEN;
  x = CFixed(chosen ? m_shadowX : m_posX);
  y = CFixed(chosen ? m_shadowY : m_posY);
}

// Place uses only x and y; the depth is merely kept for PosZ.
void CHouseElement::SetPos(int32_t px, int32_t py, int32_t pz) {
  m_posX = px;
  m_posY = py;
  m_posZ = pz;
  Place();
}

void CHouseElement::SetShadowPos(int32_t sx, int32_t sy) {
  m_shadowX = sx;
  m_shadowY = sy;
  Place();
}

void CHouseElement::Hide() {
  frame = CFixed(m_imageChosen);
  visible = 0;
  m_state = HIDDEN;
  if (m_record) m_record->bought = 0;
  Place();
}

void CHouseElement::Select() {
  frame = CFixed(m_imageChosen);
  visible = m_imageChosen >= 0 ? 1 : 0;
  // The state must change before Place, which reads it to pick the shadow place or the element's
  // own.
  m_state = CHOSEN;
  Place();
}

void CHouseElement::Buy() {
  frame = CFixed(m_imageBought);
  visible = m_imageBought >= 0 ? 1 : 0;
  m_state = BOUGHT;
  if (m_record) m_record->bought = 1;
  Place();
}

// ---- The house --------------------------------------------------------------

void CHouse::SetRecords(HouseElementRecord* records) {
  if (records) m_records = records;
}

namespace {

// "N_" or "S_" and the name in upper case.
std::string PictureName(const char* prefix, const char* name) {
  std::string text = prefix;
  // The cast to unsigned char matters: toupper is undefined for negative values other than EOF,
  // which a signed char can hold. "rails" with "N_" becomes "N_RAILS".
  for (const char* p = name; *p; ++p) text += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  return text;
}

}  // namespace

// The count of elements is set only at the very end, so a load that fails leaves the earlier one
// standing. The name of the missing picture is cleared at once, so it can only come from the
// latest load.
int32_t CHouse::Load(const char* path, CImagePack* pack, CHtmlLog* log) {
  m_missing.clear();
  int32_t size = 0;
  char* text = path ? LoadFile(path, &size) : nullptr;
  if (!text) return FAILED;
  // The text is decoded in place and has to be so before it is parsed.
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(text), size, filekeys::DIALOG);
  CCfg cfg;
  const int parsed = cfg.Parse(text, size);
  // Freed before the check below, so that a failed parse does not leak the buffer.
  delete[] text;
  if (!parsed || !m_records) return FAILED;

  int32_t n = cfg.GetI("Selvo.n_elements", 0);
  if (n < 1) return FAILED;
  // The player's records hold 100 elements: a file asking for more has its
  // first 100 read and the rest left out.
  const bool capped = n > kElements;
  if (capped) {
    if (log) log->Error("The house file %s asks for %ld elements; the first %ld are read", path, static_cast<long>(n),
                        static_cast<long>(kElements));
    n = kElements;
  }
  m_group.Clear();
  // Binding before the file's values are read gives each element its record and its place in the
  // group; the states are taken again at the end.
  for (int32_t i = 0; i < n; ++i) {
    m_elements[static_cast<size_t>(i)].Bind(&m_records[i]);
    m_group.Add(&m_elements[static_cast<size_t>(i)]);
  }

  char key[64];
  // Each call overwrites the one shared buffer, which is why the loop copies the key into base.
  // Element 7 gives "Selvo.element7", and its price is read from "Selvo.element7.price".
  auto objectKey = [&](int32_t k) {
    std::snprintf(key, sizeof key, "Selvo.element%ld", static_cast<long>(k));
    return key;
  };
  int32_t k = 0;
  // Elements must be numbered without gaps, as the first missing number ends the reading.
  while (cfg.Exists(objectKey(k))) {
    // With a count of 40, an entry numbered 40 fails the load. With a count of 120, cut to 100,
    // entry 100 just ends the loop.
    if (k >= n) {
      if (capped) break;
      return FAILED;
    }
    const std::string base = key;
    auto value = [&](const char* field) { return cfg.GetI((base + "." + field).c_str(), 0); };
    CHouseElement& element = m_elements[static_cast<size_t>(k)];
    HouseElementRecord& record = m_records[k];
    element.SetPos(value("pos_x"), value("pos_y"), value("pos_z"));
    element.SetShadowPos(value("sh_x"), value("sh_y"));
    record.group = value("group");
    record.price = value("price");
    CArray<int32_t> needs;
    cfg.GetIArray((base + ".prerequisites").c_str(), needs);
    const int32_t given = needs.GetCount();
    if (given > kPrerequisites && log)
      log->Error("Element %ld of the house file %s lists %ld prerequisites; the first %ld are read", static_cast<long>(k),
                 path, static_cast<long>(given), static_cast<long>(kPrerequisites));
    // Unused places get -1, which CanBuy takes as the end of the list. Two prerequisites, 3 and 7,
    // are stored as 3, 7, -1 and so on.
    for (int32_t j = 0; j < kPrerequisites; ++j) record.prerequisites[j] = j < given ? needs[j] : -1;
    CString name;
    cfg.GetS(name, (base + ".name").c_str(), "");
    // Clearing the field and copying one byte less than its size keeps the name terminated. A
    // longer name is cut, and the picture names below are built from the cut one.
    std::memset(record.name, 0, sizeof record.name);
    std::strncpy(record.name, name.GetText(), sizeof record.name - 1);
    const std::string bought = PictureName("N_", record.name), chosen = PictureName("S_", record.name);
    const int32_t imageBought = pack ? pack->FindImage(bought.c_str(), 0, 0x8000) : -1;
    const int32_t imageChosen = pack ? pack->FindImage(chosen.c_str(), 0, 0x8000) : -1;
    // Both pictures are required. When both are missing, or there is no pack, the "N_" name is the
    // one reported.
    if (imageBought < 0 || imageChosen < 0) {
      m_missing = imageBought < 0 ? bought : chosen;
      return MISSING_PICTURE;
    }
    element.SetImages(imageBought, imageChosen);
    ++k;
  }
  // SetImages has left the elements invisible, so binding again shows the bought ones with their
  // new pictures.
  for (int32_t i = 0; i < n; ++i) m_elements[static_cast<size_t>(i)].Bind(&m_records[i]);
  // Counts the entries found, which may be fewer than the file announced.
  m_count = k;
  return LOADED;
}

void CHouse::AttachTo(CScreen* screen) { m_group.Attach(screen); }

CHouseElement* CHouse::FindByName(const char* name) {
  if (!name) return nullptr;
  for (int32_t i = 0; i < m_count; ++i) {
    CHouseElement& element = m_elements[static_cast<size_t>(i)];
    const HouseElementRecord* record = element.GetRecord();
    // The length test is needed because strncmp stops at the size of the field: a longer text
    // could otherwise match on its beginning alone.
    if (record && std::strncmp(record->name, name, sizeof record->name) == 0 && std::strlen(name) < sizeof record->name)
      return &element;
  }
  return nullptr;
}

void CHouse::SelectByName(const char* name) {
  if (CHouseElement* element = FindByName(name)) element->Select();
}

void CHouse::UnselectByName(const char* name) {
  if (CHouseElement* element = FindByName(name)) element->Hide();
}

// Chosen elements of 300 and 450 give 750, and nothing is left chosen afterwards. Prerequisites
// are not looked at here; CanBuy answers for them.
int32_t CHouse::BuySelected() {
  int32_t total = 0;
  for (int32_t i = 0; i < m_count; ++i) {
    CHouseElement& element = m_elements[static_cast<size_t>(i)];
    if (!element.IsSelected()) continue;
    element.Buy();
    if (element.GetRecord()) total += element.GetRecord()->price;
  }
  return total;
}

int32_t CHouse::GetSelectedCost() const {
  int32_t total = 0;
  for (int32_t i = 0; i < m_count; ++i) {
    const CHouseElement& element = m_elements[static_cast<size_t>(i)];
    if (element.IsSelected() && element.GetRecord()) total += element.GetRecord()->price;
  }
  return total;
}

int32_t CHouse::GetSelectedCount() const {
  int32_t count = 0;
  for (int32_t i = 0; i < m_count; ++i) count += m_elements[static_cast<size_t>(i)].IsSelected() ? 1 : 0;
  return count;
}

bool CHouse::IsComplete() const {
  // A chosen element does not count as bought, so it keeps the house incomplete.
  for (int32_t i = 0; i < m_count; ++i)
    if (m_elements[static_cast<size_t>(i)].GetState() != CHouseElement::BOUGHT) return false;
  return true;
}

// Chosen elements are listed too, since choosing leaves the record's flag at 0. The pointers lead
// into the house's own array and last only as long as the house.
void CHouse::CollectUnbought(std::vector<CHouseElement*>& list, int32_t group) {
  list.clear();
  for (int32_t i = 0; i < m_count; ++i) {
    CHouseElement& element = m_elements[static_cast<size_t>(i)];
    const HouseElementRecord* record = element.GetRecord();
    if (record && record->group == group && !record->bought) list.push_back(&element);
  }
}

// An element without a record can be bought, while null cannot. A prerequisite that is only chosen
// does not satisfy the test, because the record's flag is what counts.
bool CHouse::CanBuy(const CHouseElement* element) const {
  if (!element) return false;
  const HouseElementRecord* record = element->GetRecord();
  if (!record) return true;
  if (record->bought) return false;
  for (int32_t j = 0; j < kPrerequisites; ++j) {
    const int32_t need = record->prerequisites[j];
    // The first negative number ends the list, so anything after it is not read.
    if (need < 0) break;
    // A prerequisite past the table or without a record counts as bought.
    if (need >= kElements) continue;
    const HouseElementRecord* other = m_elements[static_cast<size_t>(need)].GetRecord();
    if (other && !other->bought) return false;
  }
  return true;
}

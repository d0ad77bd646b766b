// The player's house by the sea: up to 100 elements (floors, rails, the
// pool, furniture, plants, fun things) described by the element file
// "800x600/SELVO_HOUSE/selvo_house.cfg", each a picture on the shop's
// screen, and each bought once. What is bought lives in the player's house
// records, so the house outlasts the run of the program; the file gives the
// places, pictures, groups, prices, prerequisites and names again on every
// opening.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bonus/engine/screenobject.h"
#include "bonus/engine/spritegroup.h"
#include "bonus/ui/profile.h"

class CHtmlLog;
class CImagePack;
class CScreen;

class CHouseElement : public CScreenObject {
 public:
  enum State : int32_t { HIDDEN = 0, CHOSEN = 1, BOUGHT = 2 };

  CHouseElement();

  // Remembers the record and takes its bought or hidden state; null does
  // nothing.
  void Bind(HouseElementRecord* record);
  // 0 (nothing changed) when either number is negative; else both kept, the
  // bought picture current, invisible, 1.
  int32_t SetImages(int32_t imageBought, int32_t imageChosen);
  void SetPos(int32_t px, int32_t py, int32_t pz);
  void SetShadowPos(int32_t sx, int32_t sy);
  // Not bought: invisible, the record's bought flag cleared.
  void Hide();
  // Chosen: the chosen picture at the shadow place; the record is not touched.
  void Select();
  // Bought: the bought picture at its place, the record's flag set.
  void Buy();
  bool IsHidden() const { return m_state == HIDDEN; }
  bool IsSelected() const { return m_state == CHOSEN; }
  int32_t GetState() const { return m_state; }
  HouseElementRecord* GetRecord() const { return m_record; }
  int32_t PosX() const { return m_posX; }
  int32_t PosY() const { return m_posY; }
  int32_t PosZ() const { return m_posZ; }
  int32_t ShadowX() const { return m_shadowX; }
  int32_t ShadowY() const { return m_shadowY; }
  int32_t ImageBought() const { return m_imageBought; }
  int32_t ImageChosen() const { return m_imageChosen; }

 private:
  // To the shadow place while chosen, else to the element's own place.
  void Place();

  HouseElementRecord* m_record = nullptr;
  int32_t m_state = HIDDEN;
  int32_t m_posX = 0, m_posY = 0, m_posZ = 0, m_shadowX = 0, m_shadowY = 0;
  int32_t m_imageBought = -1, m_imageChosen = -1;
};

class CHouse {
 public:
  static constexpr int32_t kElements = PlayerState::kHouseItems;
  static constexpr int32_t kPrerequisites = HouseElementRecord::kPrerequisites;
  enum LoadResult : int32_t { MISSING_PICTURE = -1, FAILED = 0, LOADED = 1 };

  CHouse() = default;
  CHouse(const CHouse&) = delete;
  CHouse& operator=(const CHouse&) = delete;

  // The first of the player's 100 house records; null is ignored.
  void SetRecords(HouseElementRecord* records);
  // Reads the element file against the pack: LOADED, FAILED (missing,
  // unreadable or malformed file, an element count below 1, an element
  // numbered at or past the count) or MISSING_PICTURE (an element's "N_" or
  // "S_" picture is not in the pack; GetMissingPicture names it). The log
  // (may be null) is told of a file asking for more elements or
  // prerequisites than there is room for: only the first are read.
  int32_t Load(const char* path, CImagePack* pack, CHtmlLog* log);
  // The elements' run of the screen's draw list, in element order.
  void AttachTo(CScreen* screen);
  void RemoveFromScreen() { m_group.RemoveFromScreen(); }

  int32_t GetCount() const { return m_count; }
  CHouseElement* GetElement(int32_t i) { return &m_elements[static_cast<size_t>(i)]; }
  // The first of the counted elements whose name is exactly the text.
  CHouseElement* FindByName(const char* name);
  void SelectByName(const char* name);
  void UnselectByName(const char* name);
  // Every chosen element bought; the sum of their prices.
  int32_t BuySelected();
  int32_t GetSelectedCost() const;
  int32_t GetSelectedCount() const;
  // No counted element left unbought (an empty house is complete).
  bool IsComplete() const;
  // The unbought elements of the group, in element order.
  void CollectUnbought(std::vector<CHouseElement*>& list, int32_t group);
  // Not bought yet and every prerequisite bought.
  bool CanBuy(const CHouseElement* element) const;
  const std::string& GetMissingPicture() const { return m_missing; }

 private:
  std::array<CHouseElement, kElements> m_elements;
  HouseElementRecord* m_records = nullptr;
  CSpriteGroup m_group;
  int32_t m_count = 0;
  std::string m_missing;
};

// The template sprites of the in-game screen: every card, card back,
// shadow, empty pile place, stock picture and pile number is a copy of one
// of these. Their pictures are looked up by name before every deal.
#pragma once

#include <cstdint>

#include "bonus/engine/sprite.h"

class CImagePack;
class CSubtractiveRandom;

class CGameSprites {
 public:
  static constexpr int32_t CARD_COUNT = 53;
  // One place per pile kind, FOUNDATION to REMOVERS.
  static constexpr int32_t PLACE_COUNT = 7;
  static constexpr int32_t STOCK_PICTURES = 3;

  // Every sprite starts hidden with no picture: 53 card faces (the first
  // gives a card's size), then the back, the shadow, the empty places, the
  // joker, the remover, the stock pictures, the digit template and backing.
  CGameSprites() = default;
  CGameSprites(const CGameSprites&) = delete;
  CGameSprites& operator=(const CGameSprites&) = delete;

  // Binds the store to the game's image pack and random numbers, once.
  void Bind(CImagePack* imagePack, CSubtractiveRandom* randomNumbers) {
    pack = imagePack;
    random = randomNumbers;
  }
  bool HasPack() const { return pack != nullptr; }
  // Looks every picture up by name: 1, or 0 when the store is not bound or a
  // required picture is missing.
  int32_t Load();
  // The card back picture "CARD_BACK_1" + number.
  void SetCardBack(int32_t number);

  CSprite GetCard(int32_t index) const { return cards[Clamp(index, CARD_COUNT)]; }
  CSprite GetCardBack() const { return cardBack; }
  CSprite GetShadow() const { return shadow; }
  CSprite GetPlace(int32_t pileKind) const { return places[Clamp(pileKind, PLACE_COUNT)]; }
  CSprite GetStockPicture(int32_t i) const { return stock[Clamp(i, STOCK_PICTURES)]; }
  CSprite GetDigitTemplate(int32_t digitSet) const {
    (void)digitSet;  // one digit set so far
    return digitTemplate;
  }
  CSprite GetDigitBacking() const { return digitBacking; }
  // The picture of the digit 0..9 of digit set 1; -1 for anything else.
  int32_t GetDigitImage(int32_t digitSet, int32_t digit) const;
  int32_t GetDigitBackingImage() const { return digitImages[2]; }
  int32_t GetJokerImage() const { return joker.frame.ToInt(); }
  int32_t GetRemoverImage() const { return remover.frame.ToInt(); }
  int32_t FindSmallJoker() const { return Find("SMALL_JOKER"); }
  int32_t FindSmallRemover() const { return Find("SMALL_REMOVER"); }
  CImagePack* GetPack() const { return pack; }
  CScreenObject& GetObject(int32_t i) { return objects[Clamp(i, 4)]; }

 private:
  static int32_t Clamp(int32_t i, int32_t count) { return i < 0 ? 0 : i >= count ? count - 1 : i; }
  int32_t Find(const char* name) const;
  // The sprite shows the picture at that size and place, hidden.
  void Prepare(CSprite& sprite, int32_t picture, int32_t width, int32_t height, int32_t x, int32_t y) const;
  // The same with the named picture where the sprite stands; false when the
  // pack lacks it.
  bool PrepareNamed(CSprite& sprite, const char* name, int32_t width, int32_t height) const;

  CSprite cards[CARD_COUNT];
  CSprite cardBack;
  CSprite shadow;
  CSprite places[PLACE_COUNT];
  CSprite joker;
  CSprite remover;
  CSprite stock[STOCK_PICTURES];
  CSprite digitTemplate;
  CSprite digitBacking;
  // Four plain screen objects made and freed with the store, for the
  // in-game screen.
  CScreenObject objects[4];
  // Entry 1: digit 0 of digit set 1; entry 2: the digit backing.
  int32_t digitImages[3] = {-1, -1, -1};
  CImagePack* pack = nullptr;
  CSubtractiveRandom* random = nullptr;
};

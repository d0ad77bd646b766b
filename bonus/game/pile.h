// A pile placed on the table: where its cards lie by its disposition, the
// area that answers the mouse (turned with the pile), and the card under a
// point.
#pragma once

#include <cstdint>

#include "bonus/game/overlaprect.h"
#include "bonus/game/pilebase.h"

class CGameSettings;
class CPoint;

class CPile : public CPileBase {
 public:
  // The settings give the card size, the cascade steps and the cards scale;
  // without them all are 0 (and the scale 256).
  explicit CPile(const CGameSettings* settings = nullptr) : m_pSettings(settings) {}
  CPile(const CPileBase& record, const CGameSettings* settings) : CPileBase(record), m_pSettings(settings) {}
  CPile(const CPile&) = default;
  CPile& operator=(const CPile&) = default;

  virtual void SetX(int32_t x) { m_nX = x; }
  virtual void SetY(int32_t y) { m_nY = y; }
  virtual void SetZ(int32_t z) { m_nZ = z; }
  virtual void SetAngle(int32_t angle) { m_nAngle = angle; }
  virtual void SetStockState(int32_t state) { m_nStockState = state; }

  void SetSettings(const CGameSettings* settings) { m_pSettings = settings; }
  const CGameSettings* GetSettings() const { return m_pSettings; }
  int32_t GetX() const { return m_nX; }
  int32_t GetY() const { return m_nY; }
  int32_t GetZ() const { return m_nZ; }
  int32_t GetAngle() const { return m_nAngle; }
  int32_t GetStockState() const { return m_nStockState; }

  // The centre of the card at index i from the bottom.
  void GetPositionAt(int32_t i, int32_t& x, int32_t& y) const;
  // Nothing is written when the pile does not hold the card.
  void GetCardPosition(int32_t id, int32_t& x, int32_t& y) const;
  void GetNextCardPosition(int32_t& x, int32_t& y) const { GetPositionAt(GetCount(), x, y); }
  void StepPosition(int32_t& x, int32_t& y) const;

  bool HitTest(int32_t x, int32_t y) const;
  // The depth of the card under the point, or -1.
  int32_t CardAt(int32_t x, int32_t y) const;
  int32_t ClickAt(const CPoint& point, int32_t pile);
  int32_t BeginDragAtPoint(const CPoint& point, int32_t pile);
  // 1 when a card-sized probe with its top-left at the point lies at least
  // half within the pile's extent.
  int32_t OverlapsHalf(int32_t x, int32_t y) const;
  // The area a card-sized rectangle with its top-left at the point shares
  // with the extent of the pile's first n cards (all of them when n is
  // negative); 0 for a disposition without an extent.
  int64_t CoveredBy(int32_t x, int32_t y, int32_t n = -1) const;

  void Write(CScriptStream& stream) const override;
  void Read(CScriptStream& stream) override;

  // The card size, the cascade steps and the cards scale (256 = 1).
  int32_t CardWidth() const;
  int32_t CardHeight() const;
  int32_t StepX() const;
  int32_t StepY() const;
  int32_t CardsScale() const;

 private:
  // The card under a point already moved into the top-left frame.
  int32_t CardAtMoved(int32_t x, int32_t y) const;
  // What n cards take of the table in the frame of the hit tests (the
  // position as the first card's top-left corner), one card step past the
  // last card: the card rectangle for none.
  COverlapRect Extent(int32_t n) const;

  const CGameSettings* m_pSettings;
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  int32_t m_nZ = 0;
  int32_t m_nAngle = 0;
  int32_t m_nStockState = 1;
};

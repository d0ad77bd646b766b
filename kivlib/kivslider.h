// The slider: a ruler picture along which a thumb moves between two pixel
// limits, mapped linearly onto a whole value between a minimum and a
// maximum. Dragging the thumb or clicking the ruler reports SliderTracking
// while the thumb moves and SliderChanged whenever the value changes;
// setting the value from code reports SliderChanged and can move the thumb.
#pragma once

#include "kivlib/kivfeature.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivview.h"

class kivSlider;

class kivSliderThumb : public kivProp {
 public:
  explicit kivSliderThumb(kivSlider* slider);
  ~kivSliderThumb() override;

  // Only while the slider is enabled.
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;
  // Keeps the coordinate along the slider's axis within the travel.
  void MoveTo(int x, int y) override;

  // Holds the thumb as if pressed at offset pixels along the axis from its
  // edge, so that moves drag it on until the release.
  void StartDrag(int offset);

 protected:
  kivSlider* m_poSlider;
};

class kivSliderRuler : public kivView {
 public:
  explicit kivSliderRuler(kivSlider* slider);
  ~kivSliderRuler() override;

  // Only while the slider is enabled.
  bool WantsEvent(kivEvent& event) override;
  // Moves the thumb to the click and goes on dragging it.
  void LeftMouseDown(kivEvent& event) override;

 protected:
  kivSlider* m_poSlider;
};

class kivSlider : public kivFeature {
 public:
  kivSlider();
  ~kivSlider() override;

  virtual void Enable();
  virtual void Disable();
  // Called at the end of every SetValue that changes the value.
  virtual void OnValueChanged();

  // The ruler moves to (x, y) and the thumb by as much; the travel stays.
  void MoveTo(int x, int y) override;
  void SetPriority(int priority) override;
  void Hide() override;
  void Show() override;
  bool Contains(int x, int y) override;

  // The plain Init of every feature stays callable beside this one.
  using kivFeature::Init;
  // orientation 1 is horizontal, any other value vertical. The thumb
  // travels from travelStart to travelEnd along the axis, measured from the
  // ruler's corner, and stands thumbOffset across it.
  void Init(int view, int x, int y, int priority, int thumbView, int thumbOffset, int travelStart, int travelEnd,
            int orientation, int minimum, int maximum, int id);
  // Clamps the value to the range and reports a change; moveThumb puts the
  // thumb where the value belongs.
  void SetValue(int value, bool moveThumb);
  int GetValue() const { return m_nValue; }
  void PositionThumb();
  // Sets the value from the thumb's place.
  void ValueFromThumb();
  bool IsEnabled() const { return m_bEnabled; }
  bool IsHorizontal() const { return m_nOrientation == 1; }
  int GetMinimum() const { return m_nMinimum; }
  int GetMaximum() const { return m_nMaximum; }
  // The travel along the slider's axis.
  int GetTravelStart() const { return IsHorizontal() ? m_nTravelStartX : m_nTravelStartY; }
  int GetTravelEnd() const { return IsHorizontal() ? m_nTravelEndX : m_nTravelEndY; }
  kivSliderThumb* GetThumb() const { return m_poThumb; }
  kivSliderRuler* GetRuler() const { return m_poRuler; }
  // Reports SliderTracking with the slider's id to its plane.
  void ReportTracking();

 protected:
  kivSliderThumb* m_poThumb;
  kivSliderRuler* m_poRuler;
  int m_nMinimum = -1;
  int m_nMaximum = -1;
  int m_nValue = -1;
  int m_nTravelStartX = 0;
  int m_nTravelEndX = 0;
  int m_nTravelStartY = 0;
  int m_nTravelEndY = 0;
  bool m_bEnabled = true;
  int m_nOrientation = 1;
};

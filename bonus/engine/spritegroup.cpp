/*
 * Keeps a list of object pointers and mirrors it as one unbroken run in the screen's draw list,
 * beginning at start. Other code may change that list, so Add, RemoveFromScreen and Sort call
 * FindRun first and then work within the entries that RunLength counts. Until Attach has bound a
 * screen they touch only the members. The group deletes none of its objects.
 */
#include "bonus/engine/spritegroup.h"

#include <utility>

#include "bonus/engine/screen.h"

namespace {

// Sorts lo .. hi; every exchange inside the partition marks both objects
// as moved so that the screen redraws them.
void QuickSort(CScreenObject** e, int32_t lo, int32_t hi, CSpriteCompare& compare) {
  if (lo >= hi) return;
  CScreenObject* pivot = e[hi];
  int32_t i = lo - 1, j = hi;
  for (;;) {
    // Both scans stop on equal objects, which are then exchanged, so the sort is not stable: three
    // equal objects A, B, C end as B, C, A.
    do {
      ++i;
    } while (compare.Compare(e[i], pivot) < 0 && i != hi);
    do {
      --j;
    } while (compare.Compare(pivot, e[j]) < 0 && j != lo);
    if (i >= j) break;
    std::swap(e[i], e[j]);
    e[i]->prevX = CFixed(-1);
    e[j]->prevY = CFixed(-1);
  }
  std::swap(e[i], e[hi]);
  if (lo < i) QuickSort(e, lo, i - 1, compare);
  if (i < hi) QuickSort(e, i + 1, hi, compare);
}

}  // namespace

bool CSpriteGroup::IsMember(CScreenObject* object) const {
  for (int32_t i = 0; i < members.GetCount(); ++i) {
    if (members[i] == object) return true;
  }
  return false;
}

void CSpriteGroup::FindRun() {
  if (!screen || start < 0) return;
  CObjectList* list = screen->GetObjectList();
  int32_t first = -1;
  for (int32_t i = 0; i < members.GetCount(); ++i) {
    const int32_t at = list->IndexOf(members[i], 0, list->GetCount());
    if (at >= 0 && (first < 0 || at < first)) first = at;
  }
  start = first >= 0 ? first : list->GetCount();
}

int32_t CSpriteGroup::RunLength() const {
  CObjectList* list = screen->GetObjectList();
  // Counting ends at the first object that is not a member, so members beyond a foreign object are
  // left out. Needs a screen and a start of 0 or more.
  int32_t n = 0;
  while (start + n < list->GetCount() && IsMember(*list->GetAt(start + n))) ++n;
  return n;
}

void CSpriteGroup::Attach(CScreen* target) {
  // screen is not cleared again, so a second Attach does nothing, even after RemoveFromScreen.
  if (screen || !target || !target->GetObjectList()) return;
  screen = target;
  start = screen->GetObjectList()->GetCount();
  for (int32_t i = 0; i < members.GetCount(); ++i) screen->AddObject(members[i]);
  screen->OnDrawListChanged(0, 0, 0);
}

void CSpriteGroup::Add(CScreenObject* object) {
  if (!object) return;
  // Read before the append, or it would be the new object itself.
  CScreenObject* previous = members.GetCount() > 0 ? members[members.GetCount() - 1] : nullptr;
  members.Add(object);
  if (!screen || start < 0) return;
  FindRun();
  CObjectList* list = screen->GetObjectList();
  int32_t position = start;
  if (previous) {
    // With X, A in the list and A the only member, adding B gives X, B, A, and adding C then gives
    // X, C, B, A.
    const int32_t at = list->IndexOf(previous, start, start + RunLength());
    if (at >= 0) position = at;
  }
  list->InsertAt(position, object);
  screen->OnDrawListChanged(0, 0, 0);
}

void CSpriteGroup::RemoveFromScreen() {
  if (!screen || start < 0) return;
  FindRun();
  screen->GetObjectList()->RemoveRange(start, RunLength());
  screen->OnDrawListChanged(0, 0, 0);
}

void CSpriteGroup::Clear() {
  RemoveFromScreen();
  members.RemoveAll();
}

void CSpriteGroup::Sort(CSpriteCompare* compare) {
  if (members.GetCount() == 0) return;
  CSpriteCompare& by = compare ? *compare : defaultCompare;
  // The members are sorted too, since the last of them decides where the next Add inserts.
  QuickSort(members.GetData(), 0, members.GetCount() - 1, by);
  if (!screen || start < 0) return;
  FindRun();
  const int32_t n = RunLength();
  if (n > 0) QuickSort(screen->GetObjectList()->GetAt(start), 0, n - 1, by);
}

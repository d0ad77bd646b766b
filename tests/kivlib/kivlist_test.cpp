/*
 * Exercises the pointer list kivList and the starting state of kivEvent. Elements are Tracked
 * objects whose numbers make the order readable through Numbers and whose destructor can log
 * deletion. Most tests put locals in the list, so they rely on it not deleting what it holds; the
 * last list test checks that rule directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kivlib/kivevent.h"
#include "kivlib/kivlist.h"

namespace {

// An element that writes its number into a log when deleted.
struct Tracked : kivObject {
  Tracked(int n, std::vector<int>* log) : number(n), deleted(log) {}
  ~Tracked() override {
    if (deleted) deleted->push_back(number);
  }
  int number;
  std::vector<int>* deleted;
};

// An empty slot reads as -1, so a gap shows up in a comparison instead of being dereferenced.
std::vector<int> Numbers(const kivList& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Size(); ++i) out.push_back(list.AtAs<Tracked>(i) ? list.AtAs<Tracked>(i)->number : -1);
  return out;
}

TEST(kivList, GrowsByDoublingAndKeepsOrder) {
  std::vector<Tracked> items;
  // The list stores addresses of the vector's elements, so the vector must not reallocate while it
  // grows.
  items.reserve(33);
  kivList list;
  EXPECT_EQ(list.Capacity(), 32);
  // The first 32 elements fill the starting capacity; the 33rd forces the growth to 64.
  for (int i = 0; i < 33; ++i) {
    items.emplace_back(i, nullptr);
    list.AddToEnd(&items.back());
  }
  EXPECT_EQ(list.Capacity(), 64);
  ASSERT_EQ(list.Size(), 33);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(list.At(i), &items[i]);
  EXPECT_EQ(list.At(-1), nullptr);
  EXPECT_EQ(list.At(33), nullptr);
}

TEST(kivList, InsertsDeletesAndSets) {
  Tracked a(1, nullptr), b(2, nullptr), c(3, nullptr), x(9, nullptr);
  kivList list;
  list.AddToEnd(&a);
  list.AddToFront(&b);
  list.AddAfter(&b, &c);
  EXPECT_EQ(Numbers(list), (std::vector<int>{2, 3, 1}));
  EXPECT_LT(list.AddAfter(&x, &a), 0);
  EXPECT_EQ(Numbers(list), (std::vector<int>{2, 3, 1}));
  list.AddToEnd(&b);
  EXPECT_EQ(list.Delete(&b), 0);  // only the first occurrence
  EXPECT_EQ(Numbers(list), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(list.Delete(&x), -1);
  list.SetAt(list.Size(), &x);
  EXPECT_EQ(Numbers(list), (std::vector<int>{3, 1, 2, 9}));
  // Size is 4 here, so this writes index 9: the list grows to 10 and slots 4 to 8 are null.
  list.SetAt(list.Size() + 5, &x);
  EXPECT_EQ(list.Size(), 10);
  EXPECT_EQ(list.At(6), nullptr);
  EXPECT_TRUE(list.Contains(&c));
  list.Release();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(kivList, SortIsStable) {
  Tracked a(2, nullptr), b(1, nullptr), c(2, nullptr), d(0, nullptr);
  kivList list;
  for (Tracked* t : {&a, &b, &c, &d}) list.AddToEnd(t);
  // A comparison that calls everything equal must leave the order untouched.
  list.Sort([](kivObject*, kivObject*) { return 0; });
  EXPECT_EQ(list.At(0), &a);
  EXPECT_EQ(list.At(3), &d);
  list.Sort([](kivObject* x, kivObject* y) { return static_cast<Tracked*>(x)->number - static_cast<Tracked*>(y)->number; });
  EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 2, 2}));
  EXPECT_EQ(list.At(2), &a);  // equal elements keep their order
  EXPECT_EQ(list.At(3), &c);
}

TEST(kivList, OnlyDeleteAllDeletesElementsInIndexOrder) {
  std::vector<int> deleted;
  {
    kivList list;
    list.AddToEnd(new Tracked(1, &deleted));
    list.AddToEnd(new Tracked(2, &deleted));
    list.DeleteAll();
    EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.Size(), 0);
  }
  Tracked kept(3, &deleted);
  {
    kivList list;
    list.AddToEnd(&kept);
  }
  // Checked while kept is still alive, since its own destructor adds a third entry later.
  EXPECT_EQ(deleted.size(), 2u);
}

TEST(kivEvent, StartsCleared) {
  kivEvent event;
  EXPECT_FALSE(event.m_bClaimed);
  EXPECT_EQ(event.m_nType, 0);
  EXPECT_EQ(event.m_nModifiers, 0);
  EXPECT_EQ(event.m_poPlane, nullptr);
}

}  // namespace

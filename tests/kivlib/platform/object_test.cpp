/*
 * Checks how objects are numbered and counted, and that a list owns what is added to it. The log
 * that Tracked writes on destruction is the evidence for ownership: elements still in the list die
 * with it, while a removed one stays alive and becomes the caller's to delete.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kivlib/platform/object.h"

namespace {

// Records the order in which objects are destroyed.
struct Tracked : Object {
  Tracked(int id, std::vector<int>* log) : id(id), log(log) {}
  ~Tracked() override { log->push_back(id); }
  int id;
  std::vector<int>* log;
};

TEST(Object, SerialNumbersRiseAndAliveCountFollows) {
  // Counted from a baseline, since objects alive outside this test may be included.
  int alive = Object::AliveCount();
  Object a, b;
  EXPECT_EQ(b.GetSerial(), a.GetSerial() + 1);
  EXPECT_EQ(Object::AliveCount(), alive + 2);
}

TEST(List, EleventhAddGrowsByTenAndKeepsOrder) {
  std::vector<int> log;
  List list;
  EXPECT_EQ(list.Capacity(), 10);
  std::vector<Object*> added;
  for (int i = 0; i < 11; ++i) {
    added.push_back(new Tracked(i, &log));
    list.Add(added.back());
  }
  EXPECT_EQ(list.Capacity(), 20);
  ASSERT_EQ(list.Count(), 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(list.At(i), added[i]);
  EXPECT_EQ(list.At(11), nullptr);
  EXPECT_EQ(list.At(-1), nullptr);
}

TEST(List, DeletingTheListDeletesElementsLastFirst) {
  std::vector<int> log;
  {
    List list;
    for (int i = 0; i < 3; ++i) list.Add(new Tracked(i, &log));
  }
  EXPECT_EQ(log, (std::vector<int>{2, 1, 0}));
}

TEST(List, InsertRemoveAndWalk) {
  // Declared before the list so that it outlives the elements, whose destructors write to it.
  std::vector<int> log;
  List list;
  auto* a = new Tracked(1, &log);
  auto* b = new Tracked(2, &log);
  auto* c = new Tracked(3, &log);
  list.Add(a);
  list.Add(c);
  // 2 goes between 1 and 3, then 0 goes in front of them all.
  EXPECT_EQ(list.Insert(b, 1), 1);
  list.AddFirst(new Tracked(0, &log));

  std::vector<int> walked;
  for (Object* o = list.First(); o; o = list.Next()) walked.push_back(static_cast<Tracked*>(o)->id);
  EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3}));

  list.Remove(b);  // taken out, not deleted
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(list.Count(), 3);
  Tracked outsider(9, &log);
  list.Remove(&outsider);  // not in the list: nothing happens
  list.RemoveAt(7);
  list.RemoveAt(-1);
  EXPECT_EQ(list.Count(), 3);
  // Remove handed b back, so the list's destructor will not delete it again.
  delete b;

  List empty;
  EXPECT_EQ(empty.First(), nullptr);
  EXPECT_EQ(empty.Next(), nullptr);
}

}  // namespace

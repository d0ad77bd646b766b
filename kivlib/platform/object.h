// The platform layer's root class and its owning list.
#pragma once

#include <cstdint>

// Root of the platform classes (application, window, timer, ini files,
// resources ...). Each object gets a serial number from a process-wide count.
class Object {
 public:
  Object();
  virtual ~Object();

  int32_t GetSerial() const { return m_nSerial; }

  static int32_t ConstructedCount();  // objects constructed so far
  static int32_t AliveCount();        // objects alive now

 private:
  int32_t m_nSerial;
};

// A growable list of Object pointers that owns its elements: deleting the
// list deletes what is still in it, last first.
class List : public Object {
 public:
  List();
  ~List() override;
  List(const List&) = delete;
  List& operator=(const List&) = delete;

  void Add(Object* object);
  void AddFirst(Object* object);
  int32_t Insert(Object* object, int32_t index);
  // Takes the object out of the list without deleting it.
  void Remove(Object* object);
  void RemoveAt(int32_t index);
  Object* First();
  Object* Next();
  Object* At(int32_t index) const;
  int32_t Count() const { return m_nCount; }
  int32_t Capacity() const { return m_nCapacity; }

 private:
  void Grow();

  int32_t m_nCount;
  Object** m_ppItems;
  int32_t m_nCapacity;
  int32_t m_nForward;
  Object** m_ppCursor;
};

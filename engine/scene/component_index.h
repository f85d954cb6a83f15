#pragma once
// The live behaviours of every class, kept by the engine as behaviours are enabled, disabled and
// destroyed, so that work done every frame (the UI's canvases and scroll views, the renderer's
// meshes, a camera look-up) visits what is live of one class instead of walking the scene.
//
// A class's list is in creation order. A behaviour that goes dead stays in the list, skipped,
// until the end of the frame, so a walk over a list is never disturbed by a callback that hides
// something; one that becomes live during a walk may or may not be visited by it. Each list counts
// its changes (`generation`), so a cache built from it (the canvas draw order) knows when to
// rebuild. The lists are per exact class: a query for a class finds its own behaviours, not those
// of classes derived from it.
#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"

namespace vt {

class ComponentIndex {
 public:
  struct List {
    std::vector<Behaviour*> entries;  // creation order; dead ones skipped until compacted
    size_t stale = 0;                 // entries that are no longer live
    size_t alive = 0;                 // attached and not destroyed, live or not
    uint64_t generation = 0;          // counts every change of the live set
  };

  void attached(Behaviour& b) { listFor(b.info().typeId).alive++; }
  void destroyed(Behaviour& b) { listFor(b.info().typeId).alive--; }
  void wentLive(Behaviour& b);
  void wentDead(Behaviour& b);
  // Drops the dead entries; the engine calls it at the end of every frame, before destroyed
  // behaviours are freed.
  void compact();

  const List* list(uint32_t typeId) const { return typeId < lists_.size() ? &lists_[typeId] : nullptr; }

 private:
  List& listFor(uint32_t typeId) {
    if (typeId >= lists_.size()) lists_.resize(typeId + 1);
    return lists_[typeId];
  }

  std::vector<List> lists_;
  std::vector<uint32_t> toCompact_;
};

// The live behaviours of class T, as a range: `for (Canvas* c : engine.each<Canvas>())`.
template <class T>
class LiveRange {
 public:
  explicit LiveRange(const ComponentIndex::List* list) : list_(list) {}

  class iterator {
   public:
    iterator(const std::vector<Behaviour*>* v, size_t i) : v_(v), i_(i) { skip(); }
    T* operator*() const { return static_cast<T*>((*v_)[i_]); }
    iterator& operator++() {
      ++i_;
      skip();
      return *this;
    }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }

   private:
    void skip() {
      while (v_ && i_ < v_->size() && !(*v_)[i_]->live()) ++i_;
    }
    const std::vector<Behaviour*>* v_;
    size_t i_;
  };

  iterator begin() const { return {list_ ? &list_->entries : nullptr, 0}; }
  iterator end() const { return {list_ ? &list_->entries : nullptr, list_ ? list_->entries.size() : 0}; }
  bool empty() const { return !(begin() != end()); }
  T* first() const { return empty() ? nullptr : *begin(); }
  // How many live behaviours of the class there are.
  size_t size() const { return list_ ? list_->entries.size() - list_->stale : 0; }
  // Behaviours of the class that exist, live or not.
  size_t alive() const { return list_ ? list_->alive : 0; }
  uint64_t generation() const { return list_ ? list_->generation : 0; }

 private:
  const ComponentIndex::List* list_;
};

}  // namespace vt

#include "engine/scene/component_index.h"

#include <algorithm>

namespace vt {

void ComponentIndex::wentLive(Behaviour& b) {
  List& l = listFor(b.info().typeId);
  ++l.generation;
  if (b.indexed_) {
    --l.stale;  // it went dead this frame and is back before its entry was dropped
    return;
  }
  b.indexed_ = true;
  // Behaviours mostly go live in creation order (a scene build wakes them so), so this is
  // nearly always an append.
  auto at = std::upper_bound(l.entries.begin(), l.entries.end(), b.id(),
                             [](uint64_t id, const Behaviour* e) { return id < e->id(); });
  l.entries.insert(at, &b);
}

void ComponentIndex::wentDead(Behaviour& b) {
  List& l = listFor(b.info().typeId);
  ++l.generation;
  if (!b.indexed_) return;
  if (l.stale++ == 0) toCompact_.push_back(b.info().typeId);
}

void ComponentIndex::compact() {
  for (uint32_t typeId : toCompact_) {
    List& l = lists_[typeId];
    std::erase_if(l.entries, [](Behaviour* e) {
      if (e->live()) return false;
      e->indexed_ = false;
      return true;
    });
    l.stale = 0;
  }
  toCompact_.clear();
}

}  // namespace vt

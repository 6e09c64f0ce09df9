#pragma once
// Mapped views of files kept safe from a file cut short while it is read. Touching a mapped
// page that now lies past the file's end raises SIGBUS; for a guarded window the handler maps
// zero pages over the window from that page on, so the read carries on over zeros, and marks
// the window cut, so that its reader reports a read error. Faults elsewhere go to the handler
// that was there before, or end the program as they would have.
#include <atomic>
#include <cstddef>

namespace noctaris {

class MappedWindowGuard {
 public:
  MappedWindowGuard() = default;
  MappedWindowGuard(const MappedWindowGuard&) = delete;
  MappedWindowGuard& operator=(const MappedWindowGuard&) = delete;
  ~MappedWindowGuard() { release(); }

  // Guards the length bytes mapped at begin (page-aligned) in place of any window guarded
  // before; false when no guard is free (only so many windows may be guarded at once).
  bool guard(const void* begin, size_t length);
  // Stops guarding the window, before it is unmapped; the guard stays this one's.
  void clear();
  // Gives the guard back.
  void release();
  // Whether a byte of the window was found past the end of its file.
  bool cut() const { return cut_ != nullptr && cut_->load(std::memory_order_relaxed); }

 private:
  int slot_ = -1;
  const std::atomic<bool>* cut_ = nullptr;  // the slot's mark, while the guard has one
};

}  // namespace noctaris

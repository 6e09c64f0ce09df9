/*
 * Lets reads of a mapped file go on when its end has moved. Each guard object claims one slot of a
 * shared table and publishes its window's bounds there; the SIGBUS handler, installed once by the
 * first guard call, searches the table for the faulting address. The slots' fields are atomics
 * because the handler may interrupt their owner at any point.
 */
#include "platform/posix/mapped_window_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace noctaris {
namespace {

constexpr int SLOTS = 8;

struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<uintptr_t> begin{0};
  std::atomic<uintptr_t> end{0};
  std::atomic<bool> cut{false};
};

Slot slots[SLOTS];
struct sigaction previous {};
uintptr_t pageSize = 4096;

// Hands a fault that is not a guarded window's to what handled SIGBUS before. Returning from
// a fault with the default action back in place raises it again, and it ends the program.
void passOn(int signal, siginfo_t* info, void* context) {
  if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  } else {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(SIGBUS, &fallback, nullptr);
  }
}

void onBusError(int signal, siginfo_t* info, void* context) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
  for (Slot& slot : slots) {
    const uintptr_t begin = slot.begin.load(), end = slot.end.load();
    if (begin == 0 || address < begin || address >= end) continue;
    // Rounds down to the page start, which needs a power-of-two page size: with 4096, 0x12345
    // gives 0x12000. A page-aligned begin keeps this inside the window.
    const uintptr_t page = address & ~(pageSize - 1);
    void* zeros = mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == MAP_FAILED) break;
    slot.cut.store(true);
    // Returning runs the faulting read again, now over zeros.
    return;
  }
  passOn(signal, info, context);
}

void installHandler() {
  static const bool installed = [] {
    pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previous) == 0;
  }();
  (void)installed;
}

}  // namespace

bool MappedWindowGuard::guard(const void* begin, size_t length) {
  installHandler();
  if (slot_ < 0) {
    for (int i = 0; i < SLOTS && slot_ < 0; ++i) {
      // The exchange lets just one guard win a slot, even between threads.
      if (!slots[i].taken.exchange(true)) slot_ = i;
    }
    if (slot_ < 0) return false;
    cut_ = &slots[slot_].cut;
  }
  Slot& slot = slots[slot_];
  const uintptr_t at = reinterpret_cast<uintptr_t>(begin);
  // A zero begin hides the slot, so the handler never pairs the old begin with the new end.
  slot.begin.store(0);
  slot.end.store(at + length);
  slot.begin.store(at);
  return true;
}

void MappedWindowGuard::clear() {
  if (slot_ < 0) return;
  slots[slot_].begin.store(0);
  slots[slot_].end.store(0);
}

void MappedWindowGuard::release() {
  if (slot_ < 0) return;
  clear();
  // The mark outlasts guard and clear; it is reset here, before the slot is given up, so the next
  // owner starts uncut.
  slots[slot_].cut.store(false);
  slots[slot_].taken.store(false);
  slot_ = -1;
  cut_ = nullptr;
}

}  // namespace noctaris

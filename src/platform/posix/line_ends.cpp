#include "platform/posix/line_ends.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace noctaris {
namespace {

// A bit for each of the 16 bytes from p that is a CR or an LF, the first byte's lowest
// (NEON: four bits a byte); 0 when there is none.
#if defined(__SSE2__)
constexpr int BITS_PER_BYTE = 1;
uint64_t lineEndBits(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
  return static_cast<uint32_t>(_mm_movemask_epi8(hits));
}
#elif defined(__ARM_NEON)
constexpr int BITS_PER_BYTE = 4;
uint64_t lineEndBits(const char* p) {
  const uint8x16_t bytes = vld1q_u8(reinterpret_cast<const uint8_t*>(p));
  const uint8x16_t hits =
      vorrq_u8(vceqq_u8(bytes, vdupq_n_u8('\n')), vceqq_u8(bytes, vdupq_n_u8('\r')));
  // Each byte's compare result narrowed to four bits.
  const uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(hits), 4);
  return vget_lane_u64(vreinterpret_u64_u8(nibbles), 0);
}
#endif

}  // namespace

size_t lineEndOffset(const char* begin, size_t size) {
  size_t at = 0;
#if defined(__SSE2__) || defined(__ARM_NEON)
  for (; at + 16 <= size; at += 16) {
    const uint64_t bits = lineEndBits(begin + at);
    if (bits != 0) return at + static_cast<size_t>(std::countr_zero(bits)) / BITS_PER_BYTE;
  }
  for (; at < size; ++at) {
    if (begin[at] == '\n' || begin[at] == '\r') return at;
  }
  return size;
#else
  // Elsewhere the library's memchr: the LF, then a CR before it.
  const void* feed = std::memchr(begin, '\n', size);
  const size_t upToFeed = feed ? static_cast<size_t>(static_cast<const char*>(feed) - begin) : size;
  const void* ret = std::memchr(begin, '\r', upToFeed);
  return ret ? static_cast<size_t>(static_cast<const char*>(ret) - begin) : upToFeed;
#endif
}

}  // namespace noctaris

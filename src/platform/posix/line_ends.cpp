#include "platform/posix/line_ends.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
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

// The CR bytes and the LF bytes of the 64 bytes from p, a bit each, the first byte's lowest.
struct EndBits {
  uint64_t cr = 0;
  uint64_t lf = 0;
};

#if defined(__SSE2__)
EndBits endBitsSse2(const char* p) {
  EndBits bits;
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const auto cr =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
    const auto lf =
        static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
    bits.cr |= uint64_t{cr} << (16 * i);
    bits.lf |= uint64_t{lf} << (16 * i);
  }
  return bits;
}
#if defined(__x86_64__) || defined(__i386__)
#define NOCTARIS_AVX2_ENDS 1
[[gnu::target("avx2")]] EndBits endBitsAvx2(const char* p) {
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  const __m256i cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
  const auto crLow = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, cr)));
  const auto crHigh = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, cr)));
  const auto lfLow = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lf)));
  const auto lfHigh = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lf)));
  return {uint64_t{crLow} | uint64_t{crHigh} << 32, uint64_t{lfLow} | uint64_t{lfHigh} << 32};
}
[[gnu::target("avx512f,avx512bw")]] EndBits endBitsAvx512(const char* p) {
  const __m512i bytes = _mm512_loadu_si512(p);
  return {_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')),
          _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'))};
}
#endif
#endif

// The line ends of [from, to) into ends, the 64-byte steps read by endBits. Four offsets are
// stored for every step whether it holds them or not, and the count moved on by the real
// number: lines of catalogue length seldom put more than two ends in a step, so the loop
// seldom branches on what it found.
template <EndBits (*endBits)(const char*)>
inline size_t findEnds(const char* begin, size_t from, size_t to, bool afterCr, uint32_t* ends) {
  size_t count = 0;
  uint64_t carry = afterCr ? 1 : 0;  // a CR just before the step: its LF is no end
  for (size_t at = from; at < to; at += 64) {
    EndBits bits;
    if (to - at >= 64) {
      bits = endBits(begin + at);
    } else {
      char tail[64] = {};
      std::memcpy(tail, begin + at, to - at);
      bits = endBits(tail);
    }
    uint64_t found = bits.cr | (bits.lf & ~((bits.cr << 1) | carry));
    carry = bits.cr >> 63;
    const auto base = static_cast<uint32_t>(at);
    const auto n = static_cast<size_t>(std::popcount(found));
    for (size_t k = 0; k < 4; ++k) {
      ends[count + k] = base + static_cast<uint32_t>(std::countr_zero(found));
      found &= found - 1;
    }
    for (size_t k = 4; k < n; ++k) {
      ends[count + k] = base + static_cast<uint32_t>(std::countr_zero(found));
      found &= found - 1;
    }
    count += n;
  }
  return count;
}

#if defined(NOCTARIS_AVX2_ENDS)
[[gnu::target("avx512f,avx512bw"), gnu::flatten]] size_t findEndsAvx512(const char* begin,
                                                                        size_t from, size_t to,
                                                                        bool afterCr,
                                                                        uint32_t* ends) {
  return findEnds<endBitsAvx512>(begin, from, to, afterCr, ends);
}
[[gnu::target("avx2"), gnu::flatten]] size_t findEndsAvx2(const char* begin, size_t from, size_t to,
                                                          bool afterCr, uint32_t* ends) {
  return findEnds<endBitsAvx2>(begin, from, to, afterCr, ends);
}
#endif

}  // namespace

size_t findLineEnds(const char* begin, size_t from, size_t to, bool afterCr, uint32_t* ends) {
#if defined(NOCTARIS_AVX2_ENDS)
  static const bool avx512 = __builtin_cpu_supports("avx512bw");
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx512) return findEndsAvx512(begin, from, to, afterCr, ends);
  if (avx2) return findEndsAvx2(begin, from, to, afterCr, ends);
  return findEnds<endBitsSse2>(begin, from, to, afterCr, ends);
#elif defined(__SSE2__)
  return findEnds<endBitsSse2>(begin, from, to, afterCr, ends);
#else
  return findLineEndsOneByOne(begin, from, to, afterCr, ends);
#endif
}

size_t findLineEndsOneByOne(const char* begin, size_t from, size_t to, bool afterCr,
                            uint32_t* ends) {
  size_t count = 0;
  for (size_t at = from; at < to;) {
    const size_t end = at + lineEndOffset(begin + at, to - at);
    if (end == to) break;
    const bool crBefore = end == from ? afterCr : begin[end - 1] == '\r';
    if (begin[end] == '\r' || !crBefore) ends[count++] = static_cast<uint32_t>(end);
    at = end + 1;
  }
  return count;
}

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

#pragma once
// Where the blanks and the digits stand among 16 bytes of a catalogue line, one bit a byte
// (the first byte's the lowest): the first step of reading a number field. With SSE2 (every
// x86-64 processor) from the compiler's 16-byte vectors, a compare and a mask a class;
// elsewhere the same bits from 64-bit words.
#include <bit>
#include <cstdint>
#include <cstring>

namespace noctaris {

struct FieldMasks {
  unsigned blanks = 0;  // ' ', '\t' and '\n', which a number may follow
  unsigned digits = 0;  // '0' to '9'
};

namespace field_masks_detail {

inline constexpr uint64_t EACH_BYTE = 0x0101010101010101;
inline constexpr uint64_t HIGH_BITS = 0x8080808080808080;

// The high bit of each byte of w that equals c (no carry runs from one byte to the next).
inline uint64_t bytesEqual(uint64_t w, char c) {
  const uint64_t x = w ^ (EACH_BYTE * static_cast<unsigned char>(c));
  return ~(((x & ~HIGH_BITS) + ~HIGH_BITS) | x) & HIGH_BITS;
}

// The high bit of each byte of w that is a digit: (x & 0x7f) + 0x76 reaches the high bit
// from 10 on.
inline uint64_t digitBytes(uint64_t w) {
  const uint64_t x = w ^ (EACH_BYTE * '0');
  return ~(((x & ~HIGH_BITS) + EACH_BYTE * 0x76) | x) & HIGH_BITS;
}

// The high bits of the bytes as 8 bits, the first byte's the lowest (little-endian).
inline unsigned byteBits(uint64_t highBits) {
  return static_cast<unsigned>(((highBits >> 7) * 0x0102040810204080) >> 56);
}

}  // namespace field_masks_detail

// From two 64-bit words each; on a little-endian machine.
inline FieldMasks fieldMasksByWords(const char* bytes) {
  using namespace field_masks_detail;
  uint64_t low, high;
  std::memcpy(&low, bytes, 8);
  std::memcpy(&high, bytes + 8, 8);
  auto blanksOf = [](uint64_t w) {
    return byteBits(bytesEqual(w, ' ') | bytesEqual(w, '\t') | bytesEqual(w, '\n'));
  };
  return {blanksOf(low) | blanksOf(high) << 8,
          byteBits(digitBytes(low)) | byteBits(digitBytes(high)) << 8};
}

inline FieldMasks fieldMasks(const char* bytes) {
#if defined(__SSE2__)
  // The compiler's vectors: a compare gives -1 in each byte where it holds; bytes from 128 on
  // are negative, below '0'.
  typedef signed char Bytes __attribute__((vector_size(16)));
  Bytes v;
  std::memcpy(&v, bytes, sizeof v);
  const Bytes blanks = (v == ' ') | (v == '\t') | (v == '\n');
  const Bytes digits = (v >= '0') & (v <= '9');
  typedef char MaskBytes __attribute__((vector_size(16)));
  return {static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<MaskBytes>(blanks))),
          static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<MaskBytes>(digits)))};
#else
  return fieldMasksByWords(bytes);
#endif
}

}  // namespace noctaris

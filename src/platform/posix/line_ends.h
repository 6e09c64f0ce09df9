#pragma once
// Where lines end: CR LF, LF or a CR alone. One call finds the first end of a run of bytes
// (16 bytes at a time, SSE2 or NEON where the processor has them); another finds every end
// of a stretch at once, 64 bytes a step (32-byte AVX2 steps where the processor has them).
#include <cstddef>
#include <cstdint>

namespace noctaris {

// The offset of the first CR or LF in the size bytes from begin; size when there is none.
size_t lineEndOffset(const char* begin, size_t size);

// Room findLineEnds may write past the ends it gives (it stores a few at a time).
inline constexpr size_t LINE_ENDS_SLACK = 8;

// The offset (from begin) of every line end in bytes [from, to) of begin, in order, into
// ends: each CR, and each LF that does not follow a CR (the LF of a CR LF belongs to its CR).
// afterCr tells whether the byte before from is a CR. ends must hold (to - from) +
// LINE_ENDS_SLACK offsets; to must fit in 32 bits. Gives how many were found.
size_t findLineEnds(const char* begin, size_t from, size_t to, bool afterCr, uint32_t* ends);

// The same, one end at a time by lineEndOffset: where the processor has no 64-byte steps.
size_t findLineEndsOneByOne(const char* begin, size_t from, size_t to, bool afterCr,
                            uint32_t* ends);

}  // namespace noctaris

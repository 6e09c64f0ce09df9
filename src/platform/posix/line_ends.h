#pragma once
// Where a line ends: the first CR or LF of a run of bytes, found in one pass that looks at
// 16 bytes at a time (SSE2 or NEON where the processor has them).
#include <cstddef>

namespace noctaris {

// The offset of the first CR or LF in the size bytes from begin; size when there is none.
size_t lineEndOffset(const char* begin, size_t size);

}  // namespace noctaris

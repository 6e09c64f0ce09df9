#pragma once
// Terminal bytes to PC keys: escape sequences of xterm, tmux and the Linux console become a
// zero byte and the PC scan code; characters of the terminal's set (UTF-8, Latin-1 or
// Latin-9) become their CP437 byte.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace noctaris {

struct DecodedKey {
  size_t consumed = 0;  // bytes taken from the input; 0: more bytes are needed
  std::string key;      // "" when the bytes were taken but make no key (ignored input)
};

// Decodes the key at the start of bytes. With final set, nothing more will arrive (the
// rest of a sequence timed out): a lone ESC is then the Esc key, and an incomplete sequence
// is taken as Esc followed by its other bytes. Bytes above 127 are read in the charset;
// on an ASCII terminal they make no key.
DecodedKey decodeKey(std::string_view bytes, bool final, Charset charset);

}  // namespace noctaris

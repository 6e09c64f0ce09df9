#pragma once
// Terminal bytes to PC keys: escape sequences of xterm, tmux and the Linux console become a
// zero byte and the PC scan code; UTF-8 characters become their CP437 byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace noctaris {

struct DecodedKey {
  size_t consumed = 0;  // bytes taken from the input; 0: more bytes are needed
  std::string key;      // "" when the bytes were taken but make no key (ignored input)
};

// Decodes the key at the start of bytes. With final set, nothing more will arrive (the
// rest of a sequence timed out): a lone ESC is then the Esc key, and an incomplete sequence
// is taken as Esc followed by its other bytes.
DecodedKey decodeKey(std::string_view bytes, bool final);

}  // namespace noctaris

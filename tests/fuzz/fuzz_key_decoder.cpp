// Terminal bytes to PC keys. Whatever arrives, the decoder never reads past its input,
// always makes progress once no more bytes will come, and only hands out keys the program
// understands: one non-zero byte, or a zero byte followed by a scan code. Each input is
// read as every character set the terminal may use.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/key_decoder.h"

namespace {

void checkKey(const noctaris::DecodedKey& decoded, std::string_view bytes) {
  FUZZ_CHECK(decoded.consumed <= bytes.size(), "consumed %zu of %zu", decoded.consumed,
             bytes.size());
  const std::string& key = decoded.key;
  FUZZ_CHECK(key.size() <= 2, "a key of %zu bytes", key.size());
  if (key.size() == 2) FUZZ_CHECK(key[0] == '\0', "a two-byte key must be extended");
  // A lone zero byte would merge with the next key into a false extended key.
  if (key.size() == 1) FUZZ_CHECK(key[0] != '\0', "a key that is a lone zero byte");
  if (!key.empty()) FUZZ_CHECK(decoded.consumed > 0, "a key from no bytes");
}

void decodeAs(std::string_view all, noctaris::Charset charset) {
  // Bytes as they come, some still to follow: take keys while the decoder can.
  std::string_view rest = all;
  while (!rest.empty()) {
    const noctaris::DecodedKey decoded = noctaris::decodeKey(rest, false, charset);
    checkKey(decoded, rest);
    if (decoded.consumed == 0) {
      // Waiting for more is only right while the bytes could still grow into a sequence;
      // once the wait times out, the same bytes must make progress.
      const noctaris::DecodedKey timedOut = noctaris::decodeKey(rest, true, charset);
      checkKey(timedOut, rest);
      FUZZ_CHECK(timedOut.consumed > 0, "no progress after the wait");
      rest.remove_prefix(timedOut.consumed);
      continue;
    }
    rest.remove_prefix(decoded.consumed);
  }

  // Every printable ASCII byte that starts the input is a key of its own.
  if (!all.empty() && all[0] >= 32 && all[0] < 127) {
    const noctaris::DecodedKey decoded = noctaris::decodeKey(all, false, charset);
    FUZZ_CHECK(decoded.consumed == 1 && decoded.key == std::string(1, all[0]),
               "printable byte %d not taken as itself", all[0]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  for (const auto charset : {noctaris::Charset::utf8, noctaris::Charset::latin1,
                             noctaris::Charset::latin9, noctaris::Charset::ascii}) {
    decodeAs(all, charset);
  }
  return 0;
}

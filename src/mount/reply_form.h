#pragma once
// What a mount's reply on a serial line looks like, to know when it has all arrived.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace noctaris {

// Its whole length, "#" included; a text reply may also end early at its first "#" (then it
// is the wrong answer), a binary one is always read whole, since any of its bytes can be 35,
// the code of "#". Length 0: no reply is expected.
struct ReplyForm {
  std::size_t length = 0;
  bool text = true;
};

// Whether what has arrived so far is a whole reply of that form.
inline bool replyComplete(const ReplyForm& form, std::string_view soFar) {
  if (soFar.size() >= form.length) return true;
  return form.text && soFar.find('#') != std::string_view::npos;
}

// The reply in what has arrived: a text one up to its first "#", a binary one its length.
inline std::string wholeReply(const ReplyForm& form, const std::string& arrived) {
  std::size_t length = std::min(form.length, arrived.size());
  if (form.text) length = std::min(length, arrived.find('#') + 1);
  return arrived.substr(0, length);
}

}  // namespace noctaris

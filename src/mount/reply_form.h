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
  // A binary reply whose longer form is hexadecimal digits then "#" (the two forms of a
  // version): it is whole at this shorter length when its byte there is "#", or when a byte
  // before it is no hex digit (then it is not the longer form); 0 for none.
  std::size_t shortLength = 0;
};

// Whether the reply of that form is whole at its shorter length.
inline bool wholeAtShortLength(const ReplyForm& form, std::string_view soFar) {
  if (form.shortLength == 0 || soFar.size() < form.shortLength) return false;
  if (soFar[form.shortLength - 1] == '#') return true;
  const auto hex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  };
  return !std::all_of(soFar.begin(), soFar.begin() + static_cast<long>(form.shortLength), hex);
}

// Whether what has arrived so far is a whole reply of that form.
inline bool replyComplete(const ReplyForm& form, std::string_view soFar) {
  if (soFar.size() >= form.length || wholeAtShortLength(form, soFar)) return true;
  return form.text && soFar.find('#') != std::string_view::npos;
}

// The reply in what has arrived: a text one up to its first "#", a binary one its length.
inline std::string wholeReply(const ReplyForm& form, const std::string& arrived) {
  std::size_t length = std::min(form.length, arrived.size());
  if (wholeAtShortLength(form, arrived)) length = form.shortLength;
  if (form.text) length = std::min(length, arrived.find('#') + 1);
  return arrived.substr(0, length);
}

}  // namespace noctaris

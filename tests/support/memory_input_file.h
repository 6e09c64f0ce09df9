#pragma once
// An input file over bytes in memory, split into lines as the real files split them (LF
// ends a line, a CR before it is dropped): the fake file system's files and the fuzz
// targets' inputs.
#include <string>
#include <utility>

#include "platform/files.h"

namespace noctaris::testing {

class MemoryInputFile : public InputFile {
 public:
  explicit MemoryInputFile(std::string bytes) : bytes_(std::move(bytes)) {}
  bool readLine(std::string& line) override {
    std::string_view view;
    if (!readLineView(view)) return false;
    line.assign(view);
    return true;
  }
  bool readLineView(std::string_view& line) override {
    if (position_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', position_);
    if (end == std::string::npos) end = bytes_.size();
    line = std::string_view(bytes_).substr(position_, end - position_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    position_ = end + 1;
    return true;
  }
  bool failed() const override { return false; }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace noctaris::testing

#pragma once
// An input file over bytes in memory, split into lines as the real files split them (CR LF,
// LF or a CR alone ends a line): the fake file system's files and the fuzz targets' inputs.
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
    size_t end = bytes_.find_first_of("\r\n", position_);
    if (end == std::string::npos) end = bytes_.size();
    line = std::string_view(bytes_).substr(position_, end - position_);
    position_ = end + 1;
    if (end < bytes_.size() && bytes_[end] == '\r' && position_ < bytes_.size() &&
        bytes_[position_] == '\n') {
      ++position_;
    }
    return true;
  }
  bool failed() const override { return false; }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace noctaris::testing

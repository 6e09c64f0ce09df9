/*
 * Reads the horizon points at start-up and refuses the whole file at its first bad line. Each line
 * goes through pointOf, which cuts the comment and has numbersOf split the rest; the points gather
 * in a vector that becomes a profile only once the last line is read. Whichever step refuses a
 * line fills in the reason, which the loader shows with the line number.
 */
#include "site/horizon_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "screen/screen_refresh.h"
#include "ui/beep_print_pause.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr int MESSAGE_ROW = 12;

// The numbers of a line without its comment, blanks and commas between. False, with the
// reason, when a field is not a number.
bool numbersOf(const std::string& text, std::vector<double>& numbers, std::string& reason) {
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == ',') {
      ++at;
      continue;
    }
    // Separators are skipped singly, so "90,,12" gives the same two numbers as "90 12".
    size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != ',') ++end;
    const std::string field = text.substr(at, end - at);
    char* stop = nullptr;
    // strtod sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const double value = std::strtod(field.c_str(), &stop);
    // "12x" stops short of the field's end; "nan" and "inf" parse whole and are caught by
    // isfinite.
    if (stop != field.c_str() + field.size() || errno == ERANGE || !std::isfinite(value)) {
      reason = "NOT A NUMBER: " + field.substr(0, 12);
      return false;
    }
    numbers.push_back(value);
    at = end;
  }
  return true;
}

// The point of one line, or the reason it is refused. A blank or comment line: no point
// and no reason.
bool pointOf(const std::string& line, std::vector<HorizonPoint>& points, std::string& reason) {
  const std::string text = line.substr(0, line.find('#'));
  std::vector<double> numbers;
  if (!numbersOf(text, numbers, reason)) return false;
  if (numbers.empty()) return true;
  if (numbers.size() != 2) {
    reason = "NEEDS AN AZIMUTH AND AN ALTITUDE";
    return false;
  }
  if (numbers[0] < 0 || numbers[0] > 360) {
    reason = "AZIMUTH NOT FROM 0 TO 360";
    return false;
  }
  if (numbers[1] < -90 || numbers[1] > 90) {
    reason = "ALTITUDE NOT FROM -90 TO 90";
    return false;
  }
  points.push_back({numbers[0], numbers[1]});
  return true;
}

}  // namespace

HorizonReading readHorizonFile(InputFile& file) {
  HorizonReading r;
  std::vector<HorizonPoint> points;
  std::string line;
  int number = 0;
  while (file.readLine(line)) {
    ++number;
    if (!pointOf(line, points, r.reason)) {
      r.badLine = number;
      return r;
    }
  }
  if (file.failed()) {
    r.badLine = number + 1;
    r.reason = "CANNOT BE READ";
    return r;
  }
  // Taken before the move below, which empties the vector.
  r.usable = !points.empty();
  r.profile = HorizonProfile(std::move(points));
  return r;
}

std::string horizonRefusalText(const HorizonReading& reading) {
  return std::string(HORIZON_FILE_NAME) + " LINE " + std::to_string(reading.badLine) + ": " +
         reading.reason + " - NOT USED";
}

void loadHorizonFile(Noctaris& n) {
  n.horizon = HorizonProfile();
  const std::unique_ptr<InputFile> file = n.platform.files.openRead(HORIZON_FILE_NAME);
  if (!file) return;
  const HorizonReading reading = readHorizonFile(*file);
  if (reading.usable) {
    n.horizon = reading.profile;
    return;
  }
  // No points and no bad line, as in an empty or all-comment file: the horizon stays cleared,
  // without a message.
  if (reading.badLine == 0) return;
  drawScreen(n);
  beep(n);
  locate(n, MESSAGE_ROW, DIALOG_COLUMN);
  printText(n, horizonRefusalText(reading));
  locate(n, MESSAGE_ROW + 1, DIALOG_COLUMN);
  printText(n, "THE SKY IS TAKEN AS OPEN DOWN TO THE MINIMUM ALTITUDE");
  messagePause(n);
}

}  // namespace noctaris

#include "catalog/catalog_change.h"

#include <memory>

#include "base/constants.h"
#include "base/number_forms.h"
#include "catalog/catalog_layout.h"
#include "catalog/catalog_record.h"
#include "catalog/magnitude_range.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "state/object_place.h"
#include "state/sky_update.h"
#include "ui/asking.h"
#include "ui/beep_print_pause.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"
#include "ui/yes_no.h"

namespace noctaris {
namespace {

// The note that a catalogue was found in another letter case is no fault: a short pause.
constexpr int NAME_CASE_PAUSE_SECONDS = 2;

void unableToWrite(Noctaris& n) {
  locate(n, 21, DIALOG_COLUMN);
  beepPrintPause(n, {"UNABLE TO WRITE TO CATALOG ", n.settings.catalogName});
}

// What a path names when it is neither a regular file nor nothing: a catalogue is a regular
// file, and a device (the telescope's own port) must never be written to.
const char* notAFile(EntryKind kind) {
  switch (kind) {
    case EntryKind::Device:
      return " IS A DEVICE";
    case EntryKind::Fifo:
      return " IS A FIFO";
    case EntryKind::Socket:
      return " IS A SOCKET";
    case EntryKind::Directory:
      return " IS A DIRECTORY";
    case EntryKind::Missing:
    case EntryKind::RegularFile:
    case EntryKind::Unknown:
      break;
  }
  return nullptr;
}

// At the row: the refusal of a path that is not a file, with a beep and a pause; false when
// the path names a file or nothing.
bool refusedAsNotAFile(Noctaris& n, int row, const std::string& path) {
  const char* what = notAFile(n.platform.files.entryKind(path));
  if (what == nullptr) return false;
  locate(n, row, DIALOG_COLUMN);
  beepPrintPause(n, {"NOT A CATALOG FILE: ", path, what});
  return true;
}

std::string askText(Noctaris& n, int row, const char* prompt) {
  locate(n, row, DIALOG_COLUMN);
  return upperCase(answerText(promptLine(n, prompt)));
}

void askCatalog(Noctaris& n) {
  Settings& settings = n.settings;
  FileSystem& files = n.platform.files;
  // A path, relative or absolute, in the letter case typed.
  locate(n, 15, DIALOG_COLUMN);
  const std::string typed = answerText(promptLine(n, "ENTER NAME OF NEW CATALOG"));
  if (typed.size() < 2) {
    settings.catalogName = settings.defaultCatalogName;
    settings.catalogEpoch = 0;
    return;
  }
  const std::string found = files.resolvePath(typed);
  // The catalogue in use stays, with its epoch.
  if (refusedAsNotAFile(n, 19, found)) return;
  if (std::unique_ptr<InputFile> file = files.openReadPath(found)) {
    locate(n, 19, DIALOG_COLUMN);
    if (!looksLikeCatalog(*file)) {
      // The catalogue in use stays, with its epoch.
      return beepPrintPause(n, {"NOT A CATALOG FILE: ", found});
    }
    settings.catalogName = found;
    if (found != typed) {
      // Found in another letter case: say which file it is.
      printText(n, "USING FILE ");
      printText(n, found);
      lineBreak(n);
      messagePause(n, NAME_CASE_PAUSE_SECONDS);
    }
    return;
  }

  locate(n, 19, DIALOG_COLUMN);
  beep(n);
  printText(n, "UNABLE TO FIND FILE ");
  printText(n, typed);
  lineBreak(n);
  locate(n, 21, DIALOG_COLUMN);
  printText(n, "CREATE  '");
  printText(n, typed);
  printText(n, "' AS NEW CATALOG? (Y/N)");
  // Declined: the catalogue in use stays, with its epoch.
  if (startsWithYes(answerText(promptLine(n)))) settings.catalogName = typed;
}

// No number in the answer (an empty one) is no magnitude: written as 99, not as 0, which
// would pass every limiting magnitude. A number outside the range "M" takes is refused.
float askMagnitude(Noctaris& n) {
  float magnitude = UNKNOWN_MAGNITUDE;
  askUntilAccepted(n, 21, DIALOG_COLUMN, "ENTER OBJECT'S MAGNITUDE, IF KNOWN ", true, true,
                   [&](const std::string& answer) -> Refusal {
                     magnitude = UNKNOWN_MAGNITUDE;
                     if (!startsWithNumber(answer)) return "";
                     magnitude = static_cast<float>(answerNumber(answer));
                     return magnitudeAccepted(magnitude) ? "" : MAGNITUDE_RANGE_REFUSAL;
                   });
  return magnitude;
}

void askAndAdd(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  locate(n, 15, DIALOG_COLUMN);
  if (o.kind == ObjectKind::None) return beepPrintPause(n, {"YOU HAVE NO OBJECT NOW"});
  if (o.kind == ObjectKind::SolarSystem) {
    return beepPrintPause(n, {"CANNOT ADD SOLAR SYSTEM OBJECT TO CATALOG"});
  }
  if (o.kind == ObjectKind::WhereAmI) o.name1 = askText(n, 15, "ENTER NAME OF OBJECT ");
  // A comet or minor planet is written with its place and magnitude of this very moment.
  const bool orbit = o.kind == ObjectKind::Orbit;
  if (orbit) placeAtThisMoment(n);

  locate(n, 15, DIALOG_COLUMN);
  printText(n, "ADD  '");
  printText(n, o.name1);
  printText(n, "' TO ");
  printText(n, n.settings.catalogName);
  printText(n, " (Y/N) ");
  if (!startsWithYes(answerText(promptLine(n)))) return;

  // Looked at again before the write: what the path names may have changed since "C".
  if (refusedAsNotAFile(n, 21, n.platform.files.resolvePath(n.settings.catalogName))) return;
  // Over a DOS end-of-file mark, as the log is: a line after the mark is never read.
  std::unique_ptr<OutputFile> file = n.platform.files.openAppendPath(n.settings.catalogName);
  if (!file) return unableToWrite(n);

  if (o.kind != ObjectKind::Catalog && !orbit) {
    o.name2 = askText(n, 17, "ENTER SECOND NAME OF OBJECT, IF ANY ");
    o.name3 = askText(n, 19, "ENTER THIRD NAME OF OBJECT, IF ANY ");
    o.magnitude = askMagnitude(n);
  }

  // Saved so that a failed write can put the position back exactly.
  const SkyPosition before = o.position;
  const float epoch =
      n.settings.catalogEpoch != 0 ? n.settings.catalogEpoch : CATALOG_DEFAULT_EPOCH;
  // The line holds the mean place of its epoch: in the precise mode from the source, so
  // that the line read back gives the same apparent place.
  o.position = meanPositionForEpoch(n, epoch);
  const std::string line = formatCatalogRecord(n);
  const bool written = file->writeLine(line);
  const bool closed = file->close();
  if (!written || !closed) {
    o.position = before;
    return unableToWrite(n);
  }
  if (orbit) {
    // The line holds one moment's place; the object itself goes on moving.
    o.position = before;
    locate(n, 17, DIALOG_COLUMN);
    printText(n, "ITS PLACE OF " + n.skyClock.dateText + " " + n.skyClock.timeText + " WRITTEN");
    lineBreak(n);
    return messagePause(n);
  }
  o.kind = ObjectKind::Catalog;
  o.sourceLine = line;
  placeFromNewSource(n, catalogSourceOf(line));
}

}  // namespace

void changeCatalog(Noctaris& n) {
  drawScreen(n);
  // Esc on an empty answer leaves with the catalogue as it was.
  const Settings before = n.settings;
  if (!askLeavable(n, [&] { askCatalog(n); })) n.settings = before;
}

void addToCatalog(Noctaris& n) {
  drawScreen(n);
  // Esc on an empty answer leaves before anything is written, the object as it was.
  const CurrentObject before = n.currentObject;
  if (!askLeavable(n, [&] { askAndAdd(n); })) n.currentObject = before;
}

}  // namespace noctaris

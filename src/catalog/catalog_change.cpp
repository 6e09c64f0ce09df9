#include "catalog/catalog_change.h"

#include <memory>

#include "catalog/catalog_record.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "state/object_place.h"
#include "state/sky_update.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

void unableToWrite(Noctaris& n) {
  locate(n, 21, DIALOG_COLUMN);
  beep(n);
  printText(n, "UNABLE TO WRITE TO CATALOG ");
  printText(n, n.settings.catalogName);
  lineBreak(n);
  messagePause(n);
}

void refuse(Noctaris& n, const char* message) {
  beep(n);
  printText(n, message);
  lineBreak(n);
  messagePause(n);
}

std::string askText(Noctaris& n, int row, const char* prompt) {
  locate(n, row, DIALOG_COLUMN);
  return upperCase(answerText(promptLine(n, prompt)));
}

}  // namespace

void changeCatalog(Noctaris& n) {
  Settings& settings = n.settings;
  drawScreen(n);
  settings.catalogName = askText(n, 15, "ENTER NAME OF NEW CATALOG");
  if (settings.catalogName.size() < 2) {
    settings.catalogName = settings.defaultCatalogName;
    settings.catalogEpoch = 0;
    return;
  }
  if (n.platform.files.openRead(settings.catalogName)) return;

  locate(n, 19, DIALOG_COLUMN);
  beep(n);
  printText(n, "UNABLE TO FIND FILE ");
  printText(n, settings.catalogName);
  lineBreak(n);
  locate(n, 21, DIALOG_COLUMN);
  printText(n, "CREATE  '");
  printText(n, settings.catalogName);
  printText(n, "' AS NEW CATALOG? (Y/N)");
  const std::string answer = answerText(promptLine(n));
  if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) return;
  settings.catalogName = settings.defaultCatalogName;
  settings.catalogEpoch = settings.defaultCatalogEpoch;
}

void addToCatalog(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  drawScreen(n);
  locate(n, 15, DIALOG_COLUMN);
  if (o.kind == ObjectKind::None) return refuse(n, "YOU HAVE NO OBJECT NOW");
  if (o.kind == ObjectKind::SolarSystem) {
    return refuse(n, "CANNOT ADD SOLAR SYSTEM OBJECT TO CATALOG");
  }
  if (o.kind == ObjectKind::WhereAmI) o.name1 = askText(n, 15, "ENTER NAME OF OBJECT ");

  locate(n, 15, DIALOG_COLUMN);
  printText(n, "ADD  '");
  printText(n, o.name1);
  printText(n, "' TO ");
  printText(n, n.settings.catalogName);
  printText(n, " (Y/N) ");
  const std::string answer = upperCase(answerText(promptLine(n)));
  if (answer.empty() || answer[0] != 'Y') return;

  // Over a DOS end-of-file mark, as the log is: a line after the mark is never read.
  std::unique_ptr<OutputFile> file = n.platform.files.openAppendOverEndMark(n.settings.catalogName);
  if (!file) return unableToWrite(n);

  if (o.kind != ObjectKind::Catalog) {
    o.name2 = askText(n, 17, "ENTER SECOND NAME OF OBJECT, IF ANY ");
    o.name3 = askText(n, 19, "ENTER THIRD NAME OF OBJECT, IF ANY ");
    locate(n, 21, DIALOG_COLUMN);
    o.magnitude =
        static_cast<float>(answerNumber(promptLine(n, "ENTER OBJECT'S MAGNITUDE, IF KNOWN ")));
  }

  // Saved so that a failed write can put the position back exactly.
  const SkyPosition before = o.position;
  const float epochOfDate = n.skyClock.epochOfDate;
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
  o.kind = ObjectKind::Catalog;
  o.sourceLine = line;
  if (n.ephemeris == EphemerisMode::Precise) {
    placeFromNewSource(n, catalogSourceOf(line));
  } else {
    precessCurrentObject(n, epoch, epochOfDate);
  }
}

}  // namespace noctaris

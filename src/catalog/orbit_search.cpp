/*
 * Turns typed text, or an orbit picked from a list, into the current object. The typed path makes
 * sure the index is read, collects the one-time note about the file, looks the name up, and takes
 * the elements that come back. Messages wait until the object is taken and the screen redrawn,
 * then hold with a pause. The flag skippedSaid in the shared index is what keeps the note from
 * being given twice.
 */
#include "catalog/orbit_search.h"

#include <optional>

#include "screen/screen_refresh.h"
#include "state/orbit_object.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

// A read this long (seconds) shows its progress.
constexpr double PROGRESS_AFTER_SECONDS = 0.2;
constexpr int PROGRESS_ROW = 23;
constexpr int NOTE_ROW = 20;
constexpr int AGE_ROW = 18;

}  // namespace

OrbitProgress orbitReadingProgress(Noctaris& n) {
  const double start = n.platform.clock.utcSeconds();
  // The callback keeps a reference to n and a copy of the start time, so n must outlive it.
  return [&n, start](long lines) {
    if (n.platform.clock.utcSeconds() - start < PROGRESS_AFTER_SECONDS) return;
    locate(n, PROGRESS_ROW, DIALOG_COLUMN);
    printText(n, "READING " + n.orbitsFile + ": " + std::to_string(lines) + " LINES    ");
    // Flushed so that the count shows while the read is still going on.
    n.platform.console.flush();
  };
}

namespace {

// What the first use has to say about the file: "" when nothing.
std::string firstUseNote(const SkyModel& m) {
  const OrbitIndex& index = m.orbits;
  if (!index.found) {
    if (!index.failure.empty()) return "CANNOT READ " + m.orbitsFile + ": " + index.failure;
    // A missing file is reported only when its name differs from the default; a read failure is
    // reported for either.
    if (m.orbitsFile != DEFAULT_ORBITS_FILE) return "NO ELEMENTS FILE " + m.orbitsFile;
    return "";
  }
  if (index.skippedLines == 0) return "";
  return std::to_string(index.skippedLines) +
         (index.skippedLines == 1 ? " LINE OF " : " LINES OF ") + m.orbitsFile +
         " SKIPPED: NOT MPC ELEMENTS OR OUT OF RANGE";
}

// The elements of the orbit the text names; the file read again into its index once when
// its line no longer holds that orbit (the file changed meanwhile).
std::optional<OrbitalElements> elementsNamed(Noctaris& n, const std::string& typed) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Looked up afresh on each pass, since an entry found before the file was read again belongs
    // to the old index.
    const std::optional<size_t> entry = findOrbit(n.orbits, typed);
    if (!entry) return std::nullopt;
    auto elements = orbitElementsOf(n.platform.files, n.orbits, {*entry}, orbitReadingProgress(n));
    if (elements[0]) return elements[0];
    readOrbitIndex(n.platform.files, n.orbitsFile, n.orbits, orbitReadingProgress(n));
    // Marks the new index as already reported, so orbitsNoteOnce stays silent about it.
    n.orbits.skippedSaid = true;
  }
  return std::nullopt;
}

}  // namespace

std::string orbitsNoteOnce(Noctaris& n) {
  // Before the file is read this returns without setting the flag, so the note is not used up.
  if (!n.orbits.read || n.orbits.skippedSaid) return "";
  n.orbits.skippedSaid = true;
  return firstUseNote(n);
}

bool findOrbitObject(Noctaris& n, const std::string& typed) {
  ensureOrbitsRead(n, n.platform.files, orbitReadingProgress(n));
  // Must come before elementsNamed, which may set skippedSaid and so silence the note.
  const std::string note = orbitsNoteOnce(n);
  const std::optional<OrbitalElements> elements =
      n.orbits.found ? elementsNamed(n, typed) : std::nullopt;
  if (elements) takeOrbitObject(n, *elements);
  const double age = elements ? elementsAgeDays(n) : 0;
  const bool old = age > OLD_ELEMENTS_DAYS;
  if (note.empty() && !old) return elements.has_value();
  // Drawn after the object is taken and before the messages, which would otherwise be drawn over.
  drawScreen(n);
  if (!note.empty()) {
    locate(n, NOTE_ROW, DIALOG_COLUMN);
    printText(n, note);
  }
  if (old) {
    locate(n, AGE_ROW, DIALOG_COLUMN);
    printText(n, oldElementsMessage(age));
  }
  messagePause(n);
  return elements.has_value();
}

void takeChosenOrbit(Noctaris& n, const OrbitalElements& elements) {
  takeOrbitObject(n, elements);
  const double age = elementsAgeDays(n);
  if (age <= OLD_ELEMENTS_DAYS) return;
  drawScreen(n);
  locate(n, AGE_ROW, DIALOG_COLUMN);
  printText(n, oldElementsMessage(age));
  messagePause(n);
}

}  // namespace noctaris

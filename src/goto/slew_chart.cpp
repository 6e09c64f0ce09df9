/*
 * Lends the screen to a sky chart while a slew is followed, and translates its keys into used,
 * back or stop. show builds the chart and takes over the caller's once-a-second callback; follow
 * feeds it the telescope's place; hide drops the chart and gives the callback back. key needs a
 * chart shown first, while follow does nothing without one.
 */
#include "goto/slew_chart.h"

#include "state/sky_update.h"

namespace noctaris {
namespace {

const std::vector<std::string> SLEW_KEY_TEXTS = {
    "+ -     ZOOM IN, OUT",     "F       FIELD OF VIEW (ZOOMED)", "ARROWS  MOVE THE CURSOR",
    "PGUP/DN LABELLED OBJECTS", "ENTER   MAKE IT CURRENT",        "V, ESC  BACK TO THE GO-TO",
    "OTHER KEYS STOP THE SLEW"};

std::optional<SkyPosition> placeOf(const SlewStatus& status) {
  return status.placeKnown ? std::optional<SkyPosition>(status.place) : std::nullopt;
}

}  // namespace

SlewChart::SlewChart(Noctaris& n, std::function<void()>& eachSecond)
    : n_(n), eachSecond_(eachSecond), screenEachSecond_(eachSecond) {}

SlewChart::~SlewChart() {
  // The callback set by show captures this, so it must not outlive the object.
  eachSecond_ = screenEachSecond_;
}

void SlewChart::show(const SlewStatus& status) {
  chart_ = std::make_unique<SkyChart>(n_);
  chart_->setKeyTexts(SLEW_KEY_TEXTS);
  chart_->setTelescope(placeOf(status), true);
  updateSky(n_);
  chart_->draw();
  drawnAt_ = n_.skyClock.timeText;
  // Leaves drawnAt_ alone, so the next follow still sees the new time and redraws the whole chart.
  eachSecond_ = [this] {
    updateSky(n_);
    chart_->drawSide();
  };
}

void SlewChart::follow(const SlewStatus& status) {
  if (!chart_) return;
  chart_->setTelescope(placeOf(status), true);
  updateSky(n_);
  // The telescope moves: the chart once a second, no more often.
  if (n_.skyClock.timeText == drawnAt_) return;
  drawnAt_ = n_.skyClock.timeText;
  chart_->draw();
}

SlewChartKey SlewChart::key(const std::string& key) {
  // Tested before the chart sees the key, so V leaves whatever the chart would do with it.
  if (key == "V" || key == "v") return SlewChartKey::Back;
  switch (chart_->key(key)) {
    case ChartKey::Used:
      return SlewChartKey::Used;
    case ChartKey::Escape:
      return SlewChartKey::Back;
    case ChartKey::NotUsed:
      break;
  }
  // A key the chart has no use for stops the slew.
  return SlewChartKey::Stop;
}

void SlewChart::hide() {
  chart_.reset();
  eachSecond_ = screenEachSecond_;
}

}  // namespace noctaris

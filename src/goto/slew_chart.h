#pragma once
// The sky chart over the GO-TO screen while a telescope slews ("V" there): the telescope's
// cross follows each poll, the chart is drawn again once a second, and "V" or Esc goes back
// to the GO-TO screen. The slew goes on meanwhile; any key the chart has no use for stops it.
#include <functional>
#include <memory>

#include "mount/mount_link.h"
#include "view/sky_chart.h"

namespace noctaris {

inline constexpr char SLEW_CHART_KEY = 'V';

// What a key does while the chart is shown.
enum class SlewChartKey { Used, Back, Stop };

class SlewChart {
 public:
  // eachSecond is what the link's waits run once a second: the chart's clock while it is
  // shown, the GO-TO screen's panel otherwise.
  SlewChart(Noctaris& n, std::function<void()>& eachSecond);
  ~SlewChart();
  SlewChart(const SlewChart&) = delete;
  SlewChart& operator=(const SlewChart&) = delete;

  bool shown() const { return chart_ != nullptr; }
  void show(const SlewStatus& status);
  // After a poll: the telescope's place, and once a second the chart drawn again.
  void follow(const SlewStatus& status);
  SlewChartKey key(const std::string& key);
  // Back to the GO-TO screen: the link's waits redraw the panel again.
  void hide();

 private:
  Noctaris& n_;
  std::function<void()>& eachSecond_;
  std::function<void()> screenEachSecond_;
  std::unique_ptr<SkyChart> chart_;
  std::string drawnAt_;  // the clock's time text at the last drawing
};

}  // namespace noctaris

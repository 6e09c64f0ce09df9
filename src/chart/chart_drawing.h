#pragma once
// A chart picture put on the console, cell by cell, in its colours on the given background.
#include "chart/chart_scene.h"
#include "platform/console.h"

namespace noctaris {

void drawChartPicture(Console& console, const ChartPicture& picture, int background);

}  // namespace noctaris

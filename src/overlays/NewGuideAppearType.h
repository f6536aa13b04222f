#pragma once

// Where a guide runs, and so which scripts it reads ("guideDataL<n>" on the
// level map, "guideDataG<n>" in a level).
enum NewGuideAppearType {
    NewGuideAppearTypeLevelMap = 0,
    NewGuideAppearTypeLevel = 1,
};

// Level values. Target times leave a careful player some slack: about 12 to 18 s per soldier
// on foot, less in the vehicle, whose gun kills faster.
#include "content/levels/LevelTable.h"

namespace content {

const std::array<LevelRow, 20> kLevels = {{
    {1, 1, 1.00f, 3, 60, false, false, "city streets"},       {1, 1, 1.05f, 4, 75, false, false, "container port"},
    {2, 2, 1.10f, 5, 70, true, false, "supply depot"},        {1, 2, 1.15f, 5, 85, false, false, "rooftops"},
    {1, 3, 1.20f, 6, 100, false, true, "desert camp"},        {2, 1, 1.25f, 6, 80, true, true, "forest edge"},
    {1, 1, 1.30f, 6, 100, false, false, "market square"},     {1, 2, 1.35f, 7, 115, false, true, "rail yard"},
    {2, 3, 1.40f, 7, 90, true, true, "bridge checkpoint"},    {1, 1, 1.45f, 8, 130, false, false, "industrial park"},
    {1, 3, 1.50f, 8, 130, false, true, "airfield"},           {2, 2, 1.55f, 8, 100, true, false, "canyon road"},
    {1, 1, 1.60f, 9, 145, false, true, "harbour warehouses"}, {1, 2, 1.65f, 9, 145, false, false, "old town"},
    {2, 1, 1.70f, 9, 110, true, true, "oil refinery"},        {1, 3, 1.75f, 10, 160, false, true, "power plant"},
    {1, 1, 1.80f, 10, 160, false, false, "mountain outpost"}, {2, 2, 1.85f, 10, 120, true, true, "border crossing"},
    {1, 3, 1.90f, 11, 175, false, true, "command bunker"},    {2, 3, 2.00f, 12, 140, true, true, "capital"},
}};

}  // namespace content

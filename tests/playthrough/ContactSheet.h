// The play-through's artefact: every zone's screenshot, small, on one sheet.
#pragma once

#include <string>
#include <vector>

namespace playthrough {

// Reads the PNG files and writes them a quarter of their size, eight to a
// row, into `sheet`. False when none reads or the sheet cannot be written.
bool WriteContactSheet(const std::vector<std::string>& shots, const std::string& sheet);

}  // namespace playthrough

// SPDX-License-Identifier: MIT
#pragma once
// The numbers of the snapping carousel, along its scrolling axis: where each entry's snap point
// lies, which snap interval holds a content position, and how big and how bright an entry is
// drawn at a distance from the centre.

#include <optional>
#include <vector>

namespace md::carousel {

// One snap point per entry: the first at length / 2 - cell / 2, each next one a pitch
// (cell + spacing) lower.
std::vector<float> SnapPositions(int count, float length, float cell, float spacing);

// The first snap point j with snaps[j] - half - 1 < position <= snaps[j] + half, where half is
// half a pitch; nothing for a position beyond both ends.
std::optional<int> SnapIntervalIndex(const std::vector<float>& snaps, float position, float half);

// The centred entry has `focused`, an entry a pitch or more away `unfocused`, linear in between.
float FocusScale(float distance, float pitch, float focused, float unfocused);

// The centred entry is white (1), an entry a pitch away has `shade`. When the shade equals the
// unfocused scale the grey follows the scale itself.
float FocusGrey(float distance, float pitch, float shade, float unfocused, float scale);

}  // namespace md::carousel

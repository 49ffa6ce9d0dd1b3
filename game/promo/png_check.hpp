// A PNG check that needs no library: the picture's data is inflated and its size and row filters
// checked against its header, which is all a decoder does short of making pixels. The browser
// build, which has no PNG decoder of its own for the game's code, checks icons with it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace game::promo {

struct PngSize;

// The size of a PNG whose data decodes whole, or none. Pictures past `maxSide` on a side are
// refused from the header, before anything is unpacked.
std::optional<PngSize> decodePngData(const std::string& bytes, int maxSide);

}  // namespace game::promo

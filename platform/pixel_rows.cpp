/*
 * Fills long pixel rows through memset, out of line from fillRow.
 */
#include "platform/pixel_rows.hpp"

namespace zok::pixel_rows_detail {

void fillWideRow(std::uint8_t* row, int width, std::uint8_t colour) {
  std::memset(row, colour, static_cast<std::size_t>(width));
}

}  // namespace zok::pixel_rows_detail

// The small integer codes that the matrix views and the level-2 and rank-k stages carry, by name:
//   triangle code of a triangular, symmetric or Hermitian view: 1 lower (the element at whole row I
//     and column J belongs to the stored triangle when I >= J), 2 upper (I <= J);
//   diagonal code of a triangular view: 1 non-unit (the stored diagonal is read), 2 unit (every
//     diagonal element is 1 and is not read);
//   mode of the level-2 square panel (level2/square_panel.h): 0 row strip, 2 column strip.
// option_letters.h decodes the option letters into them; the views (views/), the square panel and
// its stages, TRMV, TBMV, SYMV, HEMV, the rank-k stages and SYMM read them.
#pragma once
#include <cstdint>

namespace zintu {

inline constexpr std::int32_t lower_triangle = 1;
inline constexpr std::int32_t upper_triangle = 2;

// The code of the same triangle seen transposed (lower and upper exchanged).
constexpr std::int32_t mirrored_triangle(std::int32_t triangle) { return 3 - triangle; }

inline constexpr std::int32_t non_unit_diagonal = 1;
inline constexpr std::int32_t unit_diagonal = 2;

inline constexpr std::uint8_t panel_row_strip = 0;
inline constexpr std::uint8_t panel_column_strip = 2;

}  // namespace zintu

#pragma once
// The colours of every view, grid and panel, once. Cells name what they
// show by these; white and black are the canvas's own (kWhite, kBlack).

#include "platform/Canvas.h"

namespace Palet {

// Behind every view on screen; paper stays white.
inline constexpr Color Achtergrond = Rgb(235, 235, 235);
inline constexpr Color Lichtgeel = Rgb(255, 255, 128);  // class-wide subjects, the class cluster
inline constexpr Color Bleekgeel = Rgb(255, 255, 217);  // home classes
inline constexpr Color Roze = Rgb(255, 170, 170);
inline constexpr Color Lichtgroen = Rgb(209, 248, 219);
inline constexpr Color Grijs = Rgb(225, 225, 225);
inline constexpr Color Lichtgrijs = Rgb(220, 220, 220);
inline constexpr Color Rood = Rgb(240, 100, 100);
inline constexpr Color Groen = Rgb(35, 207, 79);  // fixed and marked
inline constexpr Color Oranje = Rgb(250, 193, 88);
inline constexpr Color Blauw = Rgb(100, 110, 220);
inline constexpr Color Paars = Rgb(202, 115, 198);
inline constexpr Color Rozeviolet = Rgb(240, 125, 232);
inline constexpr Color Lavendel = Rgb(170, 175, 236);
inline constexpr Color Goud = Rgb(243, 201, 71);
inline constexpr Color DocentGrijsblauw = Rgb(214, 210, 165);
inline constexpr Color LokaalCyaan = Rgb(180, 255, 255);
inline constexpr Color Olijf = Rgb(167, 153, 78);
inline constexpr Color Zeegroen = Rgb(104, 187, 191);
inline constexpr Color Limoen = Rgb(189, 239, 37);
inline constexpr Color Violet = Rgb(200, 150, 200);
inline constexpr Color Rasterlijn = Rgb(200, 200, 200);  // the grids' lines

}  // namespace Palet

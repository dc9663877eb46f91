// Small pictures drawn by hand as tables of letters, one 24 x 32 frame each, with the group an
// artist gives every ink: the tests of the automatic grouping and its benchmark share them.
#pragma once

#include <cstring>
#include <vector>

#include "editor/image/layers.h"

struct HandDrawnInk {
  char letter;
  Color colour;
  int group;  // 0 background, -1 fixed, 1 to 4 by the artist's choice
};

// Rows from the top; a row shorter than the frame, and rows past the last, are background (the
// first ink of the legend).
struct HandDrawnSprite {
  const char* name;
  std::vector<HandDrawnInk> legend;
  std::vector<const char*> rows;
};

inline const HandDrawnInk& HandDrawnInkAt(const HandDrawnSprite& s, int x, int y) {
  const char letter =
      y < static_cast<int>(s.rows.size()) && x < static_cast<int>(std::strlen(s.rows[y]))
          ? s.rows[y][x]
          : s.legend[0].letter;
  for (const HandDrawnInk& ink : s.legend)
    if (ink.letter == letter) return ink;
  return s.legend[0];
}

// A villager of eighteen colours: shirt of four shades, hair of three and skin of three in
// neighbouring warm hues, trousers of three, boots of two, an outline and eye whites on a flat
// background. Five materials: the four largest are the groups, the boots stay fixed.
inline HandDrawnSprite Villager() {
  return {"villager",
          {{' ', MakeColor(200, 220, 236), 0},
           {'o', MakeColor(30, 24, 28), -1},
           {'w', MakeColor(246, 246, 240), -1},
           {'A', MakeColor(40, 70, 60), 1},
           {'B', MakeColor(56, 104, 80), 1},
           {'C', MakeColor(80, 140, 96), 1},
           {'D', MakeColor(130, 184, 120), 1},
           {'h', MakeColor(96, 46, 30), 2},
           {'i', MakeColor(146, 74, 40), 2},
           {'j', MakeColor(190, 110, 56), 2},
           {'s', MakeColor(196, 124, 92), 3},
           {'t', MakeColor(230, 166, 126), 3},
           {'u', MakeColor(250, 204, 168), 3},
           {'p', MakeColor(44, 46, 82), 4},
           {'q', MakeColor(64, 70, 120), 4},
           {'r', MakeColor(96, 104, 160), 4},
           {'b', MakeColor(70, 44, 30), -1},
           {'c', MakeColor(104, 70, 44), -1}},
          {"",
           "         oooooo",
           "        ohiijjio",
           "       ohhiijjjio",
           "       ohhiiijjio",
           "       ohuuuuuuto",
           "       otuwowuuto",
           "       otuuuuutto",
           "       ottuuuttso",
           "        osttttso",
           "       ooosssoooo",
           "      oBCDDDCCBBAo",
           "     oBCDDDDCCBBAAo",
           "     oCDoDDDCCBoAAo",
           "     oCDoDDCCCBoAAo",
           "     oCDoDDCCBBoAAo",
           "     ouuoCCCBBBostto",
           "     otsoCCBBBAosso",
           "      ooorrqqqpooo",
           "        orrqqqppo",
           "        orqqopppo",
           "        orqqoqppo",
           "        orqqoqppo",
           "        orqqoqppo",
           "        orqpoqppo",
           "        ocbboccbo",
           "       occbbocbbo",
           "       oooooooooo"}};
}

// A mage of neighbouring cool hues: a violet robe of four shades, a blue hood of three, a grey
// beard of three and skin of three, with a gold clasp of one pixel (fixed) and a white glint.
inline HandDrawnSprite Mage() {
  return {"mage",
          {{' ', MakeColor(255, 255, 255), 0},
           {'o', MakeColor(20, 18, 30), -1},
           {'*', MakeColor(255, 250, 236), -1},
           {'g', MakeColor(240, 200, 60), -1},
           {'A', MakeColor(60, 36, 90), 1},
           {'B', MakeColor(92, 56, 130), 1},
           {'C', MakeColor(128, 84, 170), 1},
           {'D', MakeColor(170, 126, 206), 1},
           {'h', MakeColor(34, 50, 110), 2},
           {'i', MakeColor(50, 80, 160), 2},
           {'j', MakeColor(84, 122, 206), 2},
           {'x', MakeColor(110, 110, 118), 3},
           {'y', MakeColor(160, 160, 166), 3},
           {'z', MakeColor(210, 210, 214), 3},
           {'s', MakeColor(200, 132, 100), 4},
           {'t', MakeColor(236, 176, 136), 4},
           {'u', MakeColor(252, 214, 180), 4}},
          {"",
           "          oo",
           "         ojio",
           "        ojjiho",
           "       oj*iihho",
           "      ojjiiihhho",
           "      ojiiiihhho",
           "     ojiiuuuthhho",
           "     ojiuuotuthho",
           "     ojiuuuuttsho",
           "     ojizzzyyxsho",
           "     oiizzyyyxxho",
           "      ozzyyyxxxo",
           "     oDDzyyxxxCBo",
           "    oDDCCyyxxCCBAo",
           "    oDCCCCgCCCCBAo",
           "    oDCCoCCCCoBBAo",
           "    oDCCoCCCCoBBAo",
           "    ouuoDCCCCBotso",
           "    otsoDCCCCBosso",
           "     ooDDCCCCBBoo",
           "      oDDCCCCBBAo",
           "      oDDCCCCBBAo",
           "     oDDCCCCCBBAAo",
           "     oDCCCCCCBBAAo",
           "     oDCCCCCCBBAAo",
           "     oooooooooooo"}};
}

// A slime lit by a radial gradient: five rings of one green drifting towards yellow in the
// light, no outline but its own deepest shade, a one-pixel glint, on a light grey background.
inline HandDrawnSprite Slime() {
  return {"slime",
          {{' ', MakeColor(220, 220, 224), 0},
           {'*', MakeColor(255, 255, 255), -1},
           {'o', MakeColor(24, 40, 30), -1},
           {'a', MakeColor(30, 80, 50), 1},
           {'b', MakeColor(44, 118, 60), 1},
           {'c', MakeColor(70, 156, 70), 1},
           {'d', MakeColor(112, 190, 80), 1},
           {'e', MakeColor(170, 222, 110), 1}},
          {"",
           "",
           "",
           "",
           "",
           "",
           "",
           "",
           "",
           "",
           "",
           "         aaaaaa",
           "       aabbbbbbaa",
           "      abccccccbbba",
           "     abcddddcccbba",
           "    abcdeeeddccbbba",
           "    abcde*eddccbbba",
           "   abcddeeddcccbbbaa",
           "   abcdddddcccbbbbaa",
           "   abccdddcccocbbbaa",
           "   abcccccccccbbbbaa",
           "   abbcccoccccbbbbaa",
           "   aabbbcccccbbbbaaa",
           "    aabbbbbbbbbbaaa",
           "     aaabbbbbbbaaa",
           "       aaaaaaaaa"}};
}

inline std::vector<HandDrawnSprite> HandDrawnSprites() {
  return {Villager(), Mage(), Slime()};
}

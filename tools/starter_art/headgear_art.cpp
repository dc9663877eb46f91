// Headgear beyond the first pieces: brimmed hats and caps, helmets, circlets and bands. Each
// family is one drawing with a row of parameters per piece; every piece cuts away the hair that
// would stick out through its crown.
#include <algorithm>

#include "tools/starter_art/item_parts.h"

namespace {

constexpr int kRoundTop[] = {3, 1, 0}, kRoundTopBig[] = {4, 2, 1, 0}, kSoftTop[] = {1, 0};

bool BigHead(const Frame& f) {
  return f.hx1 - f.hx0 >= 13;
}

// [SECTION] Hats and caps
// A hat names what it has; the rest stays off.
struct Hat {
  int height = 0;      // rows of crown above the top of the hair
  int inset = 0;       // columns the crown stays inside the hair at each side (negative: wider)
  int brim = 0;        // columns the brim reaches past the hair at each side, 0 for none
  bool round = false;  // a rounded crown (else flat-topped with soft corners)
  bool band = false;   // a band round the crown in group 2
  bool feather = false, pompom = false, flaps = false;  // in group 3
  bool puff = false;                                    // the crown widens towards the top
  Lighting light = kLitRound;
  Rgb cloth = {0, 0, 0}, band_rgb = {0, 0, 0}, extra = {0, 0, 0};
};

void DrawHat(Art* art, const Style& style, const Hat& h) {
  StartArt(art);
  const Material cloth = AddRamp(art, 1, RampOf(h.cloth));
  const Material band = h.band ? AddRamp(art, 2, RampOf(h.band_rgb)) : 0;
  const bool extra = h.feather || h.pompom || h.flaps;
  const Material more = extra ? AddRamp(art, 3, RampOf(h.extra)) : 0;
  ForEachFrame(art, style, [&](const Frame& f) {
    const int brim = BrimRow(f);
    const int top = f.hy0 - 1 - h.height;
    const int x0 = f.hx0 - 1 + h.inset, x1 = f.hx1 + 1 - h.inset;
    Mask m;
    ClearMask(&m);
    const int* cut = h.round ? (BigHead(f) ? kRoundTopBig : kRoundTop) : kSoftTop;
    MaskRounded(&m, f.pen, x0, top, x1, brim - 1, cut, nullptr);
    if (h.puff)
      for (int y = top; y < top + 3; ++y)
        MaskSpan(&m, f.pen, y, x0 - 1 + (y == top), x1 + 1 - (y == top));
    if (h.brim > 0) {
      const int reach = f.view == kViewSide ? h.brim + 1 : h.brim;
      MaskSpan(&m, f.pen, brim, f.hx0 - 1 - reach, f.hx1 + 1 + reach);
    }
    PaintPart(f.pen, m, cloth, h.light);
    if (h.brim > 0)
      for (int x = 0; x < kFrameWidth; ++x)
        if (InMask(m, DrawnX(f.pen, x), brim) && Get(f.pen, x, brim) != kEntryOutline)
          Put(f.pen, x, brim, ShadeOf(cloth, x % 4 == 0 ? kDeep : kDark));
    if (h.band)
      for (int x = x0; x <= x1; ++x)
        PutOver(f.pen, x, brim - 1, ShadeOf(band, x == x1 ? kDark : x % 3 == 0 ? kLight : kBase));
    Mask p;
    ClearMask(&p);
    if (h.feather) {
      const int fx = f.view == kViewFront ? x1 - 1 : x0 + 1;
      const int lean = f.view == kViewFront ? 1 : -1;
      MaskLine(&p, f.pen, fx, brim - 2, fx + 3 * lean, top - 3, 2);
    }
    if (h.pompom) MaskRect(&p, f.pen, kCentre - 1, top - 2, kCentre, top - 1);
    if (h.flaps) {
      if (f.view == kViewSide) {
        MaskRect(&p, f.pen, kCentre - 2, brim, kCentre, brim + 4);
      } else {
        MaskRect(&p, f.pen, f.hx0 - 1, brim, f.hx0, brim + 4);
        MaskRect(&p, f.pen, f.hx1, brim, f.hx1 + 1, brim + 4);
      }
    }
    if (extra) PaintPart(f.pen, p, more, h.flaps ? kLitHair : h.feather ? kLitLimb : kLitRound);
    Mask both = m;
    MaskAdd(&both, p);
    CutHairAbove(f, both, brim);
  });
}

constexpr Hat kHatStraw = {.height = 2,
                           .brim = 3,
                           .round = true,
                           .band = true,
                           .cloth = {226, 196, 110},
                           .band_rgb = {180, 60, 50}};
constexpr Hat kHatTop = {.height = 5,
                         .inset = 1,
                         .brim = 2,
                         .band = true,
                         .cloth = {46, 44, 54},
                         .band_rgb = {150, 40, 50}};
constexpr Hat kHatFeather = {.height = 2,
                             .brim = 3,
                             .round = true,
                             .band = true,
                             .feather = true,
                             .cloth = {60, 50, 90},
                             .band_rgb = {200, 170, 90},
                             .extra = {236, 230, 214}};
constexpr Hat kHatPilgrim = {.height = 3,
                             .inset = 1,
                             .brim = 3,
                             .band = true,
                             .cloth = {60, 56, 56},
                             .band_rgb = {226, 190, 80}};
constexpr Hat kHatChef = {
    .height = 4, .band = true, .puff = true, .cloth = {246, 244, 240}, .band_rgb = {220, 216, 206}};
// A felt crown with fur band and ear flaps.
constexpr Hat kHatFur = {.height = 2,
                         .inset = -1,
                         .round = true,
                         .band = true,
                         .flaps = true,
                         .cloth = {90, 96, 130},
                         .band_rgb = {226, 214, 190},
                         .extra = {226, 214, 190}};
constexpr Hat kHatFelt = {.height = 2,
                          .brim = 2,
                          .round = true,
                          .band = true,
                          .cloth = {70, 110, 70},
                          .band_rgb = {110, 70, 44}};
constexpr Hat kCapWool = {.round = true,
                          .band = true,
                          .pompom = true,
                          .cloth = {60, 110, 170},
                          .band_rgb = {236, 230, 214},
                          .extra = {236, 230, 214}};
constexpr Hat kCapSailor = {
    .inset = 1, .band = true, .cloth = {240, 240, 236}, .band_rgb = {40, 60, 120}};
constexpr Hat kHelmetRound = {
    .height = 1, .brim = 2, .round = true, .light = kLitMetal, .cloth = {150, 156, 168}};

// [SECTION] Helmets
enum Visor { kOpenFace, kSlit, kTSlit };
enum Crest { kNoCrest, kPlume, kWings, kHornCrest, kRidge };

struct Helm {
  Visor visor;
  Crest crest;
  bool flare;  // a neck guard flaring out over the shoulders
  Rgb metal, crest_rgb, trim_rgb;
};

void DrawHelmOf(Art* art, const Style& style, const Helm& h) {
  StartArt(art);
  const Material metal = AddRamp(art, 1, RampOf(h.metal));
  const bool own_crest = h.crest == kPlume || h.crest == kWings;
  const Material crest = own_crest ? AddRamp(art, 2, RampOf(h.crest_rgb)) : 0;
  const Material trim = AddRamp(art, 3, RampOf(h.trim_rgb));
  ForEachFrame(art, style, [&](const Frame& f) {
    const Style& s = *f.s;
    const int eye = s.eye_y + f.bob, brow = eye - 1;
    const int* top = BigHead(f) ? kRoundTopBig : kRoundTop;
    Mask m;
    ClearMask(&m);
    const bool closed = h.visor != kOpenFace;
    const int bottom = closed ? f.hy1 : brow - 1;
    MaskRounded(&m, f.pen, f.hx0 - 1, f.hy0 - 2, f.hx1 + 1, bottom, top, nullptr);
    if (!closed) {
      if (f.view == kViewBack) {
        MaskRect(&m, f.pen, f.hx0 - 1, brow, f.hx1 + 1, f.hy1 - 1);
      } else if (f.view == kViewFront) {
        MaskRect(&m, f.pen, f.hx0 - 1, brow, f.hx0, s.mouth_y + f.bob - 1);
        MaskRect(&m, f.pen, f.hx1, brow, f.hx1 + 1, s.mouth_y + f.bob - 1);
      } else {
        MaskRect(&m, f.pen, f.hx0 - 1, brow, kCentre - 1, f.hy1);
      }
    }
    if (h.flare) {
      const int y = f.hy1 - 2;
      if (f.view == kViewSide) {
        MaskRect(&m, f.pen, f.hx0 - 2, y - 1, kCentre, y + 1);
      } else {
        MaskRect(&m, f.pen, f.hx0 - 2, y - 1, f.hx1 + 2, y);
        if (f.view == kViewBack) MaskRect(&m, f.pen, f.hx0 - 3, y, f.hx1 + 3, y + 1);
      }
    }
    PaintPart(f.pen, m, metal, kLitMetal);
    // The visor's openings in the dark of the outline.
    if (closed && f.view == kViewFront) {
      for (int x = f.hx0 + 1; x <= f.hx1 - 1; ++x)
        if (h.visor == kTSlit || x != kCentre) Put(f.pen, x, eye, kEntryOutline);
      if (h.visor == kTSlit)
        for (int y = eye; y <= s.mouth_y + f.bob; ++y) Put(f.pen, kCentre, y, kEntryOutline);
      else
        for (int x = kCentre - 2; x <= kCentre + 2; x += 2)
          Put(f.pen, x, s.mouth_y + f.bob - 1, ShadeOf(metal, kDeep));
    }
    if (closed && f.view == kViewSide) {
      for (int x = kCentre + 1; x <= f.hx1 + 1; ++x) Put(f.pen, x, eye, kEntryOutline);
      if (h.visor == kSlit) Put(f.pen, f.hx1, s.mouth_y + f.bob - 1, ShadeOf(metal, kDeep));
    }
    // A trim band along the brow, a ridge or cross down the front.
    for (int x = 0; x < kFrameWidth; ++x)
      if (InMask(m, DrawnX(f.pen, x), brow - 1) && Get(f.pen, x, brow - 1) != kEntryOutline)
        Put(f.pen, x, brow - 1, ShadeOf(trim, x % 3 == 1 ? kLight : kBase));
    if (closed && f.view == kViewFront)
      for (int y = f.hy0 - 1; y < eye; ++y) Put(f.pen, kCentre, y, ShadeOf(trim, kLight));
    Mask c;
    ClearMask(&c);
    switch (h.crest) {
      case kPlume:
        if (f.view == kViewSide) {
          MaskRect(&c, f.pen, f.hx0 + 2, f.hy0 - 3, f.hx0 + 6, f.hy0 - 3);
          MaskRect(&c, f.pen, f.hx0, f.hy0 - 2, f.hx0 + 1, f.hy0 + 2);
        } else {
          MaskRect(&c, f.pen, kCentre - 1, f.hy0 - 5, kCentre + 1, f.hy0 - 2);
        }
        break;
      case kWings:
        for (int side : {-1, 1}) {
          if (f.view == kViewSide && side > 0) continue;
          const int x = f.view == kViewSide ? kCentre - 2 : side < 0 ? f.hx0 - 2 : f.hx1 + 2;
          const int o = f.view == kViewSide ? -1 : side;
          MaskRect(&c, f.pen, std::min(x, x + o), f.hy0 - 1, std::max(x, x + o), f.hy0 + 2);
          MaskPixel(&c, f.pen, x + 2 * o, f.hy0 - 2);
          MaskPixel(&c, f.pen, x + o, f.hy0 - 2);
          MaskPixel(&c, f.pen, x + 2 * o, f.hy0 - 3);
        }
        break;
      case kHornCrest:
        if (f.view != kViewBack) {
          const int y = f.hy0 - 2;
          if (f.view == kViewSide) {
            MaskLine(&c, f.pen, f.hx1 - 1, y, f.hx1 + 1, y - 3, 1);
          } else {
            MaskLine(&c, f.pen, kCentre - 1, y, kCentre - 3, y - 3, 1);
            MaskLine(&c, f.pen, kCentre + 1, y, kCentre + 3, y - 3, 1);
            MaskPixel(&c, f.pen, kCentre, y);
          }
        }
        break;
      case kRidge:
        if (f.view == kViewSide) {
          MaskRect(&c, f.pen, f.hx0 + 1, f.hy0 - 3, f.hx1 - 2, f.hy0 - 3);
        } else {
          MaskRect(&c, f.pen, kCentre, f.hy0 - 4, kCentre, f.hy0 - 3);
        }
        break;
      case kNoCrest:
        break;
    }
    if (h.crest != kNoCrest)
      PaintPart(f.pen, c, h.crest == kRidge || h.crest == kHornCrest ? trim : crest,
                h.crest == kPlume ? kLitHair : kLitMetal);
    Mask both = m;
    MaskAdd(&both, c);
    CutHairAbove(f, both, closed ? f.hy1 : brow);
  });
}

constexpr Helm kHelmetKnight = {kSlit,           kNoCrest,      false,
                                {180, 186, 198}, {200, 50, 50}, {226, 184, 60}};
constexpr Helm kHelmBarbute = {kTSlit, kRidge, false, {160, 164, 176}, {}, {130, 134, 146}};
constexpr Helm kHelmetPlumed = {kSlit,           kPlume,        false,
                                {190, 196, 208}, {60, 90, 180}, {226, 184, 60}};
constexpr Helm kHelmetWinged = {kOpenFace,       kWings,          false,
                                {200, 200, 210}, {240, 240, 236}, {226, 184, 60}};
constexpr Helm kHelmetSamurai = {kOpenFace,    kHornCrest,    true,
                                 {60, 56, 70}, {150, 40, 40}, {226, 184, 60}};
constexpr Helm kHelmetIron = {kOpenFace, kRidge, false, {110, 112, 122}, {}, {140, 100, 70}};

// [SECTION] Bands and circlets
enum Band { kCirclet, kTiara, kLaurel, kHeadband, kTurban };

struct BandSpec {
  Band kind;
  Rgb main, gem;
};

void DrawBand(Art* art, const Style& style, const BandSpec& b) {
  StartArt(art);
  const Material main = AddRamp(art, 1, RampOf(b.main));
  const Material gem = AddRamp(art, 2, RampOf(b.gem));
  ForEachFrame(art, style, [&](const Frame& f) {
    const int y = BrimRow(f);
    const Lighting light = b.kind == kHeadband || b.kind == kTurban ? kLitFlat : kLitMetal;
    Mask m;
    ClearMask(&m);
    switch (b.kind) {
      case kCirclet:
      case kTiara:
      case kHeadband:
        MaskRect(&m, f.pen, f.hx0 - 1, y, f.hx1 + 1, y);
        if (b.kind == kHeadband) {
          // The ends tied at the back.
          if (f.view == kViewBack) MaskRect(&m, f.pen, kCentre, y + 1, kCentre + 1, y + 4);
          if (f.view == kViewSide) MaskRect(&m, f.pen, f.hx0 - 2, y + 1, f.hx0 - 1, y + 4);
        }
        if (b.kind == kTiara && f.view != kViewBack) {
          const int c = f.view == kViewSide ? f.hx1 - 1 : kCentre;
          MaskRect(&m, f.pen, c - 1, y - 1, c + 1, y - 1);
          MaskPixel(&m, f.pen, c, y - 2);
        }
        break;
      case kLaurel:
        MaskRect(&m, f.pen, f.hx0 - 1, y - 1, f.hx1 + 1, y);
        break;
      case kTurban: {
        const int* top = BigHead(f) ? kRoundTopBig : kRoundTop;
        MaskRounded(&m, f.pen, f.hx0 - 2, f.hy0 - 4, f.hx1 + 2, y, top, nullptr);
        break;
      }
    }
    PaintPart(f.pen, m, main, light);
    if (b.kind == kLaurel)
      for (int x = f.hx0 - 1; x <= f.hx1 + 1; ++x)
        PutOver(f.pen, x, (x % 2) ? y - 1 : y, ShadeOf(main, (x % 2) ? kLight : kDark));
    if (b.kind == kTurban)
      // The wraps wind round the head.
      for (int k = 0; k < 3; ++k)
        for (int x = f.hx0 - 1; x <= f.hx1 + 1; ++x) {
          const int row = f.hy0 - 2 + k * 3 + (x - f.hx0) / 4;
          if (row < y) PutOver(f.pen, x, row, ShadeOf(main, kDark));
        }
    const int front = f.view == kViewSide ? f.hx1 : kCentre;
    if (f.view != kViewBack && b.kind != kLaurel) {
      const int gy = b.kind == kTurban ? y - 2 : b.kind == kTiara ? y - 1 : y;
      Put(f.pen, front, gy, ShadeOf(gem, kLight));
      if (b.kind == kTurban) Put(f.pen, front, gy + 1, ShadeOf(gem, kDark));
    }
    if (b.kind == kTurban) CutHairAbove(f, m, y);
  });
}

constexpr BandSpec kCircletGold = {kCirclet, {232, 186, 56}, {60, 170, 110}};
constexpr BandSpec kCircletSilver = {kCirclet, {200, 204, 214}, {90, 140, 230}};
constexpr BandSpec kTiaraGold = {kTiara, {232, 186, 56}, {220, 60, 120}};
constexpr BandSpec kLaurelCrown = {kLaurel, {90, 150, 60}, {226, 190, 80}};
constexpr BandSpec kHeadbandRed = {kHeadband, {190, 50, 50}, {236, 230, 214}};
constexpr BandSpec kTurbanWhite = {kTurban, {236, 230, 214}, {60, 130, 200}};

}  // namespace

const Design kHeadgearDesigns[] = {
    {"cap_sailor", DrawWith<DrawHat, kCapSailor>},
    {"cap_wool", DrawWith<DrawHat, kCapWool>},
    {"circlet_gold", DrawWith<DrawBand, kCircletGold>},
    {"circlet_silver", DrawWith<DrawBand, kCircletSilver>},
    {"crown_laurel", DrawWith<DrawBand, kLaurelCrown>},
    {"hat_chef", DrawWith<DrawHat, kHatChef>},
    {"hat_feather", DrawWith<DrawHat, kHatFeather>},
    {"hat_felt", DrawWith<DrawHat, kHatFelt>},
    {"hat_fur", DrawWith<DrawHat, kHatFur>},
    {"hat_pilgrim", DrawWith<DrawHat, kHatPilgrim>},
    {"hat_straw", DrawWith<DrawHat, kHatStraw>},
    {"hat_top", DrawWith<DrawHat, kHatTop>},
    {"headband", DrawWith<DrawBand, kHeadbandRed>},
    {"helm_barbute", DrawWith<DrawHelmOf, kHelmBarbute>},
    {"helmet_iron", DrawWith<DrawHelmOf, kHelmetIron>},
    {"helmet_knight", DrawWith<DrawHelmOf, kHelmetKnight>},
    {"helmet_plumed", DrawWith<DrawHelmOf, kHelmetPlumed>},
    {"helmet_round", DrawWith<DrawHat, kHelmetRound>},
    {"helmet_samurai", DrawWith<DrawHelmOf, kHelmetSamurai>},
    {"helmet_winged", DrawWith<DrawHelmOf, kHelmetWinged>},
    {"tiara", DrawWith<DrawBand, kTiaraGold>},
    {"turban", DrawWith<DrawBand, kTurbanWhite>},
    {nullptr, nullptr},
};
